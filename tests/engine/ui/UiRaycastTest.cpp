/*
 * Covers which graphics lie under a screen point and which object gets the pointer events that
 * follow. The first fixture calls raycastUi directly and compares the names of the hits, topmost
 * first. The second adds an event system and two images with a PointerLog each; its helpers change
 * a finger's state and then step the world, and the events go out during that step. Both logs
 * write to one shared journal, so the order of events can be compared across objects as a single
 * string.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiCanvases.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using eng::Rect;
using eng::SceneObject;
using eng::Vec2;

using Journal = std::shared_ptr<std::vector<std::string>>;

// Writes every pointer event it gets as "name:kind".
struct PointerLog : eng::BehaviourOf<PointerLog> {
    // Sharing the journal lets its entries outlive the component, which matters when a test
    // destroys the object.
    explicit PointerLog(Journal j) : journal(std::move(j)) {}
    void onPointerDown(const eng::PointerEvent& e) override { note("down", e); }
    void onPointerUp(const eng::PointerEvent& e) override { note("up", e); }
    void onPointerEnter(const eng::PointerEvent& e) override { note("enter", e); }
    void onPointerExit(const eng::PointerEvent& e) override { note("exit", e); }
    void onPointerClick(const eng::PointerEvent& e) override { note("click", e); }
    void note(const char* kind, const eng::PointerEvent& e) {
        journal->push_back(object().name() + ":" + kind);
        // Copied so that a test can look at the event after the step that sent it.
        last = e;
    }
    Journal journal;
    eng::PointerEvent last;
};

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

class UiRaycastTest : public uitest::UiWorld {
protected:
    // An image covering `r` (canvas units = pixels on this screen).
    SceneObject* image(SceneObject* parent, const std::string& name, const Rect& r) {
        // Anchors and pivot all lie at the parent's lower-left corner, so r counts from there: a
        // child's rect is relative to its parent, not to the screen.
        SceneObject* o = makeRect(parent, name, {{0, 0}, {0, 0}, {0, 0}, r.min(), r.size()});
        o->addComponent<eng::Image>();
        return o;
    }
    // Keeps the order of the raycast, so one comparison checks both what is hit and what lies on
    // top.
    std::vector<std::string> hitsAt(Vec2 p) {
        std::vector<std::string> names;
        for (eng::Graphic* g : eng::raycastUi(world, p)) names.push_back(g->object().name());
        return names;
    }
    static eng::Image* img(SceneObject* o) { return o->getComponent<eng::Image>(); }

    // Spans 400 to 680 by 800 to 1120, which puts the point below exactly in its centre.
    const Rect middle{400, 800, 280, 320};
    const Vec2 centre{540, 960};
};

TEST_F(UiRaycastTest, TopmostFirstBySortingOrderThenHierarchy) {
    SceneObject* a = makeCanvas("A", 0);
    SceneObject* b = makeCanvas("B", 5);
    SceneObject* c = makeCanvas("C", 0);
    image(a, "a", middle);
    image(b, "b", middle);
    SceneObject* c1 = image(c, "c1", middle);
    image(c1, "c1 child", {0, 0, 50, 50});  // drawn after its parent, over it
    image(c, "c2", middle);
    // B comes first through its order of 5. A and C tie at 0, so the later canvas lies on top. The
    // child covers 400 to 450 by 800 to 850 and is hit here but not at the centre; c2, a later
    // sibling of c1, lies over both c1 and its child.
    EXPECT_EQ(hitsAt({410, 810}), (std::vector<std::string>{"b", "c2", "c1 child", "c1", "a"}));
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"b", "c2", "c1", "a"}));

    a->getComponent<eng::Canvas>()->setSortingOrder(10);
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"a", "b", "c2", "c1"}));
    // Outside every image nothing is hit.
    EXPECT_TRUE(hitsAt({10, 10}).empty());
}

TEST_F(UiRaycastTest, NestedCanvasWithItsOwnSortingOrder) {
    SceneObject* a = makeCanvas("A", 0);
    SceneObject* b = makeCanvas("B", 1);
    image(a, "a", middle);
    SceneObject* nested = makeRect(a, "Nested", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* inner = nested->addComponent<eng::Canvas>();
    image(nested, "n", middle);
    image(b, "b", middle);
    // Without its own order the nested canvas draws with its parent.
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"b", "n", "a"}));
    // With an order of 3 the nested canvas leaves its parent's 0 and passes B's 1, while the
    // parent's own image stays below b.
    inner->setOverrideSorting(true);
    inner->setSortingOrder(3);
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"n", "b", "a"}));
    // Disabling the outer canvas hides the nested one too.
    a->getComponent<eng::Canvas>()->setEnabled(false);
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"b"}));
}

TEST_F(UiRaycastTest, HiddenOrNonTargetGraphicsLetTheHitThrough) {
    SceneObject* lowCanvas = makeCanvas("Low", 0);
    SceneObject* highCanvas = makeCanvas("High", 1);
    image(lowCanvas, "under", middle);
    SceneObject* over = image(highCanvas, "over", middle);
    struct Way {
        const char* name;
        std::function<void(bool hidden)> apply;
    };
    // Each entry hides the upper image when given true and brings it back when given false. A
    // scale of 0 in x and y leaves a rect without area, which has to count as a miss.
    const Way ways[] = {
        {"raycast target off", [&](bool h) { img(over)->setRaycastTarget(!h); }},
        {"object inactive", [&](bool h) { over->setActive(!h); }},
        {"graphic disabled", [&](bool h) { img(over)->setEnabled(!h); }},
        {"canvas disabled", [&](bool h) { highCanvas->getComponent<eng::Canvas>()->setEnabled(!h); }},
        {"canvas object inactive", [&](bool h) { highCanvas->setActive(!h); }},
        {"shrunk to nothing", [&](bool h) { over->setLocalScale(h ? eng::Vec3(0, 0, 1) : eng::Vec3(1)); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        // Also shows that the previous entry was undone, so a failure belongs to the way named in
        // the trace.
        ASSERT_EQ(hitsAt(centre).front(), "over");
        w.apply(true);
        EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"under"}));
        w.apply(false);
    }
}

TEST_F(UiRaycastTest, WorldSpaceCanvasIsHitThroughItsCamera) {
    SceneObject* camObject = world.createObject("Main Camera");
    // The canvas finds its camera through this tag: at the end the camera is only retagged, not
    // removed, and the board can no longer be hit.
    camObject->setTag("MainCamera");
    camObject->setPosition({0, 0, -10});
    camObject->addComponent<eng::Camera>();
    SceneObject* board = makeCanvas("Board");
    board->getComponent<eng::Canvas>()->setRenderMode(eng::CanvasRenderMode::WorldSpace);
    eng::UiRect& boardRect = rectOf(board);
    boardRect.setSizeDelta({200, 100});
    // A world-space canvas is placed by its own transform (the overlay had moved it).
    board->setPosition({0, 0, 0});
    board->setLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 world units around the origin
    makeRect(board, "Face", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->addComponent<eng::Image>();

    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"Face"}));
    EXPECT_TRUE(hitsAt({10, 10}).empty());
    // Moved aside, it leaves the middle of the view.
    board->setPosition({3, 0, 0});
    EXPECT_TRUE(hitsAt(centre).empty());
    board->setPosition({0, 0, 0});
    // Without a camera to look through nothing can be hit.
    camObject->setTag("Untagged");
    EXPECT_TRUE(hitsAt(centre).empty());
}

class UiEventSystemTest : public UiRaycastTest {
protected:
    void SetUp() override {
        UiRaycastTest::SetUp();
        SceneObject* system = world.createObject("EventSystem");
        events = system->addComponent<eng::UiEventSystem>();
        canvas = makeCanvas("Canvas");
        left = image(canvas, "A", {100, 100, 200, 200});
        right = image(canvas, "B", {400, 100, 200, 200});
        left->addComponent<PointerLog>(journal);
        right->addComponent<PointerLog>(journal);
        // Runs once with no finger down, so the scene has been through a step before the first
        // event.
        world.step();
    }
    // Each helper acts on finger 0 and steps once, so a call is one frame. Tests that need several
    // changes in the same frame, or other fingers, use world.input() directly.
    void down(Vec2 p) {
        world.input().fingerDown(0, p);
        world.step();
    }
    void move(Vec2 p) {
        world.input().fingerMove(0, p);
        world.step();
    }
    void up(Vec2 p) {
        world.input().fingerUp(0, p);
        world.step();
    }

    Journal journal = std::make_shared<std::vector<std::string>>();
    eng::UiEventSystem* events = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    // A covers 100 to 300 both ways and B 400 to 600 by 100 to 300; nowhere is outside both.
    const Vec2 onA{150, 150}, onB{450, 150}, nowhere{900, 1500};
};

TEST_F(UiEventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
    struct Path {
        const char* name;
        std::vector<std::pair<char, Vec2>> steps;  // d(own), m(ove), u(p), c(ancel)
        const char* events;
    };
    // 100 units above onA but still inside A, so the drag never leaves it.
    const Vec2 onA2{160, 250};
    // The up goes to the object that was pressed, even if the finger has left it, but a click also
    // needs the finger to be over that object at release. In "down on A, up on B" A therefore gets
    // its up after its exit and nobody is clicked. A lifted finger hovers over nothing, so a touch
    // that ends on an object closes with an exit. Canceling sends the up without the click.
    const std::vector<Path> paths = {
        {"tap", {{'d', onA}, {'u', onA}}, "A:enter A:down A:up A:click A:exit"},
        {"drag inside", {{'d', onA}, {'m', onA2}, {'u', onA2}}, "A:enter A:down A:up A:click A:exit"},
        {"down on A, up on B", {{'d', onA}, {'m', onB}, {'u', onB}}, "A:enter A:down A:exit B:enter A:up B:exit"},
        {"off and back on", {{'d', onA}, {'m', nowhere}, {'m', onA}, {'u', onA}},
         "A:enter A:down A:exit A:enter A:up A:click A:exit"},
        {"down outside, up on A", {{'d', nowhere}, {'m', onA}, {'u', onA}}, "A:enter A:exit"},
        {"released outside", {{'d', onA}, {'m', nowhere}, {'u', nowhere}}, "A:enter A:down A:exit A:up"},
        {"canceled", {{'d', onA}, {'c', onA}}, "A:enter A:down A:up A:exit"},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        journal->clear();
        for (auto [kind, pos] : p.steps) {
            if (kind == 'd') down(pos);
            if (kind == 'm') move(pos);
            if (kind == 'u') up(pos);
            if (kind == 'c') {
                world.input().fingerCancel(0);
                world.step();
            }
        }
        EXPECT_EQ(joined(*journal), p.events);
        // The finger must be forgotten after each path, or the next one would start with a stale
        // press or hover.
        EXPECT_EQ(events->pressed(0), nullptr);
        EXPECT_EQ(events->hovered(0), nullptr);
    }
}

TEST_F(UiEventSystemTest, EventsCarryPositionsAndFingers) {
    down(onA);
    move({170, 160});
    up({180, 170});
    // The last event A got is the exit after the release. It carries the final position as well as
    // the place where the finger went down.
    auto* log = left->getComponent<PointerLog>();
    EXPECT_EQ(log->last.position, Vec2(180, 170));
    EXPECT_EQ(log->last.pressPosition, onA);
    EXPECT_EQ(log->last.pointerId, 0);

    // Two fingers at once are separate pointers.
    journal->clear();
    world.input().fingerDown(1, onA);
    world.input().fingerDown(2, onB);
    world.step();
    // Finger 2 lifts while finger 1 still holds A, so B's click must not disturb A's press.
    world.input().fingerUp(2, onB);
    world.step();
    world.input().fingerUp(1, onA);
    world.step();
    EXPECT_EQ(joined(*journal), "A:enter A:down B:enter B:down B:up B:click B:exit A:up A:click A:exit");
}

TEST_F(UiEventSystemTest, EventsGoToTheNearestObjectThatHandlesThem) {
    SceneObject* buttonObject = image(canvas, "Button", {100, 600, 300, 100});
    auto* button = buttonObject->addComponent<eng::Button>();
    int clicks = 0;
    button->addClickListener([&] { ++clicks; });
    // The label covers the button; it has a graphic and a mesh effect but no handler.
    SceneObject* label = makeRect(buttonObject, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label->addComponent<eng::Image>();
    label->addComponent<eng::Shadow>();
    world.step();

    down({250, 650});
    // The label's image is what is hit, but the target is found by climbing from it to the nearest
    // object with a handler, here the button.
    EXPECT_EQ(events->pressed(0), buttonObject);
    EXPECT_TRUE(events->isPointerOverUi(0));
    up({250, 650});
    EXPECT_EQ(clicks, 1);

    // A handler on the label itself takes the events instead.
    label->addComponent<PointerLog>(journal);
    journal->clear();
    down({250, 650});
    up({250, 650});
    // Still 1 from the first tap: the event stops at the label and is not passed on to the button
    // above it.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(joined(*journal), "Label:enter Label:down Label:up Label:click Label:exit");
    EXPECT_EQ(eng::UiEventSystem::eventTarget(label), label);
    // Neither the canvas nor anything above it handles pointer events, so the climb ends without a
    // target.
    EXPECT_EQ(eng::UiEventSystem::eventTarget(canvas), nullptr);
}

TEST_F(UiEventSystemTest, ButtonTintsWhilePressedAndClicksOnlyWhenInteractable) {
    SceneObject* buttonObject = image(canvas, "Button", {100, 600, 300, 100});
    auto* button = buttonObject->addComponent<eng::Button>();
    auto* graphic = img(buttonObject);
    int clicks = 0;
    button->addClickListener([&] { ++clicks; });
    const Vec2 on{250, 650};

    down(on);
    EXPECT_EQ(graphic->tint(), button->pressedColor());
    // The tint has to reach the vertices too. The colour field is white, so multiplying by it
    // leaves the pressed colour as it is.
    EXPECT_EQ(graphic->mesh().vertices[0].color, button->pressedColor());
    EXPECT_EQ(graphic->color(), eng::Color::white());  // the colour field is left alone
    // Sliding off ends the pressed look but not the press: back on the button the tint returns,
    // and the release counts as a click.
    move(nowhere);
    EXPECT_EQ(graphic->tint(), button->normalColor());
    move(on);
    EXPECT_EQ(graphic->tint(), button->pressedColor());
    up(on);
    EXPECT_EQ(graphic->tint(), button->normalColor());
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    // The disabled tint shows at once, without waiting for a pointer event.
    EXPECT_EQ(graphic->tint(), button->disabledColor());
    down(on);
    up(on);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(graphic->tint(), button->disabledColor());
}

TEST_F(UiEventSystemTest, OnlyOneEventSystemHandlesAWorld) {
    SceneObject* second = world.createObject("EventSystem2");
    second->addComponent<eng::UiEventSystem>();
    world.step();
    down(onA);
    up(onA);
    // If both systems handled the finger, the entries would be doubled.
    EXPECT_EQ(joined(*journal), "A:enter A:down A:up A:click A:exit");

    // When the first one goes, the second takes over.
    journal->clear();
    events->object().setActive(false);
    down(onA);
    up(onA);
    EXPECT_EQ(joined(*journal), "A:enter A:down A:up A:click A:exit");
}

TEST_F(UiEventSystemTest, HandlersMayTurnTheEventSystemOffOrDestroyWhatTheyTouch) {
    SceneObject* buttonObject = image(canvas, "Button", {100, 600, 300, 100});
    auto* button = buttonObject->addComponent<eng::Button>();
    // The listener runs while the event system is still handing out events, so the system is
    // switched off in the middle of its own work.
    button->addClickListener([&] { events->setEnabled(false); });
    down({250, 650});
    // A second touch is open when the click turns the system off. A then gets an up and an exit
    // but no click, just as for a canceled finger.
    world.input().fingerDown(1, onA);
    world.step();
    world.input().fingerUp(0, {250, 650});
    world.step();
    EXPECT_FALSE(events->isActiveAndEnabled());
    // The other finger, still down on A, was let go.
    EXPECT_EQ(joined(*journal), "A:enter A:down A:up A:exit");
    // Lifts the finger while the system is off, so that no old touch is left when it is enabled
    // again.
    world.input().fingerUp(1, onA);
    world.step();

    // An object destroyed under a finger simply stops getting events.
    events->setEnabled(true);
    journal->clear();
    down(onA);
    // A is destroyed between its down and the release, while the event system has it as the
    // pressed object.
    world.destroy(left);
    world.step();
    up(onA);
    EXPECT_EQ(joined(*journal), "A:enter A:down");
    // The press must not outlast the object, or the next event would go through a dangling
    // pointer.
    EXPECT_EQ(events->pressed(0), nullptr);
}

}  // namespace

/*
 * Checks where UI rectangles land, first in canvas units, then in pixels, then through a camera.
 * Each test starts from a canvas with a centred panel, hangs more rectangles under it, changes one
 * input such as a size, scale or screen, and compares the result with numbers worked out by hand.
 * At the default 1080 x 1920 screen one canvas unit is one pixel, so both kinds of number agree
 * until a test changes the screen.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using eng::Rect;
using eng::Vec2;
using eng::Vec3;
using uitest::expectRect;
using uitest::expectVec;
using uitest::RectSpec;

// A 400 x 300 panel in the middle of a 1080 x 1920 canvas: (340, 810) to (740, 1110).
class UiRectTest : public uitest::UiWorld {
protected:
    // The base call comes first because it sets the screen that every expected number below rests
    // on.
    void SetUp() override {
        UiWorld::SetUp();
        canvas = makeCanvas("Canvas");
        panel = makeRect(canvas, "Panel", {.sizeDelta = {400, 300}});
    }
    eng::SceneObject* canvas = nullptr;
    eng::SceneObject* panel = nullptr;
};

// The spec is applied under the panel, but the expected rect is in canvas units with x and y at
// its lower-left corner.
struct AnchorCase {
    const char* name;
    RectSpec spec;
    Rect canvasRect;
};

TEST_F(UiRectTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    // Take "left half, right pivot": the anchors span x 340 to 540, a zero sizeDelta keeps that
    // width of 200, and the right edge sits 5 past 540, so the left edge is 545 - 200 = 345.
    const AnchorCase cases[] = {
        {"point centre", {.sizeDelta = {100, 50}}, {490, 935, 100, 50}},
        {"point bottom-left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {350, 830, 100, 50}},
        {"point top-right", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {630, 1040, 100, 50}},
        {"stretched both ways", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {350, 830, 380, 260}},
        {"stretched across, bottom pivot", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 40}}, {340, 990, 400, 40}},
        {"left half, right pivot", {{0, 0}, {0.5f, 1}, {1, 0.5f}, {5, 0}, {0, 0}}, {345, 810, 200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* o = makeRect(panel, c.name, c.spec);
        auto& r = rectOf(o);
        expectRect(r.canvasRect(), c.canvasRect);
        expectVec(r.size(), c.canvasRect.size());
        // The transform sits on the pivot; on an unscaled overlay canvas that is a pixel.
        Vec2 pivotPixel = c.canvasRect.min() + c.canvasRect.size() * c.spec.pivot;
        expectVec(Vec2(o->position()), pivotPixel);
        // Compared exactly, not within a tolerance: placing the rect must not alter the position
        // that was set.
        EXPECT_EQ(r.anchoredPosition(), c.spec.position);
    }
}

TEST_F(UiRectTest, NestedRectsFollowAParentThatChanges) {
    eng::SceneObject* inner = makeRect(panel, "Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}});
    eng::SceneObject* strip = makeRect(inner, "Strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 20}});
    // Pinned by its lower-right corner to the strip's top-right corner at (730, 850), so it spans
    // x 700 to 730 and starts at y 850.
    eng::SceneObject* badge = makeRect(strip, "Badge", {{1, 1}, {1, 1}, {1, 0}, {0, 0}, {30, 30}});
    expectRect(rectOf(strip).canvasRect(), {350, 830, 380, 20});
    expectRect(rectOf(badge).canvasRect(), {700, 850, 30, 30});

    // The panel grows about its centre, from 340..740 to 240..840. The inner rect keeps its margin
    // of 10 a side, giving 250..830, and the badge follows that right edge two levels down.
    rectOf(panel).setSizeDelta({600, 300});
    expectRect(rectOf(strip).canvasRect(), {250, 830, 580, 20});
    expectRect(rectOf(badge).canvasRect(), {800, 850, 30, 30});
    // Positions were written down the tree at once, not only when asked.
    expectVec(Vec2(badge->position()), {830, 850});
}

TEST_F(UiRectTest, MovingTheTransformMovesTheAnchoredPosition) {
    eng::SceneObject* o = makeRect(panel, "Icon", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}});
    o->setPosition({400, 900, 7});
    // The anchor is the panel's lower-left corner (340, 810), so the world position (400, 900)
    // reads back as (60, 90).
    expectVec(rectOf(o).anchoredPosition(), {60, 90});
    // It stays put relative to its anchor when the parent moves on.
    rectOf(panel).setAnchoredPosition({100, 0});
    expectRect(rectOf(o).canvasRect(), {500, 900, 100, 50});
    EXPECT_FLOAT_EQ(o->localPosition().z, 7);

    // The 3D setter also replaces the depth of 7 that the parent's move left alone.
    rectOf(o).setAnchoredPosition3D({0, 0, 0});
    expectRect(rectOf(o).canvasRect(), {440, 810, 100, 50});
    EXPECT_FLOAT_EQ(o->localPosition().z, 0);
}

TEST_F(UiRectTest, SetSizeKeepsStretchedAnchors) {
    eng::SceneObject* o = makeRect(panel, "Bar", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    rectOf(o).setWidth(120);
    expectRect(rectOf(o).canvasRect(), {340, 810, 120, 300});
    EXPECT_EQ(rectOf(o).sizeDelta(), Vec2(120, 0));
    // sizeDelta is the size minus the anchor span: the anchors cover the panel's full 300 in
    // height, so a height of 100 needs 100 - 300 = -200.
    rectOf(o).setHeight(100);
    EXPECT_EQ(rectOf(o).sizeDelta(), Vec2(120, -200));
}

TEST_F(UiRectTest, ScaleAndZRotationApplyAboutThePivot) {
    const Vec2 pivots[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {0.25f, 1}};
    for (Vec2 p : pivots) {
        SCOPED_TRACE(testing::Message() << "pivot " << p.x << ", " << p.y);
        // With both anchors at the centre, the pivot lands on (540, 960) whatever its value, so
        // only the rect's spread around that point differs between passes.
        eng::SceneObject* o = makeRect(panel, "Scaled", {.pivot = p, .sizeDelta = {100, 50}});
        o->setLocalScale({0.5f, 0.5f, 1});
        expectRect(rectOf(o).screenRect(), {540 - p.x * 50, 960 - p.y * 25, 50, 25});
        // Zero scale must still yield four corners, all collapsed onto the pivot.
        o->setLocalScale({0, 0, 1});
        auto corners = rectOf(o).screenCorners(screen());
        ASSERT_TRUE(corners);
        for (Vec2 c : *corners) expectVec(c, {540, 960});
    }

    eng::SceneObject* turned = makeRect(panel, "Turned", {.sizeDelta = {100, 50}});
    // Unturned, the rect covers x 490 to 590 and y 935 to 985. The quarter turn swaps its sides,
    // so the two probe points trade places between outside and inside.
    EXPECT_FALSE(rectOf(turned).containsScreenPoint({540, 1000}, screen()));
    EXPECT_TRUE(rectOf(turned).containsScreenPoint({580, 960}, screen()));
    turned->setLocalEuler({0, 0, 90});
    expectRect(rectOf(turned).screenRect(), {515, 910, 50, 100});
    EXPECT_TRUE(rectOf(turned).containsScreenPoint({540, 1000}, screen()));
    EXPECT_FALSE(rectOf(turned).containsScreenPoint({580, 960}, screen()));
    // A quarter turn about a corner pivot swings the rect round that corner.
    eng::SceneObject* corner = makeRect(panel, "Corner", {.pivot = {0, 0}, .sizeDelta = {100, 50}});
    corner->setLocalEuler({0, 0, 90});
    expectRect(rectOf(corner).screenRect(), {490, 960, 50, 100});
}

struct ScaleCase {
    Vec2 screen;
    float match;
    float factor;
};

TEST_F(UiRectTest, ScaleFactorFollowsTheReferenceResolution) {
    // The match value blends the width and height ratios geometrically. For 1080 x 1080 they are 1
    // and 0.5625: match 0 takes the first, 1 the second, and 0.5 gives sqrt(0.5625) = 0.75, not
    // the plain average.
    const ScaleCase cases[] = {
        {{1080, 1920}, 0, 1},      {{540, 960}, 0, 0.5f},     {{540, 960}, 1, 0.5f},
        {{1080, 1080}, 0, 1},      {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},
        {{2160, 1920}, 0.5f, std::sqrt(2.f)},
    };
    auto* c = canvas->getComponent<eng::Canvas>();
    for (const auto& k : cases) {
        c->setMatchWidthOrHeight(k.match);
        EXPECT_NEAR(c->scaleFactor(k.screen), k.factor, 1e-5f) << k.screen.x << "x" << k.screen.y << " match " << k.match;
        expectVec(c->size(k.screen), k.screen / k.factor, 1e-2f);
    }
}

TEST_F(UiRectTest, PixelsScaleWithTheScreen) {
    eng::SceneObject* box = makeRect(panel, "Box", {.sizeDelta = {200, 100}});
    setScreen(540, 960);
    expectRect(rectOf(box).screenRect(screen()), {220, 455, 100, 50});
    // Canvas units do not change with the screen.
    expectRect(rectOf(box).canvasRect(screen()), {440, 910, 200, 100});
    expectVec(Vec2(canvas->position()), {270, 480});
    EXPECT_FLOAT_EQ(canvas->lossyScale().x, 0.5f);

    // A wider screen fitted by height grows the canvas sideways; the panel stays centred.
    setScreen(1440, 1920);
    // Matching height gives a factor of 1920 / 1920 = 1 and a canvas 1440 wide, so the box is
    // centred on x 720 and starts at 620.
    canvas->getComponent<eng::Canvas>()->setMatchWidthOrHeight(1);
    expectRect(rectOf(box).screenRect(screen()), {620, 910, 200, 100});
    auto* stretched = makeRect(canvas, "Full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    expectRect(rectOf(stretched).screenRect(screen()), {0, 0, 1440, 1920});
}

TEST_F(UiRectTest, CameraCanvasLivesInFrontOfItsCamera) {
    eng::SceneObject* camObject = world.createObject("UiCamera");
    camObject->setPosition({0, 0, -10});
    auto* cam = camObject->addComponent<eng::Camera>();
    auto* c = canvas->getComponent<eng::Canvas>();
    c->setRenderMode(eng::CanvasRenderMode::ScreenSpaceCamera);
    c->setCameraName("UiCamera");
    c->setPlaneDistance(5);
    setScreen(540, 960);
    ASSERT_EQ(c->camera(), cam);
    EXPECT_FALSE(c->isPixelSpace());

    // The corner pivot puts the box up and right of the screen's centre, so a flipped axis would
    // show in the expected rect.
    eng::SceneObject* box = makeRect(panel, "Box", {.pivot = {0, 0}, .sizeDelta = {200, 100}});
    // The same pixels as the overlay would give, now seen through the camera...
    expectRect(rectOf(box).screenRect(screen()), {270, 480, 100, 50}, 1e-2f);
    // ...from corners in the camera's world, on its plane.
    for (Vec3 corner : rectOf(box).worldCorners(screen())) EXPECT_NEAR(corner.z, -5, 1e-4f);
    // Corners 0 and 2 are diagonal opposites, so their average is the panel's centre, which must
    // lie on the camera's axis at x 0, y 0.
    auto middle = rectOf(panel).worldCorners(screen());
    EXPECT_NEAR((middle[0].x + middle[2].x) * 0.5f, 0, 1e-4f);
    EXPECT_NEAR((middle[0].y + middle[2].y) * 0.5f, 0, 1e-4f);
}

}  // namespace

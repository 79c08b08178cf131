#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

using test::Journal;
using test::TriggerLog;
using V = std::vector<std::string>;

namespace {

enum class BodyKind { None, Dynamic, Kinematic };

class TriggerTest : public ::testing::Test {
protected:
    eng::World world;
    Journal journal = test::makeJournal();

    TriggerLog* log(eng::SceneObject* o, const std::string& label) { return o->addComponent<TriggerLog>(journal, label); }
    // One frame of exactly one physics step.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(0.02f);
    }
    void addBody(eng::SceneObject* o, BodyKind kind) {
        if (kind == BodyKind::None) return;
        auto* body = o->addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        body->setKinematic(kind == BodyKind::Kinematic);
    }
};

TEST_F(TriggerTest, BodyPassingATriggerEntersOnceAndLeavesOnceForEachOfItsColliders) {
    test::Runner runner = test::makeRunner(world, {0, 0, 0}, 10);
    eng::SceneObject* flower = test::makeBox(world, "Flower", {0, 0, 3}, true);
    log(runner.hitCheck, "hit");
    log(runner.root, "runner");  // the body's object hears about the contacts of its child too
    log(flower, "flower");

    steps(16);  // the runner is at z = 3.2, both its colliders inside the flower
    EXPECT_TRUE(world.physics().isOverlapping(*runner.hitBox, *flower->getComponent<eng::Collider>()));
    steps(24);  // and well past it

    // The wider trigger child enters first and leaves last; the solid root box is a pair of its own.
    EXPECT_EQ(*journal, (V{"hit:enter:Flower", "runner:enter:Flower", "flower:enter:HitCheck",  //
                           "runner:enter:Flower", "flower:enter:Runner",                        //
                           "runner:leave:Flower", "flower:leave:Runner",                        //
                           "hit:leave:Flower", "runner:leave:Flower", "flower:leave:HitCheck"}));
    EXPECT_FALSE(world.physics().isOverlapping(*runner.hitBox, *flower->getComponent<eng::Collider>()));
}

TEST_F(TriggerTest, APairReportsOnlyWithATriggerAndARigidBody) {
    struct Case {
        const char* name;
        BodyKind aBody;
        bool aTrigger;
        BodyKind bBody;
        bool bTrigger;
        bool sameBody;  // b is a child of a, carried by a's body
        bool reported;
    };
    const Case cases[] = {
        {"two static triggers", BodyKind::None, true, BodyKind::None, true, false, false},
        {"static trigger and static solid", BodyKind::None, true, BodyKind::None, false, false, false},
        {"dynamic solid in a static trigger", BodyKind::Dynamic, false, BodyKind::None, true, false, true},
        {"dynamic trigger over a static solid", BodyKind::Dynamic, true, BodyKind::None, false, false, true},
        {"kinematic trigger over a static trigger", BodyKind::Kinematic, true, BodyKind::None, true, false, true},
        {"two bodies, one trigger", BodyKind::Kinematic, false, BodyKind::Dynamic, true, false, true},
        {"dynamic solid against a static solid", BodyKind::Dynamic, false, BodyKind::None, false, false, false},
        {"two colliders of one body", BodyKind::Kinematic, true, BodyKind::None, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        Journal j = test::makeJournal();
        eng::SceneObject* a = test::makeBox(w, "A", {0, 0, 0}, c.aTrigger);
        eng::SceneObject* b = test::makeBox(w, "B", {0.3f, 0, 0}, c.bTrigger, {1, 1, 1}, c.sameBody ? a : nullptr);
        addBody(a, c.aBody);
        addBody(b, c.bBody);
        a->addComponent<TriggerLog>(j, "a");
        b->addComponent<TriggerLog>(j, "b");
        for (int i = 0; i < 3; ++i) w.step(0.02f);
        EXPECT_EQ(!j->empty(), c.reported) << (j->empty() ? "" : j->front());
    }
}

TEST_F(TriggerTest, ColliderLeavingTheSimulationEndsItsOverlapOnceAndCanComeBack) {
    struct Case {
        const char* name;
        std::function<void(test::Runner&, eng::SceneObject& gate)> leave;
        std::function<void(test::Runner&, eng::SceneObject& gate)> comeBack;
        V leaveJournal;  // right after `leave`, before any further step
    };
    auto collider = [](eng::SceneObject& o) { return o.getComponent<eng::Collider>(); };
    const Case cases[] = {
        {"gate collider disabled", [&](test::Runner&, eng::SceneObject& g) { collider(g)->setEnabled(false); },
         [&](test::Runner&, eng::SceneObject& g) { collider(g)->setEnabled(true); },
         {"hit:leave:Gate", "runner:leave:Gate", "gate:leave:HitCheck"}},
        // An inactive object's behaviours hear nothing, so only the runner side is told.
        {"gate deactivated", [](test::Runner&, eng::SceneObject& g) { g.setActive(false); },
         [](test::Runner&, eng::SceneObject& g) { g.setActive(true); }, {"hit:leave:Gate", "runner:leave:Gate"}},
        {"gate's parent deactivated", [](test::Runner&, eng::SceneObject& g) { g.parent()->setActive(false); },
         [](test::Runner&, eng::SceneObject& g) { g.parent()->setActive(true); }, {"hit:leave:Gate", "runner:leave:Gate"}},
        {"runner's trigger disabled", [](test::Runner& r, eng::SceneObject&) { r.hitBox->setEnabled(false); },
         [](test::Runner& r, eng::SceneObject&) { r.hitBox->setEnabled(true); },
         {"hit:leave:Gate", "runner:leave:Gate", "gate:leave:HitCheck"}},
        {"runner deactivated", [](test::Runner& r, eng::SceneObject&) { r.root->setActive(false); },
         [](test::Runner& r, eng::SceneObject&) { r.root->setActive(true); }, {"gate:leave:HitCheck"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        Journal j = test::makeJournal();
        test::Runner runner = test::makeRunner(w, {0, 0, 0}, 0, false);
        runner.hitCheck->addComponent<TriggerLog>(j, "hit");
        runner.root->addComponent<TriggerLog>(j, "runner");
        eng::SceneObject* row = w.createObject("Row");
        eng::SceneObject* gate = test::makeBox(w, "Gate", {0, 0, 0.5f}, true, {1, 1, 1}, row);
        gate->addComponent<TriggerLog>(j, "gate");
        const V entered{"hit:enter:Gate", "runner:enter:Gate", "gate:enter:HitCheck"};

        w.step(0.02f);
        ASSERT_EQ(*j, entered);
        j->clear();
        c.leave(runner, *gate);
        EXPECT_EQ(*j, c.leaveJournal);
        j->clear();
        for (int i = 0; i < 3; ++i) w.step(0.02f);
        EXPECT_TRUE(j->empty()) << j->front();

        c.comeBack(runner, *gate);
        w.step(0.02f);
        EXPECT_EQ(*j, entered);
    }
}

TEST_F(TriggerTest, DestroyingEitherSideEndsTheOverlapAtTheEndOfTheFrame) {
    for (bool destroyRunner : {false, true}) {
        SCOPED_TRACE(destroyRunner ? "runner destroyed" : "gate destroyed");
        eng::World w;
        Journal j = test::makeJournal();
        test::Runner runner = test::makeRunner(w, {0, 0, 0}, 0, false);
        runner.hitCheck->addComponent<TriggerLog>(j, "hit");
        eng::SceneObject* gate = test::makeBox(w, "Gate", {0, 0, 0.5f}, true);
        gate->addComponent<TriggerLog>(j, "gate");
        w.step(0.02f);
        j->clear();

        w.destroy(destroyRunner ? runner.root : gate);
        EXPECT_TRUE(j->empty());  // still overlapping until the destruction happens
        w.step(0.02f);
        // The destroyed side's own behaviours are told nothing.
        EXPECT_EQ(*j, destroyRunner ? V{"gate:leave:HitCheck"} : V{"hit:leave:Gate"});
        w.stepFrames(3);
        EXPECT_EQ(j->size(), 1u);
    }
}

// The game's contact rule: the touched collider is switched off (or its object removed)
// from inside onTriggerEnter, so that nothing counts twice.
TEST_F(TriggerTest, ContactSwitchedOffInsideItsEnterCallbackLeavesExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void(eng::World&, eng::Collider& flowerCollider)> react;
        V journal;  // by the end of the frame of the contact
    };
    const V runnerEnters{"hit:enter:Flower", "second:enter:Flower", "runner:enter:Flower"};
    const V runnerLeaves{"hit:leave:Flower", "second:leave:Flower", "runner:leave:Flower"};
    auto join = [](V a, const V& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        // Every receiver hears the enter first, then the leave follows in the same step.
        {"collider disabled", [](eng::World&, eng::Collider& c) { c.setEnabled(false); },
         join(join(runnerEnters, {"flower:enter:HitCheck"}), join(runnerLeaves, {"flower:leave:HitCheck"}))},
        // The flower's own behaviours are switched off before their turn comes.
        {"flower object deactivated", [](eng::World&, eng::Collider& c) { c.object().parent()->setActive(false); },
         join(runnerEnters, runnerLeaves)},
        {"flower object destroyed", [](eng::World& w, eng::Collider& c) { w.destroy(c.object().parent()); },
         join(runnerEnters, runnerLeaves)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        Journal j = test::makeJournal();
        test::Runner runner = test::makeRunner(w, {0, 0, 0}, 10, false);
        TriggerLog* hit = runner.hitCheck->addComponent<TriggerLog>(j, "hit");
        runner.hitCheck->addComponent<TriggerLog>(j, "second");
        runner.root->addComponent<TriggerLog>(j, "runner");
        eng::SceneObject* flowerRoot = w.createObject("FlowerSet");
        eng::SceneObject* flower = test::makeBox(w, "Flower", {0, 0, 3}, true, {1, 1, 1}, flowerRoot);
        flower->addComponent<TriggerLog>(j, "flower");
        int enters = 0;
        hit->onEnter = [&](eng::Collider& other) {
            ++enters;
            c.react(w, other);
        };

        w.stepUntil([&] { return !j->empty(); }, 100);
        EXPECT_EQ(*j, c.journal);
        w.stepFrames(60);  // through and past the flower
        EXPECT_EQ(*j, c.journal);
        EXPECT_EQ(enters, 1);
    }
}

TEST_F(TriggerTest, EnterWaitingInTheSameStepIsDroppedWhenItsColliderIsSwitchedOffFirst) {
    test::Runner runner = test::makeRunner(world, {0, 0, 0}, 0, false);
    TriggerLog* hit = log(runner.hitCheck, "hit");
    eng::SceneObject* left = test::makeBox(world, "Left", {-0.2f, 0, 0.5f}, true);
    eng::SceneObject* right = test::makeBox(world, "Right", {0.2f, 0, 0.5f}, true);
    log(left, "left");
    log(right, "right");
    // Both begin to overlap in the same step; whichever is told first switches the other off.
    hit->onEnter = [&](eng::Collider& other) {
        eng::SceneObject* rival = &other.object() == left ? right : left;
        rival->getComponent<eng::Collider>()->setEnabled(false);
    };
    steps(3);
    ASSERT_EQ(journal->size(), 2u);
    std::string first = (*journal)[0].substr(std::string("hit:enter:").size());
    std::string rival = first == "Left" ? "right" : "left";
    EXPECT_EQ(test::filtered(journal, rival), V{});
    EXPECT_EQ(test::filtered(journal, "leave"), V{});
}

TEST_F(TriggerTest, CallbacksMayAddCollidersThatTakePartFromTheNextStep) {
    test::Runner runner = test::makeRunner(world, {0, 0, 0}, 0, false);
    TriggerLog* hit = log(runner.hitCheck, "hit");
    test::makeBox(world, "Spawner", {0, 0, 0.5f}, true);
    int spawned = 0;
    hit->onEnter = [&](eng::Collider& other) {
        if (other.object().name() != "Spawner") return;
        // Enough new colliders to make the physics' lists grow while it is calling back.
        for (int i = 0; i < 50; ++i, ++spawned) test::makeBox(world, "Spawned", {0, 0, 0.1f * float(i % 5)}, true);
        world.destroy(&other.object());
    };
    steps(1);
    EXPECT_EQ(*journal, (V{"hit:enter:Spawner", "hit:leave:Spawner"}));  // destroyed at the end of the frame
    steps(1);
    EXPECT_EQ(test::filtered(journal, "enter:Spawned").size(), std::size_t(spawned));
    EXPECT_EQ(test::filtered(journal, "leave").size(), 1u);
}

TEST_F(TriggerTest, ColliderBelongsToTheNearestBodyAboveIt) {
    // A solid box and a trigger, both static: nothing, until a body carries one of them.
    eng::SceneObject* gate = test::makeBox(world, "Gate", {0, 0, 0}, true);
    eng::SceneObject* holder = world.createObject("Holder");
    eng::SceneObject* piece = test::makeBox(world, "Piece", {0, 0, 0.3f}, false, {1, 1, 1}, holder);
    log(gate, "gate");
    log(holder, "holder");
    auto* pieceCollider = piece->getComponent<eng::Collider>();
    steps(2);
    EXPECT_TRUE(journal->empty());

    auto* body = holder->addComponent<eng::Rigidbody>();
    body->setKinematic(true);
    EXPECT_EQ(pieceCollider->attachedRigidbody(), body);
    steps(1);
    EXPECT_EQ(*journal, (V{"holder:enter:Gate", "gate:enter:Piece"}));

    // Moved out from under the body, the piece is static again and the pair ends; the body's
    // object, told of the enter, is told of the leave.
    journal->clear();
    piece->setParent(nullptr);
    steps(1);
    EXPECT_EQ(pieceCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(*journal, (V{"holder:leave:Gate", "gate:leave:Piece"}));

    // Back under it; then the body itself goes.
    journal->clear();
    piece->setParent(holder);
    steps(1);
    EXPECT_EQ(*journal, (V{"holder:enter:Gate", "gate:enter:Piece"}));
    journal->clear();
    world.destroy(body);
    steps(2);
    EXPECT_EQ(pieceCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(*journal, (V{"holder:leave:Gate", "gate:leave:Piece"}));
}

}  // namespace

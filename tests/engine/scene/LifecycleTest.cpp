/*
 * Drives a world frame by frame and compares the callbacks that recording behaviours write to a
 * shared journal as "name:event@frame". Entries stamped @0 come from calls made before the first
 * step, so creation and enabling can be told from what a frame does. Changes are made between
 * steps or from inside an update, and the stamps show whether they take effect at once, in the
 * next frame or at the end of the current one. Filters pick one kind of event by a part of its
 * text.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/support/Recorder.h"

using test::Journal;
using test::Recorder;
using V = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    eng::World world;
    Journal journal = test::makeJournal();
};

TEST_F(LifecycleTest, FirstFrameRunsCreateEnableStartUpdateLateInOrder) {
    eng::SceneObject* o = world.createObject("A");
    o->addComponent<Recorder>(journal, "a");
    EXPECT_EQ(*journal, (V{"a:create@0", "a:enable@0"}));  // created at once, outside any frame
    world.step(1.f / 60);
    world.step(1.f / 60);
    // Frame 1 has no whole 0.02 s physics step yet; frame 2 has one, before the updates.
    EXPECT_EQ(*journal, (V{"a:create@0", "a:enable@0", "a:start@1", "a:update@1", "a:late@1", "a:fixed@2",
                           "a:update@2", "a:late@2"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
    world.createObject("A")->addComponent<Recorder>(journal, "a");
    world.step(0.05f);  // 2 fixed steps, 0.01 left over... but not started yet in frame 1
    world.step(0.03f);  // 0.04 accumulated: 2 steps
    world.step(0.01f);  // 0.01: none
    world.step(0.01f);  // 0.02: one
    // The remainder carries over between frames: 0.01 from frame 1 plus 0.03 gives the two steps
    // of frame 2. The two steps of frame 1 leave no entry, as the behaviour starts after them.
    EXPECT_EQ(test::filtered(journal, "fixed"), (V{"a:fixed@2", "a:fixed@2", "a:fixed@4"}));
}

TEST_F(LifecycleTest, BehavioursUpdateInCreationOrderAndLateUpdateAfterAll) {
    world.createObject("A")->addComponent<Recorder>(journal, "a");
    world.createObject("B")->addComponent<Recorder>(journal, "b");
    world.step();
    // Drops the create, enable and start entries, so that the lists below hold frame 2 alone.
    journal->clear();
    world.step();
    auto updates = test::filtered(journal, "update");
    auto lates = test::filtered(journal, "late");
    EXPECT_EQ(updates, (V{"a:update@2", "b:update@2"}));
    EXPECT_EQ(lates, (V{"a:late@2", "b:late@2"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : eng::BehaviourOf<Spawner> {
        Journal j;
        explicit Spawner(Journal jj) : j(std::move(jj)) {}
        void onUpdate() override {
            // The frame test limits this to one spawn. The new component is created and enabled
            // inside the running update, but gets no start, update or late update in frame 1.
            if (world()->time().frameCount == 1) object().addComponent<Recorder>(j, "late-comer");
        }
    };
    world.createObject("A")->addComponent<Spawner>(journal);
    world.step();
    EXPECT_EQ(*journal, (V{"late-comer:create@1", "late-comer:enable@1"}));
    world.step();
    EXPECT_EQ(test::filtered(journal, "start"), (V{"late-comer:start@2"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreateUntilActivated) {
    eng::SceneObject* o = world.createObject("A");
    o->setActive(false);
    o->addComponent<Recorder>(journal, "a");
    world.step();
    EXPECT_TRUE(journal->empty());
    // The creation held back at addComponent runs here, between the steps, so it is stamped with
    // frame 1 and the start follows in frame 2.
    o->setActive(true);
    world.step();
    EXPECT_EQ(*journal, (V{"a:create@1", "a:enable@1", "a:start@2", "a:update@2", "a:late@2"}));
}

TEST_F(LifecycleTest, DisablingStopsUpdatesAndCallsDisableOnce) {
    eng::SceneObject* o = world.createObject("A");
    auto* r = o->addComponent<Recorder>(journal, "a");
    world.step();
    r->setEnabled(false);
    r->setEnabled(false);
    world.step();
    r->setEnabled(true);
    world.step();
    // "able" matches both enable and disable. The second setEnabled(false) changes nothing, so
    // there is a single disable entry.
    EXPECT_EQ(test::filtered(journal, "able"), (V{"a:enable@0", "a:disable@1", "a:enable@2"}));
    EXPECT_EQ(test::filtered(journal, "update"), (V{"a:update@1", "a:update@3"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
    eng::SceneObject* parent = world.createObject("P");
    eng::SceneObject* child = world.createObject("C", parent);
    child->addComponent<Recorder>(journal, "c");
    world.step();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays true while its effective state follows the parent. That is why
    // activating the parent is enough to enable the child's behaviour again.
    EXPECT_TRUE(child->activeSelf());
    world.step();
    parent->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(test::filtered(journal, "able"), (V{"c:enable@0", "c:disable@1", "c:enable@2"}));
    EXPECT_EQ(test::filtered(journal, "update"), (V{"c:update@1"}));
}

TEST_F(LifecycleTest, DestroyIsQueuedToTheEndOfTheFrame) {
    eng::SceneObject* o = world.createObject("A");
    o->addComponent<Recorder>(journal, "a");
    eng::Ref<eng::SceneObject> ref(o);
    world.step();
    // The pointer o stays usable until the step below ends; from then on the handle is what tells
    // that the object is gone.
    world.destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(o->isDestroyQueued());
    world.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // Queued objects get no more updates; disable and destroy run at the end of the frame.
    EXPECT_EQ(test::filtered(journal, "@2"), (V{"a:disable@2", "a:destroy@2"}));
}

TEST_F(LifecycleTest, ReplacedBehaviourNeverStarts) {
    eng::SceneObject* o = world.createObject("A");
    auto* first = o->addComponent<Recorder>(journal, "first");
    // This behaviour has already been created, so it gets its destroy callback at the end of frame
    // 1 although it was not started. It is still queued when the second one is added to the same
    // object.
    world.destroy(first);
    o->addComponent<Recorder>(journal, "second");
    world.step();
    world.step();
    EXPECT_TRUE(test::filtered(journal, "first:start").empty());
    EXPECT_EQ(test::filtered(journal, "first:destroy"), (V{"first:destroy@1"}));
    EXPECT_EQ(test::filtered(journal, "second:start"), (V{"second:start@1"}));
    EXPECT_EQ(o->getComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentInsideAnotherUpdateIsSafe) {
    struct Killer : eng::BehaviourOf<Killer> {
        eng::Ref<eng::Component> victim;
        void onUpdate() override { world()->destroy(victim.get()); }
    };
    eng::SceneObject* o = world.createObject("A");
    // The killer has to be added before its victim: updates run in creation order, and the other
    // way round the victim would update once before being queued.
    auto* killer = o->addComponent<Killer>();
    auto* victim = o->addComponent<Recorder>(journal, "v");
    killer->victim = victim;
    world.step();
    // The victim was queued before its own update in the same frame: it did not update.
    EXPECT_TRUE(test::filtered(journal, "update").empty());
    EXPECT_EQ(test::filtered(journal, "destroy"), (V{"v:destroy@1"}));
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndTheirHandles) {
    eng::SceneObject* parent = world.createObject("P");
    eng::SceneObject* child = world.createObject("C", parent);
    auto* rec = child->addComponent<Recorder>(journal, "c");
    eng::Ref<Recorder> recRef(rec);
    eng::Ref<eng::SceneObject> childRef(child);
    world.destroy(parent);
    world.step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(test::filtered(journal, "destroy"), (V{"c:destroy@1"}));
    EXPECT_EQ(world.activeScene()->roots().size(), 0u);
}

TEST_F(LifecycleTest, WorldTeardownDestroysEverything) {
    // The journal is declared outside the block so that it can be read after the world's
    // destructor has run.
    auto j = test::makeJournal();
    {
        eng::World w;
        w.createObject("A")->addComponent<Recorder>(j, "a");
        w.step();
    }
    EXPECT_EQ(test::filtered(j, "destroy").size(), 1u);
}

TEST_F(LifecycleTest, AppPauseReachesEnabledBehaviours) {
    struct Pausable : eng::BehaviourOf<Pausable> {
        std::vector<bool> seen;
        void onAppPause(bool p) override { seen.push_back(p); }
    };
    auto* p = world.createObject("A")->addComponent<Pausable>();
    // No step has run, so the calls reach a behaviour that is enabled but not yet started.
    world.sendAppPause(true);
    world.sendAppPause(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

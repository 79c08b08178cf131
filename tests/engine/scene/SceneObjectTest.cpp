/*
 * Checks scene objects for their rotation convention, placement through parents, lookups, copying
 * and lifetime. Expected positions are worked out by hand from one rule: a child's local position
 * is scaled, rotated and then shifted by its parent. The world is stepped just where a destroy has
 * to take effect, because queued objects and components stay until a frame ends; unloading a scene
 * needs no step.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/World.h"
#include "tests/engine/support/Recorder.h"
#include "tests/engine/support/VecExpect.h"

namespace {

using test::expectNear;

// Carries plain values and no callbacks, so that a copied component can be told from its source by
// what it holds.
struct Counter : eng::BehaviourOf<Counter> {
    int value = 0;
    eng::Vec3 offset{0, 0, 0};
};

class SceneObjectTest : public ::testing::Test {
protected:
    eng::World world;
};

// The first three cases turn about a single axis and fix the direction of each turn. The two
// combined ones fix the order, because swapping it changes the result: for (0, 90, 90), yaw first
// would send +x to -z and the z turn would leave it there, giving (0,0,-1) instead of (0,1,0).
TEST_F(SceneObjectTest, EulerConventionAppliesZThenXThenY) {
    // (90, 90, 0): forward (0,0,1) pitched down by x=90 gives (0,-1,0); yaw leaves it.
    expectNear(eng::eulerToQuat({90, 0, 0}) * eng::Vec3(0, 0, 1), {0, -1, 0});
    expectNear(eng::eulerToQuat({0, 90, 0}) * eng::Vec3(0, 0, 1), {1, 0, 0});
    expectNear(eng::eulerToQuat({0, 0, 90}) * eng::Vec3(1, 0, 0), {0, 1, 0});
    // Order: z first, then x, then y. x-axis under (0, 90, 90): z turns it to +y, y leaves +y.
    expectNear(eng::eulerToQuat({0, 90, 90}) * eng::Vec3(1, 0, 0), {0, 1, 0});
    // and (90, 0, 90): z turns +x to +y, x=90 turns +y to +z.
    expectNear(eng::eulerToQuat({90, 0, 90}) * eng::Vec3(1, 0, 0), {0, 0, 1});
}

TEST_F(SceneObjectTest, EulerRoundTrips) {
    // Angles have to come back in the range they went in, such as 350 rather than -10 and 190
    // rather than -170. The x values stay within 90 degrees of level, since a steeper pitch has a
    // second triple of angles for the same rotation.
    const eng::Vec3 cases[] = {{10, 20, 30}, {0, 190, 0}, {350, 45, 5}, {15, 335, 0}};
    for (const auto& e : cases) {
        eng::Vec3 back = eng::quatToEuler(eng::eulerToQuat(e));
        expectNear(eng::eulerToQuat(back) * eng::Vec3(0.3f, 0.5f, 1), eng::eulerToQuat(e) * eng::Vec3(0.3f, 0.5f, 1));
        expectNear(back, e, 1e-2f);
    }
}

TEST_F(SceneObjectTest, WorldPlacementComposesThroughParents) {
    eng::SceneObject* parent = world.createObject("P");
    parent->setLocalPosition({1, 0, 0});
    parent->setLocalEuler({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    eng::SceneObject* child = world.createObject("C", parent);
    child->setLocalPosition({0, 0, 1});
    expectNear(child->position(), {3, 0, 0});  // (0,0,1)*2 yawed 90 → (2,0,0), plus (1,0,0)
    expectNear(child->forward(), {1, 0, 0});
    expectNear(child->lossyScale(), {2, 2, 2});
    // A world position is turned into a local one: (1,5,0) less the parent's (1,0,0) is (0,5,0),
    // the yaw leaves it, and the scale of 2 halves it to 2.5.
    child->setPosition({1, 5, 0});
    expectNear(child->localPosition(), {0, 2.5f, 0});
    // Moving the parent moves the child (cached matrices are refreshed).
    parent->setLocalPosition({0, 0, 0});
    expectNear(child->position(), {0, 5, 0});
}

TEST_F(SceneObjectTest, SetParentKeepsWorldPlacementOrLocalValues) {
    eng::SceneObject* a = world.createObject("A");
    a->setPosition({5, 0, 0});
    a->setEuler({0, 90, 0});
    eng::SceneObject* b = world.createObject("B");
    b->setPosition({0, 1, 2});

    b->setParent(a, true);
    expectNear(b->position(), {0, 1, 2});
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(world.activeScene()->roots().size(), 1u);

    b->setParent(nullptr, true);
    expectNear(b->position(), {0, 1, 2});
    EXPECT_EQ(world.activeScene()->roots().size(), 2u);

    // With false the local values stay and the world position changes: (0,1,2) yawed by 90 is
    // (2,1,0), plus the parent's (5,0,0).
    b->setParent(a, false);
    expectNear(b->localPosition(), {0, 1, 2});
    expectNear(b->position(), {5 + 2, 1, 0});
}

TEST_F(SceneObjectTest, ChildLookupsAndSiblingOrder) {
    eng::SceneObject* root = world.createObject("Root");
    eng::SceneObject* front = world.createObject("FrontRoot", root);
    eng::SceneObject* cam = world.createObject("StageCamera", front);
    world.createObject("Second", root);
    eng::SceneObject* third = world.createObject("Third", root);

    EXPECT_EQ(root->find("FrontRoot/StageCamera"), cam);
    EXPECT_EQ(root->find("StageCamera"), nullptr);  // one level only
    EXPECT_EQ(root->find("FrontRoot/Missing"), nullptr);
    EXPECT_EQ(root->find(""), nullptr);

    EXPECT_EQ(third->siblingIndex(), 2);
    // The order becomes Third, FrontRoot, Second. Further down, an index past the end such as 99
    // is clamped to the last place, here 2.
    third->setAsFirstSibling();
    EXPECT_EQ(root->child(0), third);
    EXPECT_EQ(front->siblingIndex(), 1);
    third->setSiblingIndex(99);
    EXPECT_EQ(root->child(2), third);
}

TEST_F(SceneObjectTest, InactiveObjectsAreHiddenFromGlobalSearchButNotFromChildLookup) {
    eng::SceneObject* root = world.createObject("Root");
    eng::SceneObject* hidden = world.createObject("Hidden", root);
    world.createObject("Inner", hidden);
    hidden->setActive(false);
    // Inner is itself active, but a hidden ancestor is enough to keep it out of the global search.
    EXPECT_EQ(world.findActive("Inner"), nullptr);
    EXPECT_EQ(world.findActive("Hidden"), nullptr);
    EXPECT_NE(root->find("Hidden/Inner"), nullptr);
    hidden->setActive(true);
    EXPECT_EQ(world.findActive("Inner"), root->find("Hidden/Inner"));
}

TEST_F(SceneObjectTest, ComponentLookupsBelowAnObjectAndInTheScenes) {
    eng::SceneObject* root = world.createObject("Root");
    eng::SceneObject* a = world.createObject("A", root);
    eng::SceneObject* b = world.createObject("B", root);
    auto* ca = a->addComponent<Counter>();
    auto* cb = b->addComponent<Counter>();
    b->setActive(false);

    EXPECT_EQ(root->getComponent<Counter>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Counter>(), ca);
    EXPECT_EQ(root->getComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Counter>(true).size(), 2u);
    // The search upwards includes the object it starts from, and finds the component although b is
    // inactive.
    EXPECT_EQ(b->getComponentInParent<Counter>(), cb);
    EXPECT_EQ(world.findFirst<Counter>(), ca);
    a->setActive(false);
    EXPECT_EQ(world.findFirst<Counter>(), nullptr);
    EXPECT_EQ(world.findFirst<Counter>(true), ca);
}

TEST_F(SceneObjectTest, CopiedTreeIsIndependentOfItsSource) {
    eng::SceneObject* source = world.createObject("Slot");
    source->setTag("Flower");
    source->setLocalPosition({1, 2, 3});
    auto* counter = source->addComponent<Counter>();
    counter->value = 7;
    eng::SceneObject* child = world.createObject("model", source);
    child->addComponent<Counter>()->value = 3;
    child->setActive(false);

    eng::SceneObject* copy = world.instantiate(*source);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->name(), "Slot");
    EXPECT_EQ(copy->tag(), "Flower");
    expectNear(copy->position(), {1, 2, 3});
    ASSERT_NE(copy->getComponent<Counter>(), nullptr);
    EXPECT_NE(copy->getComponent<Counter>(), counter);
    EXPECT_EQ(copy->getComponent<Counter>()->value, 7);
    EXPECT_EQ(copy->getComponent<Counter>()->owner(), copy);
    eng::SceneObject* copiedChild = copy->find("model");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_FALSE(copiedChild->activeSelf());
    // The flag true is passed because the copied child is inactive, like its source.
    EXPECT_EQ(copiedChild->getComponentsInChildren<Counter>(true).front()->value, 3);

    // Changing or destroying the source leaves the copy alone.
    counter->value = 99;
    source->setLocalPosition({0, 0, 0});
    world.destroy(source);
    world.step();
    EXPECT_EQ(copy->getComponent<Counter>()->value, 7);
    expectNear(copy->position(), {1, 2, 3});
}

TEST_F(SceneObjectTest, CopyUnderParentKeepsLocalValues) {
    eng::SceneObject* pool = world.createObject("Pool");
    pool->setPosition({10, 0, 0});
    eng::SceneObject* icon = world.createObject("Icon");
    icon->setLocalPosition({1, 0, 0});
    std::vector<eng::SceneObject*> copies;
    for (int i = 0; i < 200; ++i) copies.push_back(world.instantiate(*icon, pool));
    EXPECT_EQ(pool->childCount(), 200u);
    expectNear(copies[5]->position(), {11, 0, 0});
    // This form takes a world position: the pool's offset of 10 is not added, unlike in the copies
    // above, which keep the icon's local (1,0,0).
    eng::SceneObject* placed = world.instantiate(*icon, eng::Vec3(0, 0, 5), eng::Quat(1, 0, 0, 0), pool);
    expectNear(placed->position(), {0, 0, 5});
}

TEST_F(SceneObjectTest, PersistentObjectsSurviveUnloadOfTheirScene) {
    eng::Scene& first = world.createScene("First");
    world.setActiveScene(&first);
    eng::SceneObject* sys = world.createObject("QoSys");
    eng::SceneObject* local = world.createObject("Local");
    eng::Ref<eng::SceneObject> sysRef(sys), localRef(local);
    // Moves the object out of the first scene into the persistent one. It has to come before the
    // unload, which removes Local at once.
    world.makePersistent(*sys);
    world.unloadScene(first);
    EXPECT_TRUE(sysRef);
    EXPECT_FALSE(localRef);
    EXPECT_EQ(world.findActive("QoSys"), sys);
    EXPECT_TRUE(sys->scene()->isPersistent());
}

TEST_F(SceneObjectTest, HandlesReadAbsentAfterDestruction) {
    eng::SceneObject* o = world.createObject("A");
    auto* c = o->addComponent<Counter>();
    eng::Ref<Counter> cref(c);
    // A handle to the base class made from the derived one refers to the same component, so both
    // read absent once it is destroyed, while the handle to its object still holds.
    eng::Ref<eng::Component> asBase = cref;
    eng::Ref<eng::SceneObject> oref(o);
    EXPECT_EQ(cref.get(), c);
    world.destroy(c);
    world.step();
    EXPECT_FALSE(cref);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(oref);
    EXPECT_EQ(o->getComponent<Counter>(), nullptr);
    eng::Ref<Counter> empty;
    EXPECT_FALSE(empty);
}

}  // namespace

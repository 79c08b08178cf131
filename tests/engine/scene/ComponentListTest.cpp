// The world's lists of renderers, lights and cameras: what enters and leaves them as objects
// and components come and go, and the scene order that ties are broken by.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {

class ComponentListTest : public ::testing::Test {
protected:
    eng::World world;

    template <class T>
    bool listed(const T* component) const {
        auto all = world.listed<T>();
        return std::find(all.begin(), all.end(), component) != all.end();
    }
};

TEST_F(ComponentListTest, ComponentsAreListedWhileTheyAreInTheWorld) {
    eng::SceneObject* a = world.createObject("A");
    auto* renderer = a->addComponent<eng::MeshRenderer>();
    eng::SceneObject* b = world.createObject("B", a);
    auto* light = b->addComponent<eng::Light>();
    EXPECT_EQ(world.listed<eng::MeshRenderer>(), std::vector<eng::MeshRenderer*>{renderer});
    EXPECT_EQ(world.listed<eng::Light>(), std::vector<eng::Light*>{light});
    EXPECT_TRUE(world.listed<eng::Camera>().empty());

    // Inactive ones stay listed; the renderer checks activity itself.
    a->setActive(false);
    EXPECT_TRUE(listed(renderer));

    // A destroyed component leaves at the end of the frame, with its object or on its own.
    world.destroy(light);
    EXPECT_TRUE(listed(light));
    world.step();
    EXPECT_TRUE(world.listed<eng::Light>().empty());
    world.destroy(a);
    world.step();
    EXPECT_TRUE(world.listed<eng::MeshRenderer>().empty());
}

TEST_F(ComponentListTest, CopiesOfTemplatesAreListedOnceTheyArePlaced) {
    eng::SceneObject tpl("Flower");
    tpl.addComponent<eng::MeshRenderer>();
    tpl.addChild(std::make_unique<eng::SceneObject>("Head"))->addComponent<eng::MeshRenderer>();
    EXPECT_TRUE(world.listed<eng::MeshRenderer>().empty()) << "a template outside the world is not listed";

    eng::SceneObject* first = world.instantiate(tpl);
    eng::SceneObject* second = world.instantiate(tpl);
    ASSERT_EQ(world.listed<eng::MeshRenderer>().size(), 4u);
    world.destroy(first);
    world.step();
    EXPECT_EQ(world.listed<eng::MeshRenderer>().size(), 2u);
    EXPECT_TRUE(listed(second->getComponent<eng::MeshRenderer>()));
    // Unloading a scene takes its renderers out of the list at once.
    world.unloadScene(*world.activeScene());
    EXPECT_TRUE(world.listed<eng::MeshRenderer>().empty());
}

TEST_F(ComponentListTest, SceneOrderIsDepthFirstThroughScenesInLoadOrder) {
    eng::SceneObject* keep = world.createObject("Keep");
    world.makePersistent(*keep);
    eng::Scene& first = world.createScene("First");
    world.setActiveScene(&first);
    eng::SceneObject* a = world.createObject("A");
    eng::SceneObject* a1 = world.createObject("A1", a);
    eng::SceneObject* a2 = world.createObject("A2", a);
    eng::SceneObject* b = world.createObject("B");
    eng::SceneObject* a11 = world.createObject("A11", a1);

    EXPECT_TRUE(world.comesBefore(*a, *a1));
    EXPECT_TRUE(world.comesBefore(*a1, *a11));
    EXPECT_TRUE(world.comesBefore(*a11, *a2)) << "a child's subtree comes before its next sibling";
    EXPECT_TRUE(world.comesBefore(*a2, *b));
    EXPECT_TRUE(world.comesBefore(*b, *keep)) << "the persistent scene comes last";
    EXPECT_FALSE(world.comesBefore(*b, *a));
    EXPECT_FALSE(world.comesBefore(*a, *a));
}

}  // namespace

/*
 * Loads prefab templates from JSON files in a temporary folder, copies them into a world and
 * checks what the copies share and what they own. The fixture registers the render loaders and
 * writes the assets first, since loading a template also looks up the meshes, materials and
 * controllers it names. One test changes a single copy and watches the other stay as it was. The
 * other test names assets that do not exist and expects components that are empty but usable, with
 * each missing path in the log.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/engine/render/RenderTestAssets.h"

// Templates that carry render, particle and animation components, read by name from files and
// copied into the world.
class RenderTemplateTest : public ::testing::Test {
protected:
    RenderTemplateTest() {
        rendertest::useRenderLoaders(world);
        assets.write("Materials/Flower_Red.json", R"({"shader": "Lit", "color": [1, 0, 0, 1]})");
        assets.write("Materials/Petal.json", R"({"shader": "Particle"})");
        // The walk clip moves Body from z 0 to z 1 in one second. Idle has no clip, so a copy that
        // stays in it leaves Body where the template put it.
        assets.write("Animation/Girl.json", R"({
            "parameters": {"isWalk": false},
            "states": [{"name": "Idle"}, {"name": "Walk", "clip": {"tracks": [
                {"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 0, 1]]}]}},
                {"name": "Propose"}],
            "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "isWalk", "is": true}]}]})");
        // The components cover each kind under test, and the child names are what the tests use to
        // find them in a copy.
        assets.write("Prefab/Test/Girl.json", R"({
            "name": "Girl",
            "components": [{"type": "Animator", "controller": "Animation/Girl"}],
            "children": [
              {"name": "Body", "components": [
                  {"type": "MeshRenderer", "mesh": "Primitive/Capsule", "materials": ["Materials/Flower_Red"]}]},
              {"name": "Hearts", "components": [
                  {"type": "ParticleEffect", "duration": 1, "looping": false, "material": "Materials/Petal",
                   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]}}]},
              {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 40}]},
              {"name": "Spot", "components": [{"type": "Light", "lightType": "Spot", "range": 10}]}
            ]})");
    }
    // The order of these members matters: the world is built from the folder's path, so the folder
    // must come first. Destruction runs in reverse, so the files outlive the world that reads
    // them.
    rendertest::AssetFolder assets;
    eng::World world{rendertest::worldOver(assets)};
    eng::LogCapture log;
};

TEST_F(RenderTemplateTest, CopiesOfATemplateAreIndependent) {
    const eng::SceneObject* tmpl = world.resources().loadTemplate("Prefab/Test/Girl");
    ASSERT_NE(tmpl, nullptr);
    // The message after << is evaluated only when the check fails, and then the list has a first
    // entry to show.
    ASSERT_TRUE(log.texts(eng::LogLevel::Error).empty()) << log.texts(eng::LogLevel::Error)[0];

    eng::SceneObject* a = world.instantiate(*tmpl);
    eng::SceneObject* b = world.instantiate(*tmpl);
    auto* ra = a->find("Body")->getComponent<eng::MeshRenderer>();
    auto* rb = b->find("Body")->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->mesh(), eng::Mesh::primitive(eng::PrimitiveKind::Capsule));
    // Copies start out with the same material object, so this compares pointers.
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    // material() gives this renderer a material of its own before the colour is set; through
    // sharedMaterial() the other copy would turn blue as well.
    ra->material()->setColor(eng::Color(0, 0, 1, 1));
    EXPECT_EQ(rb->drawnMaterials()[0]->color(), eng::Color(1, 0, 0, 1));

    auto* anA = a->getComponent<eng::Animator>();
    auto* anB = b->getComponent<eng::Animator>();
    ASSERT_TRUE(anA && anB && anA->controller());
    anA->setBool("isWalk", true);
    // About half of the one-second clip has played after these frames, hence the z near 0.5 below.
    // The tolerance of 0.02 allows for roughly a frame spent on the transition.
    world.stepFrames(31);
    EXPECT_EQ(anA->currentState(), "Walk");
    EXPECT_EQ(anB->currentState(), "Idle");
    EXPECT_NEAR(a->find("Body")->localPosition().z, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(b->find("Body")->localPosition().z, 0);

    auto* pa = a->find("Hearts")->getComponent<eng::ParticleEffect>();
    auto* pb = b->find("Hearts")->getComponent<eng::ParticleEffect>();
    ASSERT_TRUE(pa && pb && pa->material);
    EXPECT_EQ(pa->material->shader(), "Particle");
    // The other effect lasts one second and only about half of that has passed, so it must still
    // be running; only the stop() call can separate the two.
    pa->stop(true);
    EXPECT_TRUE(pa->isStopped());
    EXPECT_FALSE(pb->isStopped());

    EXPECT_FLOAT_EQ(a->find("Eye")->getComponent<eng::Camera>()->fieldOfView(), 40);
    EXPECT_EQ(a->find("Spot")->getComponent<eng::Light>()->type(), eng::LightType::Spot);
}

TEST_F(RenderTemplateTest, MissingAssetsLeaveTheComponentEmptyAndSaySo) {
    assets.write("Prefab/Test/Broken.json", R"({"name": "Broken", "components": [
        {"type": "MeshRenderer", "mesh": "Models/Nothing", "materials": ["Materials/Nothing"]},
        {"type": "Animator", "controller": "Animation/Nothing"}]})");
    const eng::SceneObject* tmpl = world.resources().loadTemplate("Prefab/Test/Broken");
    // A missing asset does not fail the whole template: the object and its components still come
    // back.
    ASSERT_NE(tmpl, nullptr);
    auto* r = tmpl->getComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh(), nullptr);
    // A material that cannot be loaded is left out of the list, not kept as a null entry.
    EXPECT_TRUE(r->sharedMaterials().empty());
    EXPECT_TRUE(log.contains("Models/Nothing"));
    EXPECT_TRUE(log.contains("Materials/Nothing"));
    EXPECT_TRUE(log.contains("Animation/Nothing"));
    eng::SceneObject* copy = world.instantiate(*tmpl);
    world.stepFrames(2);  // nothing to draw or animate, and nothing breaks
    // Without a controller there is no state to name, so the name is empty.
    EXPECT_EQ(copy->getComponent<eng::Animator>()->currentState(), "");
}

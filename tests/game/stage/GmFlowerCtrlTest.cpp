/*
 * Tests that a flower shows one model out of many and turns to face the other way. `MakeFlower`
 * builds a flower by hand, `SetInfo` picks the kind, and `Shown` reads back which children of
 * "model" are still active. The last test repeats this with the shipped template and also checks
 * the material.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "engine/resources/Resources.h"
#include "game/GameRegistration.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/stage/GmFlowerCtrl.h"

using Game::GmFlowerCtrl;

namespace {

// A flower whose "model" holds one model per kind, all shown as the template leaves them.
GmFlowerCtrl* MakeFlower(eng::World& world, int kinds) {
    eng::SceneObject* flower = world.createObject("Flower");
    // A starting angle other than 0 shows that `SetInfo` adds a half turn to the present rotation,
    // 30 + 180 = 210, rather than setting 180.
    flower->setLocalEuler({0, 30, 0});
    eng::SceneObject* model = world.createObject("model", flower);
    for (int i = 0; i < kinds; ++i) world.createObject("kind" + std::to_string(i), model);
    return flower->addComponent<GmFlowerCtrl>();
}

// An index in the result is a kind, because the model for kind n is child n of "model".
std::vector<int> Shown(const GmFlowerCtrl& flower) {
    std::vector<int> out;
    const eng::SceneObject* model = flower.object().find("model");
    for (std::size_t i = 0; i < model->childCount(); ++i)
        if (model->child(i)->activeSelf()) out.push_back(int(i));
    return out;
}

}  // namespace

TEST(GmFlowerCtrlTest, ShowsOnlyTheModelOfItsKindAndTurnsRound) {
    struct Case {
        int id;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{3, {3}}, Case{0, {0}}, Case{19, {19}}}) {
        eng::World world;
        GmFlowerCtrl* flower = MakeFlower(world, 20);
        flower->SetInfo(c.id);
        EXPECT_EQ(flower->GetFlowerId(), c.id);
        EXPECT_EQ(Shown(*flower), c.shown);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(flower->object().localRotation(), eng::eulerToQuat({0, 210, 0}))), 1.f, 1e-5f);
    }
}

TEST(GmFlowerCtrlTest, AKindWithoutAModelShowsNothingAndIsLogged) {
    eng::World world;
    GmFlowerCtrl* flower = MakeFlower(world, 4);
    eng::LogCapture log;
    flower->SetInfo(7);
    EXPECT_EQ(flower->GetFlowerId(), 7) << "the pickup still reads the kind";
    EXPECT_TRUE(Shown(*flower).empty());
    EXPECT_TRUE(log.contains("kind 7"));

    auto* bare = world.createObject("Flower")->addComponent<GmFlowerCtrl>();
    // The earlier messages go first, so that only the missing "model" child can account for the
    // match.
    log.clear();
    bare->SetInfo(1);
    EXPECT_TRUE(log.contains("\"model\""));
}

TEST(GmFlowerCtrlTest, TheShippedFlowerShowsTheGerberaForKindThree) {
    eng::WorldOptions options;
    options.assetsDir = eng::builtAssetsDir();
    eng::World world(options);
    Game::SetupWorld(world);
    const eng::SceneObject* tpl = world.resources().loadTemplate("Prefab/Flower/SetFlower_001");
    ASSERT_NE(tpl, nullptr);
    eng::SceneObject* flower = world.instantiate(*tpl);
    auto* ctrl = flower->addComponent<GmFlowerCtrl>();
    ctrl->SetInfo(3);
    EXPECT_EQ(Shown(*ctrl), std::vector<int>{3});
    const auto* head = flower->find("model")->child(3)->getComponent<eng::MeshRenderer>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->sharedMaterial()->name(), "Materials/Flower_Gerbera_LightPink");
    // The half turn is multiplied in front of the template's own rotation, which must be kept.
    EXPECT_NEAR(std::abs(glm::dot(flower->localRotation(), eng::eulerToQuat({0, 180, 0}) * tpl->localRotation())), 1.f, 1e-5f);
}

/*
 * Loads stage-object templates from JSON that the tests write themselves and checks the behaviours
 * that come out. Each test writes a prefab into the test assets, opens a log capture, loads the
 * template through the world's resources and reads the components back by type. The first test
 * also instantiates a copy, so the values it compares have passed through both loading and
 * copying; the second gives one field a value of the wrong type.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/player/GameParticleController.h"
#include "game/player/ParticleSpeedChanger.h"
#include "game/stage/BlockChildCtrl.h"
#include "game/stage/BlockCtrl.h"
#include "game/stage/GameGimmick1Ctrl.h"
#include "game/stage/GameGimmick2Ctrl.h"
#include "game/stage/GameGimmick2Ctrl_scisser.h"
#include "game/stage/GameGimmick3Ctrl.h"
#include "game/stage/GameGimmick4Ctrl.h"
#include "game/stage/GmCurveCtrl.h"
#include "game/stage/GmFlowerCtrl.h"
#include "game/stage/GmJumpSetCtrl.h"
#include "game/stage/GmPresentGateCtrl.h"
#include "tests/game/player/EffectTestAssets.h"

// Templates name the stage-object behaviours by their class names and set their tuning
// fields; copies of a template carry the same values.
class StageObjectTemplatesTest : public ::testing::Test {
protected:
    effecttest::GeneratorReset reset;  // registers the game's types
    effecttest::EffectAssets assets;
    // Takes its options from the assets, so it must stay declared below them. Members are
    // destroyed in reverse order, which ends the world before the assets it was built on.
    eng::World world{assets.Options()};
};

TEST_F(StageObjectTemplatesTest, EveryBehaviourLoadsByNameWithItsFields) {
    assets.Write("Prefab/Test/AllStageObjects", R"({"name": "All", "components": [
        {"type": "GmPresentGateCtrl"}, {"type": "GameGimmick1Ctrl"}, {"type": "GameGimmick3Ctrl"},
        {"type": "GameGimmick4Ctrl"}, {"type": "GmFlowerCtrl"}, {"type": "GameParticleController"},
        {"type": "GameGimmick2Ctrl", "ReturnPosX": 2.0, "DefaultSpd": 0.5, "SpeedUpSpd": 3},
        {"type": "GameGimmick2Ctrl_scisser"},
        {"type": "BlockCtrl", "m_Timer": 1.5}, {"type": "BlockChildCtrl", "time": 0.75},
        {"type": "ParticleSpeedChanger", "_spped": 2}, {"type": "GmCurveCtrl", "m_IsCurveRight": true},
        {"type": "GmJumpSetCtrl", "m_JumpDist": 4}]})");
    // Opened before the load, so that whatever the loader reports about a type or field lands in
    // this capture.
    eng::LogCapture log;
    const eng::SceneObject* tmpl = world.resources().loadTemplate("Prefab/Test/AllStageObjects");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
    // One component for each of the 13 entries in the JSON. A skipped behaviour would lower the
    // count, so a new entry above needs a new number here.
    EXPECT_EQ(tmpl->components().size(), 13u);

    eng::SceneObject* copy = world.instantiate(*tmpl);
    auto* shuttle = copy->getComponent<Game::GameGimmick2Ctrl>();
    ASSERT_NE(shuttle, nullptr);
    EXPECT_FLOAT_EQ(shuttle->ReturnPosX, 2.0f);
    EXPECT_FLOAT_EQ(shuttle->DefaultSpd, 0.5f);
    EXPECT_FLOAT_EQ(shuttle->SpeedUpSpd, 3);
    // The template sets no field on this behaviour, so 2.4 is its own default and not the 2.0
    // given to the entry before it.
    EXPECT_FLOAT_EQ(copy->getComponent<Game::GameGimmick2Ctrl_scisser>()->ReturnPosX, 2.4f);
    EXPECT_FLOAT_EQ(copy->getComponent<Game::BlockCtrl>()->GetTimer(), 1.5f);
    EXPECT_FLOAT_EQ(copy->getComponent<Game::BlockChildCtrl>()->time, 0.75f);
    EXPECT_FLOAT_EQ(copy->getComponent<Game::ParticleSpeedChanger>()->GetSpeed(), 2);
    EXPECT_TRUE(copy->getComponent<Game::GmCurveCtrl>()->IsCurveRight());
    EXPECT_FLOAT_EQ(copy->getComponent<Game::GmJumpSetCtrl>()->GetJumpDist(), 4);
    for (const auto& c : copy->components()) EXPECT_FALSE(c->typeName().empty());
}

TEST_F(StageObjectTemplatesTest, AMalformedFieldNamesTheFileAndSkipsThatBehaviour) {
    assets.Write("Prefab/Test/BadShuttle", R"({"name": "Bad", "components": [
        {"type": "GmJumpSetCtrl"}, {"type": "GameGimmick2Ctrl", "ReturnPosX": "far"}]})");
    eng::LogCapture log;
    const eng::SceneObject* tmpl = world.resources().loadTemplate("Prefab/Test/BadShuttle");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(log.contains("BadShuttle.json"));
    EXPECT_TRUE(log.contains("ReturnPosX"));
    // Only the behaviour with the bad value is dropped; its neighbour in the same list still
    // loads.
    EXPECT_EQ(tmpl->getComponent<Game::GameGimmick2Ctrl>(), nullptr);
    EXPECT_NE(tmpl->getComponent<Game::GmJumpSetCtrl>(), nullptr);
}

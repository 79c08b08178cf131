/*
 * Tests the static particle generator and the controller it puts on the effects it creates, using
 * small JSON templates in a temporary folder. Setup loads the templates into process-wide state,
 * Create copies one by id, and the copy's tag tells which file it came from. The generator tests
 * look at ids, placement, parenting and logged errors; the controller tests step a world at 1/60 s
 * and watch an effect until it is destroyed. The folder must be written before Setup runs, and
 * Setup needs a live world, because templates do not outlive the world they were loaded in.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/player/GameParticleController.h"
#include "game/player/GameParticleGenerator.h"
#include "tests/game/player/EffectTestAssets.h"
#include "tests/engine/support/VecExpect.h"

using Game::GameParticleController;
using Game::GameParticleGenerator;
using PtNo = Game::GameParticleGenerator::PtNo;
using eng::Vec3;

namespace {

using test::expectNear;

}  // namespace

// Declaration order matters: the generator is released first, then the folder is written, then the
// world opens over it. Destruction runs backwards, so the world goes before its files and the
// final Release comes last, leaving no state for the next test.
class GameParticleGeneratorTest : public ::testing::Test {
protected:
    effecttest::GeneratorReset reset;
    effecttest::EffectAssets assets;
    eng::World world{assets.Options()};
};

// Pins the id-to-path table twice: by the path the generator reports and by the file a created
// copy really came from. Two swapped paths in the generator would fail both checks.
TEST_F(GameParticleGeneratorTest, EveryIdCreatesTheTemplateOfItsPath) {
    struct Case {
        PtNo id;
        const char* path;
    };
    const Case cases[] = {
        {PtNo::Confetti, "Prefab/Effect/Effect_Particle_Confetti_001"},
        {PtNo::Confetti_Loop, "Prefab/Effect/Effect_Particle_Confetti_003"},
        {PtNo::RankUp, "Prefab/Effect/Effect_Particle_Glitter_003"},
        {PtNo::Smoke2, "Prefab/Effect/Effect_Particle_Smoke_004"},
        {PtNo::Confetti_Teap, "Prefab/Effect/Effect_Particle_Confetti_Teap_001"},
        {PtNo::GetFlower, "Prefab/Effect/Effect_Particle_GetFlower_001"},
        {PtNo::Petal_Red, "Prefab/Effect/Effect_Particle_ScatterPetal_Red_001"},
        {PtNo::Petal_Blue, "Prefab/Effect/Effect_Particle_ScatterPetal_Blue_001"},
        {PtNo::Petal_Yellow, "Prefab/Effect/Effect_Particle_ScatterPetal_Yellow_001"},
        {PtNo::Petal_White, "Prefab/Effect/Effect_Particle_ScatterPetal_Magenta_001"},
        {PtNo::GateMinus, "Prefab/Effect/Effect_Particle_GateMinus_001"},
        {PtNo::GatePlus, "Prefab/Effect/Effect_Particle_GatePlus_001"},
        {PtNo::GateInMinus, "Prefab/Effect/Effect_Particle_GateInMinus_001"},
        {PtNo::GateInPlus, "Prefab/Effect/Effect_Particle_GateInPlus_001"},
        {PtNo::GaugeBack_Bad, "Prefab/Effect/Effect_Particle_BouquetGauge_001"},
        {PtNo::GaugeBack_Nol, "Prefab/Effect/Effect_Particle_BouquetGauge_002"},
        {PtNo::GaugeBack_Perfect, "Prefab/Effect/Effect_Particle_BouquetGauge_003"},
        {PtNo::Bouquet_RankUp, "Prefab/Effect/Effect_Particle_ChangeSmoke_Up_001"},
        {PtNo::Bouquet_RankDown, "Prefab/Effect/Effect_Particle_ChangeSmoke_Down_001"},
        {PtNo::GateGlitter, "Prefab/Effect/Effect_Particle_Bouquet_Glitter_001"},
    };
    static_assert(std::size(cases) == GameParticleGenerator::PtNoCount);
    // Each file's root carries a tag of its own, so a copy shows which file it came from.
    for (const Case& c : cases) assets.Write(c.path, effecttest::BurstTemplate(std::string("from ") + c.path));

    GameParticleGenerator::Setup();
    ASSERT_EQ(GameParticleGenerator::GetTemplateCount(), GameParticleGenerator::PtNoCount);
    for (const Case& c : cases) {
        EXPECT_EQ(GameParticleGenerator::GetTemplatePath(c.id), c.path);
        eng::SceneObject* go = GameParticleGenerator::Create(c.id, Vec3(0));
        ASSERT_NE(go, nullptr) << c.path;
        EXPECT_EQ(go->tag(), std::string("from ") + c.path);
    }
}

TEST_F(GameParticleGeneratorTest, CreateBeforeSetupIsAnErrorAndAfterItMakesAControlledEffect) {
    {
        eng::LogCapture log;
        EXPECT_EQ(GameParticleGenerator::Create(PtNo::GetFlower, Vec3(1, 2, 3)), nullptr);
        EXPECT_TRUE(log.contains("Setup")) << "the log line says why";
        EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    }

    GameParticleGenerator::Setup();
    eng::SceneObject* root = world.createObject("Root");
    // The raised root tells world from local placement: if Create took (1, 2, 3) as local, the
    // copy would end at (1, 7, 3).
    root->setPosition({0, 5, 0});
    GameParticleGenerator::SetRoot(root);
    const eng::Quat turn = eng::eulerToQuat({0, 90, 0});
    struct Case {
        std::optional<eng::Quat> rot;
        eng::Quat expected;
    };
    // Without a rotation the copy must have the identity, w = 1; a given rotation must come
    // through unchanged.
    for (const Case& c : {Case{std::nullopt, eng::Quat(1, 0, 0, 0)}, Case{turn, turn}}) {
        eng::SceneObject* go = GameParticleGenerator::Create(PtNo::GetFlower, Vec3(1, 2, 3), c.rot);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), "Particle");
        EXPECT_EQ(go->tag(), effecttest::EffectAssets::Tag(5));
        EXPECT_EQ(go->parent(), root);
        expectNear(go->position(), {1, 2, 3}, 1e-4f, "world position");
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and its absolute value is compared.
        EXPECT_NEAR(std::abs(glm::dot(go->rotation(), c.expected)), 1.f, 1e-5f);
        EXPECT_NE(go->getComponent<GameParticleController>(), nullptr);
    }

    GameParticleGenerator::SetRoot(nullptr);
    eng::SceneObject* loose = GameParticleGenerator::Create(PtNo::Confetti, Vec3(0));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
}

TEST_F(GameParticleGeneratorTest, AMissingTemplateIsLoggedAndLeavesTheOtherIdsInPlace) {
    const auto missing = GameParticleGenerator::ParticleTemplatePaths[std::size_t(PtNo::Petal_Blue)];
    assets.Remove(missing);
    eng::LogCapture log;
    GameParticleGenerator::Setup();
    EXPECT_TRUE(log.contains(std::string(missing)));
    // Setup goes on past a template it can't load: the slot stays, so the count is unchanged and
    // the ids keep their places.
    EXPECT_EQ(GameParticleGenerator::GetTemplateCount(), GameParticleGenerator::PtNoCount);

    log.clear();
    EXPECT_EQ(GameParticleGenerator::Create(PtNo::Petal_Blue, Vec3(0)), nullptr);
    ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.contains(std::string(missing)));

    // The ids after the missing one still reach their own templates.
    for (PtNo id : {PtNo::Petal_Red, PtNo::Petal_Yellow, PtNo::GateGlitter}) {
        eng::SceneObject* go = GameParticleGenerator::Create(id, Vec3(0));
        ASSERT_NE(go, nullptr);
        // Had the empty slot been closed up, the ids after it would reach the next template and
        // show a tag one too high.
        EXPECT_EQ(go->tag(), effecttest::EffectAssets::Tag(int(id)));
    }
    // PtNoCount is the first value past the table and -1 lies below it; both must give null.
    EXPECT_EQ(GameParticleGenerator::Create(PtNo(GameParticleGenerator::PtNoCount), Vec3(0)), nullptr);
    EXPECT_EQ(GameParticleGenerator::Create(PtNo(-1), Vec3(0)), nullptr);
    world.stepFrames(2);
}

// A second Setup in the same world must leave the ids where they were: id 5 still gives a copy
// tagged Effect5.
TEST_F(GameParticleGeneratorTest, SetupAgainKeepsEveryIdOnItsTemplate) {
    GameParticleGenerator::Setup();
    GameParticleGenerator::Setup();
    for (int i = 0; i < GameParticleGenerator::PtNoCount; ++i) {
        eng::SceneObject* go = GameParticleGenerator::Create(PtNo(i), Vec3(0));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->tag(), effecttest::EffectAssets::Tag(i));
    }
}

// Templates go with the world they were loaded in, and the generator has to notice, since its own
// state outlives that world.
TEST_F(GameParticleGeneratorTest, TemplatesOfAFinishedWorldAreNotUsed) {
    effecttest::EffectAssets otherAssets;
    {
        // This world is the newest when Setup runs, so the templates land in it and not in the
        // fixture's world, which is still alive when they are gone.
        eng::World old(otherAssets.Options());
        GameParticleGenerator::Setup();
        ASSERT_NE(GameParticleGenerator::GetTemplate(PtNo::Confetti), nullptr);
    }
    EXPECT_EQ(GameParticleGenerator::GetTemplate(PtNo::Confetti), nullptr);
    eng::LogCapture log;
    EXPECT_EQ(GameParticleGenerator::Create(PtNo::Confetti, Vec3(0)), nullptr);
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
}

class GameParticleControllerTest : public GameParticleGeneratorTest {
protected:
    // GoogleTest calls SetUp after the fixture's members are built, so the folder and the world
    // exist when the templates are loaded.
    void SetUp() override { GameParticleGenerator::Setup(); }
};

// The effect rides along as a child here; its end must take away the effect alone and leave the
// parent.
TEST_F(GameParticleControllerTest, EffectOnAMovingRunnerIsDestroyedOnceStoppedAndTheRunnerStays) {
    eng::SceneObject* runner = world.createObject("Player");
    eng::SceneObject* go = GameParticleGenerator::Create(PtNo::GetFlower, Vec3(0));
    ASSERT_NE(go, nullptr);
    go->setParent(runner, true);
    go->setLocalPosition({0, 1.25f, -0.1f});
    // The raw pointer dangles once the effect is destroyed, so the later checks go through this
    // reference.
    eng::Ref<eng::SceneObject> effect(go);

    world.step();
    auto* particle = go->getComponent<eng::ParticleEffect>();
    ASSERT_NE(particle, nullptr);
    EXPECT_FALSE(particle->isStopped());
    runner->setPosition({0, 0, 3});
    world.step();
    expectNear(effect->position(), {0, 1.25f, 2.9f}, 1e-4f, "moves with the runner");

    // Burst particles live 0.25 s: the effect is gone about 15 frames after it began.
    int frames = world.stepUntil([&] { return !effect; }, 120);
    EXPECT_LT(frames, 120);
    EXPECT_FALSE(effect);
    EXPECT_EQ(world.findActive("Player"), runner);
    EXPECT_EQ(runner->childCount(), 0u);
}

TEST_F(GameParticleControllerTest, EffectMadeOnAnObjectFollowsItUntilItStops) {
    eng::SceneObject* target = world.createObject("Target");
    target->setPosition({1, 0, 0});
    target->setLocalEuler({0, 90, 0});
    eng::SceneObject* go = GameParticleGenerator::Create(PtNo::Smoke2, target);
    ASSERT_NE(go, nullptr);
    eng::Ref<eng::SceneObject> effect(go);
    expectNear(go->position(), {1, 0, 0}, 1e-4f, "starts at the object");
    // The target has no parent, so its local rotation is also its world rotation.
    EXPECT_NEAR(std::abs(glm::dot(go->rotation(), target->localRotation())), 1.f, 1e-5f);
    EXPECT_EQ(go->getComponent<GameParticleController>()->GetObj(), target);

    // Five frames are 0.083 s, well inside the 0.25 s particle life, so the effect must still
    // exist.
    for (int i = 1; i <= 5; ++i) {
        target->setPosition({1, 0, float(i)});
        world.step();
        ASSERT_TRUE(effect);
        expectNear(effect->position(), {1, 0, float(i)}, 1e-4f, "jumps to the object every frame");
    }
    world.stepUntil([&] { return !effect; }, 120);
    EXPECT_FALSE(effect);
    EXPECT_NE(world.findActive("Target"), nullptr);
}

// A waiting effect is stopped just like a finished one, so the two must be told apart, or the
// effect would be destroyed before it ever played.
TEST_F(GameParticleControllerTest, DelayedEffectExistsAtOnceAndPlaysAfterItsWait) {
    eng::SceneObject* go = GameParticleGenerator::Create_SetWait(PtNo::Confetti, Vec3(0, 0, 4), 0.5f);
    ASSERT_NE(go, nullptr);
    eng::Ref<eng::SceneObject> effect(go);
    auto* particle = go->getComponent<eng::ParticleEffect>();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(go->name(), "Particle");
    expectNear(go->position(), {0, 0, 4}, 1e-4f, "placed at once");

    world.stepFrames(29);  // 0.483 s
    ASSERT_TRUE(effect) << "not destroyed while it waits";
    EXPECT_FALSE(particle->isPlaying());
    EXPECT_TRUE(particle->particles().empty());
    // Frame 30 completes the 0.5 s, so the start is due at once; the limit of 3 leaves a little
    // room.
    int frames = world.stepUntil([&] { return !particle->isStopped(); }, 10);
    EXPECT_LE(frames, 3) << "plays right after 0.5 s";
    world.stepUntil([&] { return !effect; }, 120);
    EXPECT_FALSE(effect);
}

TEST_F(GameParticleControllerTest, WaitsForEveryActiveEffectBelowAndAddsOneToABareRoot) {
    // The root's burst ends quickly; a child's particles live a second longer. An inactive
    // child effect never plays and must not keep the effect alive.
    assets.Write(GameParticleGenerator::ParticleTemplatePaths[0], R"({"name": "Nested", "components": [
        {"type": "ParticleEffect", "duration": 0.1, "looping": false, "playOnAwake": false, "startLifetime": 0.1,
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}}],
      "children": [
        {"name": "Long", "components": [{"type": "ParticleEffect", "duration": 0.1, "looping": false,
          "playOnAwake": false, "startLifetime": 1.1, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}}]},
        {"name": "Off", "active": false, "components": [{"type": "ParticleEffect", "playOnAwake": false}]}]})");
    // Has no ParticleEffect at all, so the one found on the copy below must have been added to it.
    assets.Write(GameParticleGenerator::ParticleTemplatePaths[1], R"({"name": "Bare"})");
    // SetUp has already loaded the standard templates; the cache is cleared and Setup run again so
    // that the rewritten files are read.
    world.resources().clearCache();
    GameParticleGenerator::Setup();

    eng::SceneObject* nested = GameParticleGenerator::Create(PtNo::Confetti, Vec3(0));
    eng::SceneObject* bare = GameParticleGenerator::Create(PtNo::Confetti_Loop, Vec3(0));
    ASSERT_TRUE(nested && bare);
    eng::Ref<eng::SceneObject> nestedRef(nested);
    world.step();
    auto* controller = nested->getComponent<GameParticleController>();
    EXPECT_EQ(controller->GetParticles().size(), 2u) << "the root's and the active child's";
    // playOnAwake is off in this template, so the child would not have started by itself.
    EXPECT_FALSE(nested->find("Long")->getComponent<eng::ParticleEffect>()->isStopped()) << "played with the root";
    auto* added = bare->getComponent<eng::ParticleEffect>();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isPlaying());

    // With the step above, 31 frames are 0.52 s: past the root's 0.1 s of emission and 0.1 s of
    // particle life, but short of the child's 1.1 s.
    world.stepFrames(30);  // the root's particles are gone, the child's are not
    ASSERT_TRUE(nestedRef);
    EXPECT_TRUE(nested->getComponent<eng::ParticleEffect>()->isStopped());
    world.stepUntil([&] { return !nestedRef; }, 120);
    EXPECT_FALSE(nestedRef);
}

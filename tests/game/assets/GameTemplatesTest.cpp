// The shipped templates: every path the game loads is there and loads cleanly, and each
// template has the children, tags, colliders, animator states and material properties that
// the game's code looks up by name.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/GameRegistration.h"
#include "game/data/FlowerColors.h"
#include "game/player/GameParticleGenerator.h"

namespace {

class GameTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { Game::SetupWorld(world); }

    // A live copy of the template, so that world placement and child components are real.
    eng::SceneObject& Copy(std::string_view path) {
        const eng::SceneObject* source = world.resources().loadTemplate(path);
        if (!source) throw std::runtime_error("template missing: " + std::string(path));
        return *world.instantiate(*source);
    }

    static eng::SceneObject& Child(const eng::SceneObject& o, std::string_view path) {
        eng::SceneObject* c = o.find(path);
        if (!c) throw std::runtime_error(o.name() + " has no child " + std::string(path));
        return *c;
    }

    static const eng::Collider* Trigger(const eng::SceneObject& o) {
        for (auto* c : o.getComponents<eng::Collider>())
            if (c->isTrigger()) return c;
        return nullptr;
    }

    eng::World world;
};

// Every template path the stage builder, the runner, the goal and the effects load.
const std::vector<std::string> kGamePaths = [] {
    std::vector<std::string> paths = {
        "Prefab/Gimmick/Gimmick_001_Pink", "Prefab/Gimmick/Gimmick_001_Green", "Prefab/Gimmick/Gimmick_002",
        "Prefab/Gimmick/Gimmick_Signboard", "Prefab/Gimmick/Gimmick_004", "Prefab/Gimmick/Prefab_Wall_001",
        "Prefab/Gimmick/Gate_001", "Prefab/Gimmick/Gimmick_Jump_001", "Prefab/Flower/SetFlower_002",
        "Prefab/Flower/SetFlower_001", "Prefab/Goal/Goal_001", "Prefab/Stage/StageOut_001",
        "Prefab/Stage/StageTest_001", "Prefab/Flower/Bouquet_001", "Prefab/Human/Human_Boy_001",
        "Prefab/Gimmick/Gimmick_003", "Prefab/Gimmick/Block_001",
    };
    for (std::string_view p : Game::GameParticleGenerator::ParticleTemplatePaths) paths.emplace_back(p);
    return paths;
}();

TEST_F(GameTemplatesTest, EveryGamePathLoadsAndRunsWithoutComplaint) {
    eng::LogCapture log;
    for (const std::string& path : kGamePaths) {
        SCOPED_TRACE(path);
        ASSERT_NE(world.resources().loadTemplate(path), nullptr);
        Copy(path);
    }
    world.stepFrames(30);  // animators bind their tracks, effects emit, colliders join physics
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty()) << log.texts(eng::LogLevel::Error).front();
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty()) << log.texts(eng::LogLevel::Warning).front();
}

TEST_F(GameTemplatesTest, FloorMaterialsCarryTheBandTexture) {
    eng::LogCapture log;
    for (const char* digit : {"1", "2", "3"}) {
        auto m = eng::Material::loadShared(world.resources(), std::string("Prefab/Stage/Mat_Stage_Change_00") + digit);
        ASSERT_NE(m, nullptr) << digit;
        EXPECT_NE(m->mainTexture, nullptr) << digit;
    }
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
}

TEST_F(GameTemplatesTest, FloorSectionHasItsNamedChildrenWithTheFloorFirst) {
    eng::SceneObject& section = Copy("Prefab/Stage/StageTest_001");
    ASSERT_GE(section.childCount(), 4u);
    EXPECT_EQ(section.child(0)->name(), "Floor1");  // the builder tints the first child's material
    for (const char* name : {"Floor_FrontSide", "ItemRoot", "GimmickRoot"}) EXPECT_NE(section.find(name), nullptr) << name;
    auto* floor = Child(section, "Floor1").getComponent<eng::MeshRenderer>();
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(floor->sharedMaterial(), nullptr);
    EXPECT_NE(floor->sharedMaterial()->mainTexture, nullptr);
    // Stretched to a section's length, its top must stay the running surface at y = 0.
    EXPECT_FLOAT_EQ(Child(section, "Floor1").localPosition().y + Child(section, "Floor1").localScale().y / 2, 0.f);
}

TEST_F(GameTemplatesTest, EachCourseFlowerKindIsPaintedInItsGroupsDisplayColour) {
    // What the runner picks must look like what the gauges and the bouquet then show: kinds 0
    // to 3 are the red, blue, orange and light pink groups of the colour table.
    eng::SceneObject& flower = Copy("Prefab/Flower/SetFlower_001");
    eng::SceneObject& model = Child(flower, "model");
    ASSERT_GE(model.childCount(), 4u);
    for (std::size_t kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        auto* head = model.child(kind)->getComponentInChildren<eng::MeshRenderer>(true);
        ASSERT_NE(head, nullptr);
        ASSERT_NE(head->sharedMaterial(), nullptr);
        const eng::Color shown = head->sharedMaterial()->color();
        const eng::Color group = Game::FlowerColorTable[kind];
        EXPECT_NEAR(shown.r, group.r, 0.02f);
        EXPECT_NEAR(shown.g, group.g, 0.02f);
        EXPECT_NEAR(shown.b, group.b, 0.02f);
    }
}

TEST_F(GameTemplatesTest, FlowerVariantsShowFourDistinctKindMaterialsAndAPickupTrigger) {
    for (const char* path : {"Prefab/Flower/SetFlower_001", "Prefab/Flower/SetFlower_002"}) {
        SCOPED_TRACE(path);
        eng::SceneObject& flower = Copy(path);
        eng::SceneObject& model = Child(flower, "model");
        ASSERT_GE(model.childCount(), 4u);
        std::set<const eng::Material*> materials;
        for (std::size_t i = 0; i < 4; ++i) {
            auto* r = model.child(i)->getComponent<eng::MeshRenderer>();
            ASSERT_NE(r, nullptr) << i;
            ASSERT_NE(r->sharedMaterial(), nullptr) << i;
            materials.insert(r->sharedMaterial().get());
        }
        EXPECT_EQ(materials.size(), 4u);
        // The pickup's collider sits one level below the flower object, tagged "Item".
        const eng::SceneObject* hit = nullptr;
        for (const auto& c : flower.children())
            if (c->tag() == "Item" && Trigger(*c)) hit = c.get();
        EXPECT_NE(hit, nullptr);
        // What it stands in (pot or grass) is one child, which the course hides over a jump hole.
        eng::SceneObject& base = Child(flower, "Base");
        EXPECT_NE(base.getComponentInChildren<eng::MeshRenderer>(true), nullptr);
    }
}

TEST_F(GameTemplatesTest, VariantOneMaterialsAreTheSharedOnesTheBouquetsUse) {
    // The builder takes the four kind materials from variant 1; both variants and the models
    // must share them, or a tint on one would not match the other.
    eng::SceneObject& one = Copy("Prefab/Flower/SetFlower_001");
    eng::SceneObject& two = Copy("Prefab/Flower/SetFlower_002");
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Child(one, "model").child(i)->getComponent<eng::MeshRenderer>()->sharedMaterial(),
                  Child(two, "model").child(i)->getComponent<eng::MeshRenderer>()->sharedMaterial())
            << i;
}

TEST_F(GameTemplatesTest, GateHalvesHoldTheirPresentsInEnumerationOrderAllHidden) {
    eng::SceneObject& gate = Copy("Prefab/Gimmick/Gate_001");
    const std::array<const char*, 4> plus = {"Ring_Diamond", "Ring_Ruby", "Ring_Sapphire", "Box"};
    const std::array<const char*, 7> minus = {"Bee", "Axs", "Bottle", "Chainsaw", "Pumpkin", "Shark", "Scissors"};
    for (const char* half : {"Gate1", "Gate2"}) {
        SCOPED_TRACE(half);
        eng::SceneObject& h = Child(gate, half);
        eng::SceneObject& p = Child(h, "model/Plus");
        eng::SceneObject& m = Child(h, "model/Minus");
        ASSERT_EQ(p.childCount(), plus.size());
        ASSERT_EQ(m.childCount(), minus.size());
        for (std::size_t i = 0; i < plus.size(); ++i) {
            EXPECT_EQ(p.child(i)->name(), plus[i]);
            EXPECT_FALSE(p.child(i)->activeSelf()) << plus[i];
            EXPECT_NE(p.child(i)->getComponentInChildren<eng::MeshRenderer>(true), nullptr) << plus[i];
        }
        for (std::size_t i = 0; i < minus.size(); ++i) {
            EXPECT_EQ(m.child(i)->name(), minus[i]);
            EXPECT_FALSE(m.child(i)->activeSelf()) << minus[i];
            EXPECT_NE(m.child(i)->getComponentInChildren<eng::MeshRenderer>(true), nullptr) << minus[i];
        }
        eng::SceneObject& hit = Child(h, "HitCheck");
        EXPECT_EQ(hit.tag(), "PresentGate");
        EXPECT_NE(Trigger(hit), nullptr);
    }
    // The gate reads the half from the hit check's world x: left half left, right half right.
    EXPECT_LT(Child(gate, "Gate1/HitCheck").position().x, 0.f);
    EXPECT_GT(Child(gate, "Gate2/HitCheck").position().x, 0.f);
    // arch_R is the good half's arch: on the right once the gate turns the arch round.
    Child(gate, "Arch").setLocalEuler({0, 180, 0});
    EXPECT_GT(Child(gate, "Arch/arch_R").position().x, 0.f);
    EXPECT_LT(Child(gate, "Arch/arch_L").position().x, 0.f);
}

TEST_F(GameTemplatesTest, ObstaclesCarryGimmickTriggersWhereTheirBehavioursExpectThem) {
    struct Case {
        const char* path;
        const char* moving;  // the child the gimmick's behaviour moves ("" for none)
        std::size_t movingChildren;
    };
    const Case cases[] = {
        {"Prefab/Gimmick/Gimmick_Signboard", "", 0},   {"Prefab/Gimmick/Gimmick_001_Pink", "", 0},
        {"Prefab/Gimmick/Gimmick_001_Green", "", 0},   {"Prefab/Gimmick/Gimmick_002", "Model", 2},
        {"Prefab/Gimmick/Gimmick_003", "Model", 0},    {"Prefab/Gimmick/Gimmick_004", "parts01", 0},
        {"Prefab/Gimmick/Block_001", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        eng::SceneObject& root = Copy(c.path);
        eng::SceneObject& moving = *c.moving ? Child(root, c.moving) : root;
        EXPECT_GE(moving.childCount(), c.movingChildren);
        // A gimmick trigger on the moving part (or below it), so the hit travels with it.
        bool found = false;
        for (auto* col : moving.getComponentsInChildren<eng::Collider>(true))
            if (col->isTrigger() && col->object().tag() == "Gimmick") found = true;
        EXPECT_TRUE(found);
    }
    // The scissors' animator is on the model (the shuttle changes its speed there).
    EXPECT_NE(Child(Copy("Prefab/Gimmick/Gimmick_003"), "Model").getComponent<eng::Animator>(), nullptr);
}

TEST_F(GameTemplatesTest, BlockPiecesAreKinematicBodiesUntilTheBurst) {
    eng::SceneObject& block = Copy("Prefab/Gimmick/Block_001");
    auto bodies = block.getComponentsInChildren<eng::Rigidbody>(true);
    ASSERT_GE(bodies.size(), 2u);
    for (auto* b : bodies) EXPECT_TRUE(b->isKinematic());
}

TEST_F(GameTemplatesTest, WallIsTaggedAndStretchesAlongZ) {
    eng::SceneObject& wall = Copy("Prefab/Gimmick/Prefab_Wall_001");
    EXPECT_EQ(wall.tag(), "Wall");
    EXPECT_NE(wall.getComponent<eng::Collider>(), nullptr);
    // The builder adds one unit of z scale per wall cell: the template itself must be short.
    EXPECT_LT(wall.localScale().z, 1.f);
}

TEST_F(GameTemplatesTest, JumpSetHasThreeStandsWithJumpTriggersAndTheCrossingState) {
    eng::SceneObject& set = Copy("Prefab/Gimmick/Gimmick_Jump_001");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        eng::SceneObject& stand = Child(set, "JumpSet_" + std::to_string(i));
        EXPECT_EQ(stand.tag(), "Jump");
        EXPECT_NE(Trigger(stand), nullptr);
        EXPECT_EQ(stand.parent(), &set);  // the runner reads the jump distance from the parent
        auto* animator = stand.getComponentInChildren<eng::Animator>(true);
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->hasState("Railroadcrossing"));
    }
    EXPECT_LT(Child(set, "JumpSet_0").position().x, Child(set, "JumpSet_1").position().x);
    EXPECT_LT(Child(set, "JumpSet_1").position().x, Child(set, "JumpSet_2").position().x);
    eng::SceneObject& fall = Child(set, "FallCheck");
    EXPECT_EQ(fall.tag(), "FallCheck");
    EXPECT_NE(Trigger(fall), nullptr);
}

TEST_F(GameTemplatesTest, RunnerHasTheChildrenAndAnimatorTheGameDrives) {
    eng::SceneObject& runner = Copy("Prefab/Human/Human_Boy_001");
    EXPECT_NE(runner.getComponent<eng::Rigidbody>(), nullptr);
    EXPECT_NE(runner.getComponent<eng::Collider>(), nullptr);
    for (const char* face : {"Body/head", "Body/head1", "Body/head2"}) EXPECT_NE(runner.find(face), nullptr) << face;
    EXPECT_TRUE(Child(runner, "Body/head").activeSelf());
    EXPECT_FALSE(Child(runner, "Body/head1").activeSelf());
    EXPECT_NE(runner.find("Bouquet_001/bouquet"), nullptr);
    EXPECT_NE(Trigger(Child(runner, "PlHitCheck")), nullptr);
    EXPECT_NE(Child(runner, "SpotLight_Bad").getComponentInChildren<eng::Light>(true), nullptr);
    bool dummy = false;
    runner.forEachInTree([&](eng::SceneObject& o) { dummy = dummy || o.name() == "DummyBouquet"; });
    EXPECT_TRUE(dummy);

    auto* animator = runner.getComponentInChildren<eng::Animator>(true);
    ASSERT_NE(animator, nullptr);
    const auto& controller = *animator->controller();
    for (const char* b : {"isRun", "isDead", "isDamage", "isJump", "isLand", "isNotice", "isGoalRunStop",
                          "isMuchBouquet", "isPropose"}) {
        int i = controller.findParameter(b);
        ASSERT_GE(i, 0) << b;
        EXPECT_EQ(controller.parameters[std::size_t(i)].type, eng::ParameterType::Bool) << b;
    }
    for (const char* f : {"runSpeed", "moveSpeed"}) {
        int i = controller.findParameter(f);
        ASSERT_GE(i, 0) << f;
        EXPECT_EQ(controller.parameters[std::size_t(i)].type, eng::ParameterType::Float) << f;
    }
    for (const char* s : {"ProposeGreatSuccess", "ProposeSuccess", "ProposeFail"}) EXPECT_TRUE(animator->hasState(s)) << s;
}

TEST_F(GameTemplatesTest, EachRunnerBoolEntersItsStateFromAnyStateAndLeavesItWhenSwitchedOff) {
    // The game switches one bool on at a time (and the one before off in the same call).
    struct Row {
        const char* on;
        const char* state;
        const char* after;  // the state once the bool is off again
    };
    const Row rows[] = {
        {"isRun", "Run", "Idle"},         {"isDead", "Dead", "Idle"},      {"isDamage", "Damage", "Idle"},
        {"isJump", "Jump", "Idle"},       {"isLand", "Land", "Idle"},      {"isNotice", "Notice", "Fall"},
        {"isGoalRunStop", "Walk", "Idle"}, {"isMuchBouquet", "MuchBouquet", "Idle"}, {"isPropose", "Propose", "Idle"},
    };
    eng::SceneObject& runner = Copy("Prefab/Human/Human_Boy_001");
    auto* animator = runner.getComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    world.stepFrames(1);
    EXPECT_EQ(animator->currentState(), "Idle");  // the pre-run pose
    for (const Row& from : rows)
        for (const Row& to : rows) {
            if (&from == &to) continue;
            SCOPED_TRACE(std::string(from.on) + " -> " + to.on);
            animator->setBool(from.on, true);
            world.stepFrames(1);
            ASSERT_EQ(animator->currentState(), from.state);
            animator->setBool(from.on, false);  // ChangeAnim: the old one off, the new one on
            animator->setBool(to.on, true);
            world.stepFrames(1);
            EXPECT_EQ(animator->currentState(), to.state);
            animator->setBool(to.on, false);
            world.stepFrames(1);
            EXPECT_EQ(animator->currentState(), to.after);
        }
}

TEST_F(GameTemplatesTest, RunnerResultStatesPlayedByNameHoldAndRunSpeedDrivesTheRun) {
    eng::SceneObject& runner = Copy("Prefab/Human/Human_Boy_001");
    auto* animator = runner.getComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* f : {"runSpeed", "moveSpeed"}) EXPECT_FLOAT_EQ(animator->getFloat(f), 1.f) << f;
    for (const char* s : {"ProposeGreatSuccess", "ProposeSuccess", "ProposeFail"}) {
        SCOPED_TRACE(s);
        animator->setBool("isPropose", true);
        world.stepFrames(2);
        animator->setBool("isPropose", false);  // the goal switches the proposal off, then plays the result
        animator->play(s);
        world.stepFrames(60 * 5);
        EXPECT_EQ(animator->currentState(), s);
    }
    // Over the edge of a hole the run plays at twice its speed.
    animator->setBool("isRun", true);
    world.stepFrames(1);
    animator->setFloat("runSpeed", 2);
    const float before = animator->stateTime();
    world.stepFrames(6);
    EXPECT_NEAR(animator->stateTime() - before, 2 * 6 / 60.f, 1e-4f);
}

TEST_F(GameTemplatesTest, EveryCharacterStateAnimatesTheSameJointsAndFindsThem) {
    // No blending between states: a state that left a joint out would keep the pose the state
    // before it left there (a leg still kneeling in the run).
    for (const char* path : {"Prefab/Human/Human_Boy_001", "Prefab/Goal/Girl_001"}) {
        SCOPED_TRACE(path);
        eng::SceneObject& character = Copy(path);
        auto* animator = character.getComponentInChildren<eng::Animator>(true);
        ASSERT_NE(animator, nullptr);
        std::set<std::pair<std::string, int>> first;
        eng::LogCapture log;
        for (const auto& state : animator->controller()->states) {
            SCOPED_TRACE(state.name);
            ASSERT_NE(state.clip, nullptr);
            std::set<std::pair<std::string, int>> animated;
            for (const auto& t : state.clip->tracks) animated.insert({t.path, int(t.property)});
            if (first.empty()) first = animated;
            EXPECT_EQ(animated, first);
            animator->play(state.name);
            animator->sample();
        }
        EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty()) << log.texts(eng::LogLevel::Warning).front();
    }
}

TEST_F(GameTemplatesTest, RunnerHandsTheBouquetOverWhereHisRunningFistIs) {
    // The run starts with the bouquet 0.1 lower than in the template and, 0.2 s later, parents it
    // to the hand keeping its world place: it must then sit in the fist, or it floats beside him.
    eng::SceneObject& runner = Copy("Prefab/Human/Human_Boy_001");
    auto* animator = runner.getComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    animator->setBool("isRun", true);
    animator->advance(0.2f);
    ASSERT_EQ(animator->currentState(), "Run");
    const eng::Vec3 hand = Child(runner, "Body/ArmR/Elbow/Hand").position();
    const eng::Vec3 bouquet = Child(runner, "Bouquet_001").position() - eng::Vec3(0, 0.1f, 0);
    const float grip = 0.12f;  // the fist closes round the paper cone this far below its origin
    EXPECT_NEAR(glm::distance(bouquet - eng::Vec3(0, grip, 0), hand), 0.f, 0.03f);
    EXPECT_GT(bouquet.x, 0.25f);  // beside the body (his right), seen from the camera behind him
}

TEST_F(GameTemplatesTest, EveryPresentShowsAtOneReadableSizeAndHeight) {
    eng::SceneObject& gate = Copy("Prefab/Gimmick/Gate_001");
    eng::SceneObject& model = Child(gate, "Gate1/model");
    for (const char* group : {"Plus", "Minus"})
        for (const auto& present : Child(model, group).children()) {
            SCOPED_TRACE(present->name());
            present->setActive(true);
            eng::Bounds box;
            bool any = false;
            for (auto* r : present->getComponentsInChildren<eng::MeshRenderer>()) {
                eng::Bounds b = r->worldBounds();
                box = any ? eng::Bounds::fromMinMax(glm::min(box.min(), b.min()), glm::max(box.max(), b.max())) : b;
                any = true;
            }
            ASSERT_TRUE(any);
            const eng::Vec3 size = box.size();
            const float largest = std::max({size.x, size.y, size.z});
            EXPECT_GT(largest, 0.85f);
            EXPECT_LT(largest, 1.25f);
            EXPECT_GT(std::max(size.x, size.y), 0.6f);  // broad enough seen from the front
            // Held up above the flowers (whose heads reach about 1.2), none of them on the floor.
            EXPECT_NEAR(box.center.y, 1.5f, 0.15f);
            EXPECT_GT(box.min().y, 0.8f);
            present->setActive(false);
        }
}

TEST_F(GameTemplatesTest, BouquetHasOneFlowerSlotAndABandedWrapping) {
    eng::SceneObject& bouquet = Copy("Prefab/Flower/Bouquet_001");
    eng::SceneObject& flowers = Child(bouquet, "Flower");
    ASSERT_EQ(flowers.childCount(), 1u);  // the slot the game copies 26 times
    ASSERT_GE(flowers.child(0)->childCount(), 1u);
    EXPECT_NE(flowers.child(0)->child(0)->getComponent<eng::MeshRenderer>(), nullptr);

    eng::SceneObject& wrap = Child(bouquet, "bouquet");
    auto* r = wrap.getComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sharedMaterial(), nullptr);
    const eng::Material& m = *r->sharedMaterial();
    EXPECT_EQ(m.shader(), "BouquetWrap");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(m.hasProperty("_AddColor" + std::to_string(i))) << i;
        EXPECT_TRUE(m.hasProperty("_NotColorPos" + std::to_string(i))) << i;
    }
    // Both bouquets are shown turned round; then "Left" is the viewer's left.
    bouquet.setLocalEuler({0, 180, 0});
    EXPECT_LT(Child(wrap, "Left").position().x, Child(wrap, "Right").position().x);
}

TEST_F(GameTemplatesTest, GoalHasItsTriggerAndTheGirlWithFacesAndProposalStates) {
    eng::SceneObject& goal = Copy("Prefab/Goal/Goal_001");
    const eng::SceneObject* check = nullptr;
    for (const auto& c : goal.children())
        if (c->tag() == "Goal" && Trigger(*c)) check = c.get();
    ASSERT_NE(check, nullptr);  // one level below the goal object: the runner hands over its parent
    eng::SceneObject& girl = Child(goal, "Girl");
    // The runner walks in and stops 2.1 before her: the trigger must lie further back.
    EXPECT_LT(check->position().z, girl.position().z - 2.1f);
    for (const char* face : {"Body/head", "Body/head1", "Body/head2", "Body/head3"}) EXPECT_NE(girl.find(face), nullptr) << face;
    auto* animator = girl.getComponentInChildren<eng::Animator>(true);
    ASSERT_NE(animator, nullptr);
    for (const char* s : {"Propose", "ProposeGreatSuccess", "ProposeSuccess", "ProposeFail", "Walk"})
        EXPECT_TRUE(animator->hasState(s)) << s;
}

TEST_F(GameTemplatesTest, OneShotEffectsStopByThemselvesAndAurasKeepGoing) {
    // Created effects are destroyed once stopped: a one-shot that never stops would pile up.
    const std::set<std::string> loops = {"Prefab/Effect/Effect_Particle_GateMinus_001",
                                         "Prefab/Effect/Effect_Particle_GatePlus_001",
                                         "Prefab/Effect/Effect_Particle_Bouquet_Glitter_001"};
    std::vector<std::pair<std::string, eng::ParticleEffect*>> effects;
    for (std::string_view path : Game::GameParticleGenerator::ParticleTemplatePaths) {
        auto* e = Copy(path).getComponent<eng::ParticleEffect>();
        ASSERT_NE(e, nullptr) << path;
        effects.emplace_back(std::string(path), e);
    }
    world.stepFrames(3);
    for (auto& [path, e] : effects) EXPECT_FALSE(e->isStopped(true)) << path << " shows nothing";
    world.stepFrames(60 * 12);
    for (auto& [path, e] : effects) EXPECT_EQ(e->isStopped(true), loops.count(path) == 0) << path;
}

TEST_F(GameTemplatesTest, SceneryStripShowsOneUpwardGroundForEitherMirror) {
    // The builder mirrors the left strip with a negative x scale; a mirrored mesh turns
    // inside out, so the strip carries a plane for each sign and exactly one faces up.
    for (float sign : {1.f, -1.f}) {
        eng::SceneObject& strip = Copy("Prefab/Stage/StageOut_001");
        strip.setLocalScale({50 * sign, 1, 100});
        int upright = 0;
        for (auto* r : strip.getComponentsInChildren<eng::MeshRenderer>()) {
            const eng::Mat4& m = r->object().localToWorld();
            if (glm::determinant(glm::mat3(m)) > 0) ++upright;
        }
        EXPECT_EQ(upright, 1) << sign;
    }
}

}  // namespace

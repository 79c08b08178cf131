#pragma once
// A headless world for the runner: the shipped templates (runner, flowers, gimmicks, goal)
// with the twenty effect templates replaced by short bursts tagged with their ids, so that a
// test can tell which effect was created. The game flow operator is registered but never
// runs (its object stays inactive); it is "in play", so its SetGameClear / SetGameOver flags
// show when the runner ends the attempt.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/GameRegistration.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GameParticleGenerator.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/GmPlayerHitTriggerCtrl.h"
#include "game/stage/GmFlowerCtrl.h"
#include "game/stage/GmPresentGateCtrl.h"
#include "tests/game/player/EffectTestAssets.h"

namespace playertest {

using Game::GamePlayerCtrl;
using Action = GamePlayerCtrl::ActionProc;
using Anim = GamePlayerCtrl::AnimationTransitionId;

class PlayerAssets : public effecttest::EffectAssets {
public:
    PlayerAssets() {
        namespace fs = std::filesystem;
        const fs::path shipped = eng::builtAssetsDir();
        const fs::path here = dir();
        for (const char* sub : {"Animations", "Materials", "Textures"}) fs::create_directory_symlink(shipped / sub, here / sub);
        for (const char* sub : {"Flower", "Gimmick", "Goal", "Human", "Mesh", "Stage"})
            fs::create_directory_symlink(shipped / "Prefab" / sub, here / "Prefab" / sub);
    }
};

// Two kinds at target 5 and 5: red dahlia (0) and pink dahlia (1).
inline std::vector<Game::FlowerData> TwoKinds() {
    return {Game::FlowerData(Game::FlowerId::Dahlia_Red, 5, Game::FlowerColor::Red),
            Game::FlowerData(Game::FlowerId::Dahlia_Pink, 5, Game::FlowerColor::Blue)};
}

struct PlayerWorld {
    explicit PlayerWorld(int screenWidth = 1080) : world(assets.Options()) {
        Game::GD_StageList::Release();
        Game::SetupWorld(world);
        eng::Scene& scene = world.createScene("MainGame");
        world.setActiveScene(&scene);
        Game::GameParticleGenerator::Setup(world.resources());
        setRoot = world.createObject("SetRoot");
        eng::SceneObject* flow = world.createObject("AppCanvas");
        flow->setActive(false);
        ope = flow->addComponent<Game::GmOperator>();
        ope->m_IsGame = true;
        Game::MainGameTestStaticInfo::SetOperator(ope);
        world.screen().width = screenWidth;
        world.screen().height = screenWidth * 16 / 9;
    }
    ~PlayerWorld() {
        Game::MainGameTestStaticInfo::SetOperator(nullptr);
        Game::MainGameTestStaticInfo::SetPlayer(nullptr);
    }

    // The shipped runner at (0, 0, -7.5) under "SetRoot", as the stage builder places it,
    // changed by `edit` before its behaviour is attached; one frame later it is created.
    GamePlayerCtrl* MakeRunner(const std::function<void(eng::SceneObject&)>& edit = {}) {
        const eng::SceneObject* tpl = world.resources().loadTemplate("Prefab/Human/Human_Boy_001");
        EXPECT_NE(tpl, nullptr);
        if (!tpl) return nullptr;
        eng::SceneObject* go = world.instantiate(*tpl, eng::Vec3(0, 0, -7.5f), tpl->localRotation(), setRoot);
        go->setName("Player");
        go->setTag("Player");
        if (edit) edit(*go);
        runner = go->addComponent<GamePlayerCtrl>();
        world.step();
        return runner;
    }
    // A runner in Run at `at`, collecting `flowers`.
    GamePlayerCtrl* RunningRunner(const eng::Vec3& at = eng::Vec3(0, 0, 0),
                                  const std::vector<Game::FlowerData>& flowers = TwoKinds()) {
        GamePlayerCtrl* r = MakeRunner();
        if (!r) return nullptr;
        r->object().setPosition(at);
        r->SetFlowerDataList(flowers);
        r->SetStartInfo();
        r->SetStart();
        return r;
    }

    // A shipped flower of kind `kind` at `at`; returns its "Item" collider object.
    eng::SceneObject* Flower(int kind, const eng::Vec3& at) {
        const eng::SceneObject* tpl = world.resources().loadTemplate("Prefab/Flower/SetFlower_001");
        EXPECT_NE(tpl, nullptr);
        eng::SceneObject* flower = world.instantiate(*tpl, at, eng::Quat(1, 0, 0, 0), setRoot);
        Game::GmFlowerCtrl* ctrl = flower->getComponent<Game::GmFlowerCtrl>();
        if (!ctrl) ctrl = flower->addComponent<Game::GmFlowerCtrl>();
        ctrl->SetInfo(kind);
        for (const auto& child : flower->children())
            if (child->compareTag("Item")) return child.get();
        ADD_FAILURE() << "the flower template has no child tagged \"Item\"";
        return nullptr;
    }
    // Picks up `count` flowers of kind `kind` one by one.
    void PickUp(int kind, int count) {
        for (int i = 0; i < count; ++i) runner->SetProcFlower(Flower(kind, eng::Vec3(5, 0, 0)));
    }
    // A present through the good (right) or the bad (left) side of a new right-plus gate.
    void Present(bool plus) {
        const eng::SceneObject* tpl = world.resources().loadTemplate("Prefab/Gimmick/Gate_001");
        ASSERT_NE(tpl, nullptr);
        eng::SceneObject* gate = world.instantiate(*tpl, eng::Vec3(0, 0, -40), eng::Quat(1, 0, 0, 0), setRoot);
        auto* ctrl = gate->getComponent<Game::GmPresentGateCtrl>();
        if (!ctrl) ctrl = gate->addComponent<Game::GmPresentGateCtrl>();
        ctrl->SetInfo(false, true);
        runner->SetProcPresentGate(gate->find(plus ? "Gate2/HitCheck" : "Gate1/HitCheck"));
    }
    // The shipped goal with its girl at z; returns the goal object.
    eng::SceneObject* Goal(float z) {
        const eng::SceneObject* tpl = world.resources().loadTemplate("Prefab/Goal/Goal_001");
        EXPECT_NE(tpl, nullptr);
        eng::SceneObject* goal = world.instantiate(*tpl, eng::Vec3(0, 0, z), eng::Quat(1, 0, 0, 0), setRoot);
        goal->setName("Goal");
        return goal;
    }
    // Steps until the runner holds `total` flowers (at most maxFrames frames).
    bool reachCount(int total, int maxFrames) {
        world.stepUntil([&] { return runner->GetTotalGetFlowerNum() >= total; }, maxFrames);
        return runner->GetTotalGetFlowerNum() >= total;
    }
    // A contacted object tagged `tag` (with a trigger collider) under `parent`.
    eng::SceneObject* Tagged(const std::string& tag, const eng::Vec3& at, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = world.createObject(tag, parent ? parent : setRoot);
        o->setTag(tag);
        o->setPosition(at);
        auto* collider = o->addComponent<eng::BoxCollider>();
        collider->setTrigger(true);
        collider->setSize(eng::Vec3(0.2f, 1, 0.2f));
        return o;
    }

    // Live effects created from template id `ptNo`.
    int Effects(Game::GameParticleGenerator::PtNo ptNo) const {
        const std::string tag = effecttest::EffectAssets::Tag(int(ptNo));
        int n = 0;
        for (eng::Scene* scene : world.scenes())
            for (const auto& root : scene->roots())
                root->forEachInTree([&](eng::SceneObject& o) { n += o.compareTag(tag) && !o.isDestroyQueued(); });
        return n;
    }

    effecttest::GeneratorReset generator;
    PlayerAssets assets;
    eng::LogCapture log;
    mutable eng::World world;
    eng::SceneObject* setRoot = nullptr;
    Game::GmOperator* ope = nullptr;
    GamePlayerCtrl* runner = nullptr;
};

}  // namespace playertest

#pragma once
// The main game with the shipped assets, opened to the title wait, with its HUD operator set
// up on the real "MainGame" HUD objects.
#include <gtest/gtest.h>

#include "app/AppCommon.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/player/GameParticleGenerator.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace hudtest {

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppCommon::DebugIsResultTextOn = false;
        Game::GameParticleGenerator::Setup(g.world.resources());
        g.openMainGameToTitle();
        ASSERT_NE(hud(), nullptr);
    }
    void TearDown() override { AppCommon::DebugIsResultTextOn = false; }

    Game::GmCanvasOpe* hud() const { return Game::MainGameTestStaticInfo::GetCanvasOpe(); }
    void seconds(float s) { g.world.stepFrames(int(s * 60.f + 0.5f)); }

    flowtest::GameWorld g;
};

// Objects below `root` (itself included).
inline int countObjects(eng::SceneObject& root) {
    int n = 0;
    root.forEachInTree([&n](eng::SceneObject&) { ++n; });
    return n;
}

}  // namespace hudtest

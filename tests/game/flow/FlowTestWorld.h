#pragma once
// A headless game world with the shipped assets and the stage list loaded, and helpers that
// drive the main game through its stage cycle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppCommon.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/Services.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTest.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "menu/MenuTitleOverRay.h"

namespace flowtest {

// App-wide switches back to a fresh launch.
inline void resetAppState() {
    AppCommon::m_StageNo = 0;
    AppCommon::DebugIsDebugStage = false;
    AppCommon::m_IsPlayTutorial = false;
}

inline void loadStageList(eng::World& world) {
    Game::GD_StageList::Release();
    if (auto asset = world.resources().load<Game::GDM_StageDataBR>(Game::GD_StageList::DataPath))
        Game::GD_StageList::SetDatas(*asset);
}

struct GameWorld {
    explicit GameWorld(eng::WorldOptions options = {}) : world(std::move(options)) {
        resetAppState();
        Game::SetupWorld(world);
        loadStageList(world);
    }
    ~GameWorld() { Game::GD_StageList::Release(); }

    // Opens "MainGame" and steps until the operator waits on the title overlay.
    void openMainGameToTitle() {
        ASSERT_NE(world.sceneLoader().loadNow("MainGame", eng::LoadMode::Single), nullptr);
        ASSERT_TRUE(reach([this] { return inTitleWait(); }, 120)) << "never reached the title wait";
    }

    // Steps until `done` holds (at most maxFrames frames); whether it does.
    template <class F>
    bool reach(F done, int maxFrames) {
        world.stepUntil(done, maxFrames);
        return done();
    }

    Game::GmOperator* op() const { return Game::MainGameTestStaticInfo::GetOperator(); }
    Game::MainGameTest* script() const { return world.findFirst<Game::MainGameTest>(); }

    eng::Scene* overlay() const { return world.findScene("MenuTitle_OverRay"); }
    int overlayCount() const {
        int n = 0;
        for (eng::Scene* s : world.scenes()) n += s->name() == "MenuTitle_OverRay";
        return n;
    }
    bool overlayShown() const {
        eng::SceneObject* canvas = overlay() ? overlay()->findRoot("AppCanvas") : nullptr;
        return canvas && canvas->activeInHierarchy();
    }
    // The overlay shows, knows the operator, and the in-game HUD is hidden under it.
    bool inTitleWait() const {
        eng::SceneObject* appCanvas = op() ? op()->GetAppCanvasTransform() : nullptr;
        eng::Canvas* hud = appCanvas ? appCanvas->getComponent<eng::Canvas>() : nullptr;
        MenuTitleOverRay* title = Game::MainGameTestStaticInfo::GetTitle();
        return hud && !hud->enabled() && op()->m_IsTitleSceneActive && overlayShown() && title &&
               title->m_Ope == op();
    }
    std::string overlayStageText() const {
        eng::SceneObject* canvas = overlay() ? overlay()->findRoot("AppCanvas") : nullptr;
        eng::SceneObject* text = canvas ? canvas->find("Text_StageNo") : nullptr;
        return text && text->getComponent<eng::Text>() ? text->getComponent<eng::Text>()->text() : "";
    }

    // A tap that begins in the next frame and ends in the one after.
    void tap() {
        world.input().fingerDown(0, {270, 480});
        world.step();
        world.input().fingerUp(0);
        world.step();
    }

    eng::HeadlessAnalytics* analytics() { return eng::headless<eng::HeadlessAnalytics>(world.services().analytics); }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : analytics()->events())
            out.push_back(std::string(eng::toString(e.status)) + " " + e.progression);
        return out;
    }

    mutable eng::World world;
};

}  // namespace flowtest

#pragma once
// The real app booted headless to its title wait, with touches on screen positions and
// clicks by button name.
#include <string>

#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "app/LuTransitionSys.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "menu/MenuTitleOverRay.h"
#include "tests/app/AppTestWorld.h"

namespace menutest {

struct BootedApp : apptest::AppWorld {
    // The title wait of the main game: the overlay shows, and no cover is over it.
    bool inTitleWait() {
        Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
        MenuTitleOverRay* title = Game::MainGameTestStaticInfo::GetTitle();
        eng::SceneObject* canvas = overlayCanvas();
        return op && title && title->m_Ope == op && op->m_IsTitleSceneActive && canvas && canvas->activeInHierarchy() &&
               LuTransitionSys::IsTransitionEnd();
    }
    eng::SceneObject* overlayCanvas() {
        eng::Scene* overlay = world.findScene("MenuTitle_OverRay");
        return overlay ? overlay->findRoot("AppCanvas") : nullptr;
    }
    bool bootToTitleWait() { return Qos::BootApp(world) && reach([this] { return inTitleWait(); }, 600); }

    // A tap at a screen position (pixels, origin bottom-left): down in one frame, up in the next.
    void tapAt(eng::Vec2 at) {
        world.input().fingerDown(0, at);
        world.step();
        world.input().fingerUp(0);
        world.step();
    }
    bool shown(eng::SceneObject* canvas, std::string_view path) {
        eng::SceneObject* go = canvas ? canvas->find(path) : nullptr;
        return go && go->activeInHierarchy();
    }
    void click(eng::SceneObject* canvas, std::string_view name) {
        eng::SceneObject* go = canvas ? AppCommon::GetChildSceneObject(canvas, name) : nullptr;
        ASSERT_TRUE(go && go->getComponent<eng::Button>()) << "no button " << name;
        go->getComponent<eng::Button>()->click();
        world.step();
    }
};

}  // namespace menutest

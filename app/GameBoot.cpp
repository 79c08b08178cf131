#include "app/GameBoot.h"

#include <string>

#include "app/AppCommon.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/GameRegistration.h"
#include "game/data/GD_StageList.h"
#include "game/player/GameParticleGenerator.h"

namespace Qos {

namespace {
constexpr int kStageListFrames = 30;  // the list loads one sheet per frame; the workbook has 31
}

bool BootApp(eng::World& world) {
    Game::SetupWorld(world);
    if (!world.sceneLoader().loadNow(BootSceneName, eng::LoadMode::Single)) {
        eng::log::error("GameBoot: the first scene \"Boot\" could not be opened");
        return false;
    }
    return true;
}

bool BootMainGame(eng::World& world) {
    Game::SetupWorld(world);
    // The boot scene starts the analytics service; this shortcut skips it, so it starts it here.
    if (eng::Analytics* analytics = world.services().analytics.get()) analytics->initialize();
    eng::SceneObject* system = world.createObject("QoSys");
    world.makePersistent(*system);
    // The audio manager, as the real start attaches it: a headless run sounds as the game
    // does, into whatever audio device the world has.
    system->addComponent<QosSimpleAudio>();
    QoSys::m_goQoSys = system;
    system->addComponent<AppCommon>();
    world.stepUntil([] { return !Game::GD_StageList::GetDataLists().empty(); }, kStageListFrames * 2);
    if (Game::GD_StageList::GetDataLists().empty()) {
        eng::log::error("GameBoot: the stage list \"_GameData/StageList_BR\" did not load");
        return false;
    }

    // The title's camera: the main game's scene script finds it as the current main camera
    // and switches it off while the game runs, as it does over the real title.
    eng::Scene& title = world.createScene(std::string(TitleSceneName));
    world.setActiveScene(&title);
    eng::SceneObject* camera = world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<eng::Camera>()->setClearFlags(eng::ClearFlags::SolidColor);
    // The title loads the effect templates; without them no effect could appear in play.
    Game::GameParticleGenerator::Setup(world.resources());

    if (!world.sceneLoader().loadNow("MainGame", eng::LoadMode::Additive)) {
        eng::log::error("GameBoot: the scene \"MainGame\" could not be opened");
        return false;
    }
    if (eng::Scene* game = world.findScene("MainGame")) world.setActiveScene(game);
    return true;
}

}  // namespace Qos

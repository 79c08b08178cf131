#pragma once
// The main game's camera set-up in a bare world: "FrontRoot" with "StageCamera" and
// "StageCamera_StageBG" (each a camera with its controller), the target node
// "StageCameraTarget", and a runner object to follow. The controllers start on the first step.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Easing.h"
#include "game/camera/GameCameraController.h"
#include "game/camera/GameCameraMoveCtrl.h"

namespace cameratest {

using Game::GameCameraController;
using Game::GameCameraMoveCtrl;
using Mode = GameCameraController::CameraMode;

constexpr float Frame = 1.f / 60.f;

struct CameraRig {
    eng::World world;
    eng::SceneObject* front = nullptr;
    eng::SceneObject* stageCamera = nullptr;
    eng::SceneObject* bgCamera = nullptr;
    eng::SceneObject* target = nullptr;
    eng::SceneObject* player = nullptr;
    GameCameraController* stage = nullptr;
    GameCameraController* bg = nullptr;

    explicit CameraRig(int screenWidth = 540, int screenHeight = 960) {
        world.screen().width = screenWidth;
        world.screen().height = screenHeight;
        front = world.createObject("FrontRoot");
        stageCamera = world.createObject("StageCamera", front);
        bgCamera = world.createObject("StageCamera_StageBG", front);
        target = world.createObject("StageCameraTarget", front);
        player = world.createObject("Player");
        stageCamera->addComponent<eng::Camera>();
        bgCamera->addComponent<eng::Camera>();
        stage = stageCamera->addComponent<GameCameraController>();
        bg = bgCamera->addComponent<GameCameraController>();
        for (GameCameraController* c : {stage, bg}) {
            c->SetTarget(target);
            // A running view of our own, with every value distinct from the defaults.
            c->m_Dist = 6;
            c->m_RotX = 20;
            c->m_RotY = -10;
            c->m_AddHeightDist = 1.5f;
            c->m_AddHorizontalDist = 0.25f;
            c->m_AddPosZDist = -0.5f;
        }
    }

    // First frame: both controllers start and place their cameras.
    void start() { world.step(); }
    // The stage camera follows the runner, as the object operator sets it up.
    GameCameraMoveCtrl* follow() {
        stage->SetCameraMove(player, false);
        return stage->GetMoveCtrl();
    }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) world.step();
    }
};

// ease(e, t) at the end of frame n of a tween of `time` seconds started before frame 1.
inline float easedAfter(eng::Easing easing, int frames, float time) {
    return eng::ease(easing, std::min(1.f, float(frames) * Frame / time));
}

}  // namespace cameratest

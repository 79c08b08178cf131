/*
 * Runs the splash as one coroutine from setup through fade in, hold and fade out to the request
 * for the next scene.
 */
#include "menu/SplashScreen.h"

#include <string>

#include "app/QoFade.h"
#include "app/QoSys.h"
#include "engine/core/Log.h"

void SplashScreen::onStart() { startRoutine(Start()); }

eng::Routine SplashScreen::Start() {
    eng::log::info(std::string(MenuName) + " Start");
    Qos::QoSys::QoSysStart();
    Qos::QoSys::SetAppCanvasParent();
    Qos::QoSys::SetDebugBlueBg(false);
    co_await eng::nextFrame();
    QoFade::SetFadeIn(QoFade::DefaultFadeTime);
    // Nothing waits for the fade in, so its time is part of these 1.5 seconds.
    co_await eng::waitSeconds(ShowTime);
    QoFade::SetFadeOut(QoFade::DefaultFadeTime);
    co_await eng::waitUntil([] { return QoFade::IsFadeEnd(); });
    Qos::QoSys::ResetAppCanvasParent();
    // The name must be set before LoadNextScene, which takes no argument.
    Qos::QoSys::SetNextSceneName(NextSceneName);
    Qos::QoSys::LoadNextScene();
}

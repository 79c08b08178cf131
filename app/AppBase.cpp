/*
 * Steps a menu scene through its phases, one switch case a frame. The Start routine arms the
 * machine: until it has waited a frame in PreQoSys and set MenuPhase::Start, onUpdate idles in
 * None. Button handlers and the right mouse button only write m_SelectNo; the Update phase reads
 * it and begins the fade-out.
 */
#include "app/AppBase.h"

#include <string>

#include "app/QoFade.h"
#include "app/QoSys.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

void AppBase::onStart() { startRoutine(Start()); }

eng::Routine AppBase::Start() {
    co_await PreQoSys();
    // Cleared before the phases begin, so a choice made during the wait above is dropped, while
    // one made during the fade-in is kept until Update.
    m_SelectNo = SelectNo::None;
    m_MenuPhase = MenuPhase::Start;
}

eng::Routine AppBase::PreQoSys() {
    Qos::QoSys::EnterMenuScene(MenuName, true);
    co_await eng::nextFrame();
}

void AppBase::PostQoSys() { Qos::QoSys::ResetAppCanvasParent(); }

void AppBase::onUpdate() {
    switch (m_MenuPhase) {
        case MenuPhase::Start: m_MenuPhase = MenuPhase::FadeInSet; break;
        case MenuPhase::FadeInSet:
            QoFade::SetFadeIn(FadeTime);
            m_MenuPhase = MenuPhase::FadeInWait;
            break;
        case MenuPhase::FadeInWait:
            if (QoFade::IsFadeEnd()) {
                eng::log::info("FadeInEnd");
                m_MenuPhase = MenuPhase::Update;
            }
            break;
        case MenuPhase::Update:
            if (world()->input().mouseDown(eng::MouseButton::Right)) m_SelectNo = SelectNo::Return;
            if (m_SelectNo != SelectNo::None) m_MenuPhase = MenuPhase::FadeOutSet;
            break;
        case MenuPhase::FadeOutSet:
            QoFade::SetFadeOut(FadeTime);
            m_MenuPhase = MenuPhase::FadeOutWait;
            break;
        case MenuPhase::FadeOutWait:
            if (QoFade::IsFadeEnd()) {
                eng::log::info("FadeOutEnd");
                m_MenuPhase = MenuPhase::End;
            }
            break;
        case MenuPhase::End:
            PostQoSys();
            Qos::QoSys::LoadPrevScene();
            // None ends the machine, so the scene change is requested once and not again next
            // frame.
            m_MenuPhase = MenuPhase::None;
            break;
        case MenuPhase::None: break;
    }
}

/*
 * Brings the app up in a fixed order and hands over to the first real scene. The Start routine
 * sets up the services and system objects, and its last act is to move m_MenuPhase off None, which
 * lets onUpdate step through the phases to TransitionLoad. Analytics may finish starting later,
 * from a callback that can outlive this object.
 */
#include "app/Boot.h"

#include "app/LuTransitionSys.h"
#include "app/QoSys.h"
#include "engine/scene/SceneObject.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

// SetTransition is given this routine by name, so the string must match the one in TransitionLoad.
void Boot::onCreate() { registerRoutine("ProcTransitionLoad", &Boot::ProcTransitionLoad); }

void Boot::onStart() {
    m_BootLoading = world()->findActive(BootLoadingName);
    startRoutine(Start());
}

eng::Routine Boot::Start() {
    co_await WaitAppTrackingTransparency();
    StartSocialSettings();
    StartAnalyticsSetting();
    Qos::QoSys::QoSysStart();
    // Set last, so the transition cannot begin before QoSysStart has run.
    m_MenuPhase = MenuPhase::Start;
}

eng::Routine Boot::WaitAppTrackingTransparency() { co_await eng::nextFrame(); }

void Boot::onUpdate() {
    // The shared loading screen is uncovered (and its bar starts) once the load has started.
    if (m_BootLoading && !LuTransitionSys::IsTransitionEnd() && LuTransitionSys::IsLoadStart())
        m_BootLoading->setActive(false);
    // One phase per call: the first moves to Update, the second to End, and the third starts the
    // transition.
    switch (m_MenuPhase) {
        case MenuPhase::Start: m_MenuPhase = MenuPhase::Update; break;
        case MenuPhase::Update: m_MenuPhase = MenuPhase::End; break;
        case MenuPhase::End: TransitionLoad(); break;
        case MenuPhase::None: break;
    }
}

void Boot::TransitionLoad() {
    // Back to None first, so the next onUpdate does not start a second transition.
    m_MenuPhase = MenuPhase::None;
    LuTransitionSys::SetQosysLoadNextScene(FirstSceneName, FirstSceneWaitTime);
    LuTransitionSys::SetTransition(CoverTime, this, "ProcTransitionLoad", true);
}

eng::Routine Boot::ProcTransitionLoad() { co_return; }

void Boot::StartSocialSettings() {
    eng::SocialSdk* social = world()->services().social.get();
    if (!social) return;
    if (social->isInitialized()) {
        social->activateApp();
        return;
    }
    // Captures the SDK pointer and not this object, so the callback does not depend on the Boot
    // scene still being open.
    social->initialize([social] {
        social->setAutoLogAppEventsEnabled(true);
        social->setAdvertiserIdCollectionEnabled(true);
        social->activateApp();
    });
}

void Boot::initializeAnalytics() {
    if (eng::Analytics* analytics = world() ? world()->services().analytics.get() : nullptr) analytics->initialize();
}

void Boot::StartAnalyticsSetting() {
    eng::Services& services = world()->services();
    if (!services.analytics) return;
    // Without a platform service this is false, and analytics starts at once with no authorisation
    // request.
    const bool iOS = services.platform && services.platform->kind() == eng::PlatformKind::IOS;
    if (!iOS) {
        services.analytics->initialize();
        return;
    }
    eng::Ref<Boot> self = this;
    eng::Analytics* analytics = services.analytics.get();
    analytics->requestTrackingAuthorization([self, analytics](eng::TrackingAuthorization answer) {
        // The answer may come after this object is gone; analytics is then started through the
        // captured pointer.
        if (!self) {
            analytics->initialize();
            return;
        }
        switch (answer) {
            case eng::TrackingAuthorization::NotDetermined: self->AnalyticsATTListenerNotDetermined(); break;
            case eng::TrackingAuthorization::Restricted: self->AnalyticsATTListenerRestricted(); break;
            case eng::TrackingAuthorization::Denied: self->AnalyticsATTListenerDenied(); break;
            case eng::TrackingAuthorization::Authorized: self->AnalyticsATTListenerAuthorized(); break;
        }
    });
}

void Boot::AnalyticsATTListenerNotDetermined() { initializeAnalytics(); }
void Boot::AnalyticsATTListenerRestricted() { initializeAnalytics(); }
void Boot::AnalyticsATTListenerDenied() { initializeAnalytics(); }
void Boot::AnalyticsATTListenerAuthorized() { initializeAnalytics(); }

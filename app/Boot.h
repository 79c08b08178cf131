#pragma once
// The script of the first scene "Boot": waits a frame, starts the social SDK and the
// analytics service, makes the app's system objects, and two frames later starts the
// covered transition that opens the title "MenuTitle" and uncovers it 1.5 seconds later.
// The scene's own loading screen ("BootLoading") stands over the transition's cover from
// the first frame until the shared loading screen is uncovered beneath it.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

class Boot : public eng::BehaviourOf<Boot> {
public:
    enum class MenuPhase : std::int32_t { None = 0, Start = 1, Update = 2, End = 3 };
    static constexpr std::string_view FirstSceneName = "MenuTitle";
    static constexpr float FirstSceneWaitTime = 1.5f;
    static constexpr float CoverTime = 0.2f;
    static constexpr std::string_view BootLoadingName = "BootLoading";

    MenuPhase m_MenuPhase = MenuPhase::None;

    std::string_view typeName() const override { return "Boot"; }
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void TransitionLoad();
    void StartAnalyticsSetting();
    void StartSocialSettings();
    // The tracking-authorisation answers (iOS); each initialises the analytics service.
    void AnalyticsATTListenerNotDetermined();
    void AnalyticsATTListenerRestricted();
    void AnalyticsATTListenerDenied();
    void AnalyticsATTListenerAuthorized();

    eng::Routine Start();
    eng::Routine WaitAppTrackingTransparency();
    // Run by the transition while the screen is covered; ends at once.
    eng::Routine ProcTransitionLoad();

private:
    void initializeAnalytics();

    eng::Ref<eng::SceneObject> m_BootLoading;
};

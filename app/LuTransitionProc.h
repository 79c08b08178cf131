#pragma once
// The worker of the screen transition, on the cover image "Image_Cover" of the shared UI's
// "TransitionCanvas": covers the screen, optionally shows the loading screen (its sibling
// "Loading"), runs a frame routine of the calling scene script while covered, optionally
// loads the next scene through QoSys and waits, then uncovers. A transition asked for while
// one runs is ignored.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

class LuTransitionProc : public eng::BehaviourOf<LuTransitionProc> {
public:
    enum class FillProcName : std::int32_t { FillProc_Fade = 0 };

    FillProcName m_NowFillProc = FillProcName::FillProc_Fade;
    bool m_IsTransitionEnd = true;
    float m_CoverTime = 0;
    float m_Timer = 0;
    eng::Ref<eng::Image> m_CoverImage;
    eng::Ref<eng::Behaviour> m_IncludeRoutineProc;
    std::string m_UseRoutine;
    bool m_IsQoSysNextScene = false;
    std::string m_QoSysNextSceneName;
    float m_QoSysNextSceneWaitTime = 0;
    eng::Ref<eng::SceneObject> m_Loading;
    bool m_IsLoadEffect = true;
    bool m_IsLoadStart = false;
    std::string m_LoadSceneFillInProcName = "ProcFadeInTs";
    std::string m_LoadSceneFillOutProcName = "ProcFadeOutTs";

    std::string_view typeName() const override { return "LuTransitionProc"; }
    void onCreate() override;
    // Takes its image as the cover (cleared), hides itself, finds the loading screen.
    void onStart() override;

    void SetTransition(float _coverTime, eng::Behaviour* _includeRoutineProc, std::string_view _routineName,
                       bool _isLoadEff);
    void SetQosysLoadNextScene(std::string_view _nextSceneName, float _waitTime);
    bool IsTransitionEnd() const { return m_IsTransitionEnd; }
    bool IsLoadStart() const { return m_IsLoadStart; }
    void ChangeFillProc(FillProcName _name);

    // Cover effects, each a frame routine by name.
    eng::Routine ProcFadeInTs();
    eng::Routine ProcFadeOutTs();
    eng::Routine ProcFillInRadial360Rs();
    eng::Routine ProcFillOutRadial360Rs();
    eng::Routine ProcFillOutVerticalTs();

private:
    void setup();
    void setCover(float factor);
    eng::Routine UpdateProc();
    eng::Routine QoSysLoadNextScene();

    bool m_IsSetUp = false;
};

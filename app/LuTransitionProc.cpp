/*
 * Drives the cover image through a screen transition. SetTransition stores the request, shows the
 * object and starts UpdateProc, which awaits the cover effects by name, then the scene script's
 * routine, then an armed scene load, and finally hides the object. The effects share m_Timer and
 * m_CoverTime, so they must run one after another, as the awaits ensure.
 */
#include "app/LuTransitionProc.h"

#include "app/QoSys.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {
// Routine names (g++ 12 cannot take string literals into co_await expressions).
constexpr std::string_view kFadeIn = "ProcFadeInTs";
constexpr std::string_view kFadeOut = "ProcFadeOutTs";
}  // namespace

// UpdateProc starts its effects by name, so a name stored by ChangeFillProc must also be
// registered here.
void LuTransitionProc::onCreate() {
    registerRoutine(std::string(kFadeIn), &LuTransitionProc::ProcFadeInTs);
    registerRoutine(std::string(kFadeOut), &LuTransitionProc::ProcFadeOutTs);
    registerRoutine("ProcFillInRadial360Rs", &LuTransitionProc::ProcFillInRadial360Rs);
    registerRoutine("ProcFillOutRadial360Rs", &LuTransitionProc::ProcFillOutRadial360Rs);
    registerRoutine("ProcFillOutVerticalTs", &LuTransitionProc::ProcFillOutVerticalTs);
}

// If SetTransition ran first, hiding the object here would end the UpdateProc it has just started.
void LuTransitionProc::onStart() {
    // A transition asked for before this first frame has set itself up already.
    if (!m_IsSetUp) {
        setup();
        object().setActive(false);
    }
}

// Runs from onStart or SetTransition, whichever comes first. The image and the loading screen may
// both be missing, so later uses test them.
void LuTransitionProc::setup() {
    m_IsSetUp = true;
    m_CoverImage = object().getComponent<eng::Image>();
    if (m_CoverImage) m_CoverImage->setFillAmount(0);
    if (eng::SceneObject* parent = object().parent()) m_Loading = parent->find("Loading");
    ChangeFillProc(FillProcName::FillProc_Fade);
}

void LuTransitionProc::ChangeFillProc(FillProcName _name) {
    m_NowFillProc = _name;
    // The fade pair is the only effect the app selects.
    m_LoadSceneFillInProcName = std::string(kFadeIn);
    m_LoadSceneFillOutProcName = std::string(kFadeOut);
}

// Only arms the load. UpdateProc reads the flag after the scene script's routine has finished, so
// a call made inside that routine still affects the running transition.
void LuTransitionProc::SetQosysLoadNextScene(std::string_view _nextSceneName, float _waitTime) {
    m_IsQoSysNextScene = true;
    m_QoSysNextSceneName = std::string(_nextSceneName);
    m_QoSysNextSceneWaitTime = _waitTime;
}

void LuTransitionProc::SetTransition(float _coverTime, eng::Behaviour* _includeRoutineProc,
                                     std::string_view _routineName, bool _isLoadEff) {
    // Tested before any field is written, because a running UpdateProc still reads these fields.
    if (!m_IsTransitionEnd) return;
    if (!m_IsSetUp) setup();
    m_CoverTime = _coverTime;
    m_IncludeRoutineProc = _includeRoutineProc;
    m_UseRoutine = _includeRoutineProc ? std::string(_routineName) : std::string();
    m_IsLoadEffect = _isLoadEff;
    m_Timer = 0;
    if (m_CoverImage) m_CoverImage->setFillAmount(0);
    object().setActive(true);
    m_IsTransitionEnd = false;
    m_IsLoadStart = false;
    startRoutine(UpdateProc());
}

// The fade pair works through the image's colour; the fill effects below work through its fill
// amount.
void LuTransitionProc::setCover(float factor) {
    if (m_CoverImage) m_CoverImage->setColor(eng::Color::white() * factor);
}

// With a script, the loading effect and a loading screen, the order is cover, show loading,
// uncover, run the script, cover, hide loading, uncover. At a cover time of 0.5 that is four
// effects, about 2 seconds, plus the script's own time.
eng::Routine LuTransitionProc::UpdateProc() {
    co_await startRoutine(m_LoadSceneFillInProcName);
    if (m_IncludeRoutineProc) {
        // Also hides a loading screen left active when this transition does not want one, so the
        // end takes the short path.
        if (m_Loading) m_Loading->setActive(m_IsLoadEffect);
        if (m_IsLoadEffect) {
            co_await startRoutine(m_LoadSceneFillOutProcName);
            co_await eng::nextFrame();
        }
        // Set after the loading screen has been uncovered, so the loading bar, which waits for
        // this flag, starts in view. It stays true until the next accepted transition.
        m_IsLoadStart = true;
        // Started on the scene script, which owns it; a script gone by now runs nothing.
        if (m_IncludeRoutineProc) {
            eng::RoutineHandle scripted = m_IncludeRoutineProc->startRoutine(m_UseRoutine);
            co_await scripted;
        }
    }
    if (m_IsQoSysNextScene) co_await QoSysLoadNextScene();
    if (m_Loading && m_Loading->activeSelf()) {
        // The loading screen is in view here, so it is covered again first and disappears behind
        // the cover.
        co_await startRoutine(m_LoadSceneFillInProcName);
        co_await eng::nextFrame();
        m_Loading->setActive(false);
        co_await eng::nextFrame();
        co_await startRoutine(m_LoadSceneFillOutProcName);
    } else {
        co_await startRoutine(m_LoadSceneFillOutProcName);
    }
    // Set before the object is hidden: were it left false, SetTransition would ignore every later
    // request.
    m_IsTransitionEnd = true;
    m_IncludeRoutineProc = nullptr;
    // Last: hiding the cover ends this routine.
    object().setActive(false);
}

// The name is handed over before the load that uses it. The wait is a fixed time from the caller
// and does not look at whether the load has finished. Clearing the flag keeps the next transition
// from loading the scene again.
eng::Routine LuTransitionProc::QoSysLoadNextScene() {
    Qos::QoSys::SetNextSceneName(m_QoSysNextSceneName);
    Qos::QoSys::LoadNextScene();
    co_await eng::waitSeconds(m_QoSysNextSceneWaitTime);
    m_IsQoSysNextScene = false;
}

// --- cover effects: each step adds (or takes) the frame step before it draws ---

eng::Routine LuTransitionProc::ProcFadeInTs() {
    m_Timer = 0;
    for (;;) {
        m_Timer += deltaTime();
        // With a cover time of 0.5 and frames of 0.2, the factors are 0.4, 0.8 and then, as 0.6 is
        // past the end, exactly 1.
        if (m_Timer > m_CoverTime) {
            setCover(1);
            co_return;
        }
        setCover(m_Timer / m_CoverTime);
        co_await eng::nextFrame();
    }
}

eng::Routine LuTransitionProc::ProcFadeOutTs() {
    m_Timer = m_CoverTime;
    for (;;) {
        m_Timer -= deltaTime();
        if (m_Timer < 0) {
            setCover(0);
            co_return;
        }
        // With a cover time of 0 and a frame step of 0 the timer is 0, not below it, so this line
        // is reached and must not divide.
        setCover(m_CoverTime > 0 ? m_Timer / m_CoverTime : 0.f);
        co_await eng::nextFrame();
    }
}

// The fill amount only shows on an image of type Filled, so the type and direction are set before
// the loop.
eng::Routine LuTransitionProc::ProcFillInRadial360Rs() {
    if (m_CoverImage) {
        m_CoverImage->setType(eng::Image::Type::Filled);
        m_CoverImage->setFillMethod(eng::FillMethod::Radial360);
        m_CoverImage->setFillOrigin(eng::FillOrigin::Top);
        m_CoverImage->setFillClockwise(true);
        m_CoverImage->setFillAmount(0);
    }
    m_Timer = 0;
    for (;;) {
        m_Timer += deltaTime();
        if (m_Timer > m_CoverTime) {
            if (m_CoverImage) m_CoverImage->setFillAmount(1);
            co_return;
        }
        if (m_CoverImage) m_CoverImage->setFillAmount(m_Timer / m_CoverTime);
        co_await eng::nextFrame();
    }
}

// The direction is the opposite of the fill in, so as the amount shrinks the opening also sweeps
// clockwise from the top.
eng::Routine LuTransitionProc::ProcFillOutRadial360Rs() {
    if (m_CoverImage) {
        m_CoverImage->setType(eng::Image::Type::Filled);
        m_CoverImage->setFillMethod(eng::FillMethod::Radial360);
        m_CoverImage->setFillOrigin(eng::FillOrigin::Top);
        m_CoverImage->setFillClockwise(false);
        m_CoverImage->setFillAmount(1);
    }
    m_Timer = m_CoverTime;
    for (;;) {
        m_Timer -= deltaTime();
        if (m_Timer < 0) {
            if (m_CoverImage) m_CoverImage->setFillAmount(0);
            co_return;
        }
        if (m_CoverImage) m_CoverImage->setFillAmount(m_CoverTime > 0 ? m_Timer / m_CoverTime : 0.f);
        co_await eng::nextFrame();
    }
}

// Filled from the bottom, the shrinking cover loses its upper edge first, so the screen clears
// from the top down.
eng::Routine LuTransitionProc::ProcFillOutVerticalTs() {
    if (m_CoverImage) {
        m_CoverImage->setType(eng::Image::Type::Filled);
        m_CoverImage->setFillMethod(eng::FillMethod::Vertical);
        m_CoverImage->setFillOrigin(eng::FillOrigin::Bottom);
        m_CoverImage->setFillAmount(1);
    }
    m_Timer = m_CoverTime;
    for (;;) {
        m_Timer -= deltaTime();
        if (m_Timer < 0) {
            if (m_CoverImage) m_CoverImage->setFillAmount(0);
            co_return;
        }
        if (m_CoverImage) m_CoverImage->setFillAmount(m_CoverTime > 0 ? m_Timer / m_CoverTime : 0.f);
        co_await eng::nextFrame();
    }
}

/*
 * Fades an image by counting down a remaining time in an endless routine. SetFadeIn and SetFadeOut
 * set the state and the starting alpha; UpdateProc moves the alpha and returns the state to 0 at
 * the end.
 */
#include "app/QoFadeScript.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

void QoFadeScript::onStart() { startRoutine(UpdateProc()); }

void QoFadeScript::SetFadeIn(float _fadeTime) {
    m_FadeState = 1;
    m_FadeTime = m_FadeTotalTime = _fadeTime;
    SetFadeAlpha(1);
}

void QoFadeScript::SetFadeOut(float _fadeTime) {
    m_FadeState = 2;
    m_FadeTime = m_FadeTotalTime = _fadeTime;
    SetFadeAlpha(0);
}

void QoFadeScript::SetFadeAlpha(float _alpha) {
    auto* image = object().getComponent<eng::RawImage>();
    if (!image) return;
    image->setAlpha(_alpha);
    // A fully clear image is disabled, so it is not drawn.
    image->setEnabled(_alpha > 0);
}

float QoFadeScript::GetFadeAlpha() const {
    auto* image = object().getComponent<eng::RawImage>();
    return image ? image->color().a : 0.f;
}

eng::Routine QoFadeScript::UpdateProc() {
    for (;;) {
        if (m_FadeState != 0) {
            m_FadeTime = std::max(m_FadeTime - time().fixedDeltaTime, 0.f);
            // Fading in over 0.5 with a step of 0.1 leaves 0.4, so t is 0.2 and alpha 0.8. A total
            // of 0 finishes in one step.
            const float t = m_FadeTotalTime > 0 ? 1 - m_FadeTime / m_FadeTotalTime : 1.f;
            const float from = m_FadeState == 1 ? 1.f : 0.f;
            const float to = m_FadeState == 1 ? 0.f : 1.f;
            SetFadeAlpha(from + (to - from) * t);
            if (m_FadeTime <= 0) m_FadeState = 0;
        }
        co_await eng::nextFrame();
    }
}

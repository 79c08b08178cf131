#pragma once
// The worker of the screen fade, on the full-screen black raw image "FadeScreenBlack" of
// the shared UI: fades from black to clear (in) or clear to black (out). It advances by the
// physics time step every frame, so a fade lasts as many frames as its time holds physics
// steps, whatever the frame rate.
#include <cstdint>

#include "engine/scene/Behaviour.h"

class QoFadeScript : public eng::BehaviourOf<QoFadeScript> {
public:
    static constexpr float DefaultFadeTime = 0.5f;

    std::int32_t m_FadeState = 0;  // 0 idle, 1 fading in, 2 fading out
    float m_FadeTime = 0;          // seconds left
    float m_FadeTotalTime = 0;

    std::string_view typeName() const override { return "QoFadeScript"; }
    void onStart() override;

    // Times must be greater than 0.
    void SetFadeIn(float _fadeTime);
    void SetFadeOut(float _fadeTime);
    bool IsFadeEnd() const { return m_FadeState == 0; }
    // Keeps the colour, sets the alpha; the image draws only while the alpha is above 0.
    void SetFadeAlpha(float _alpha);
    float GetFadeAlpha() const;

    eng::Routine UpdateProc();
};

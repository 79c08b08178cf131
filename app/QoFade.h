#pragma once
// Screen fades over the shared UI's black image (its worker is QoFadeScript). Without the
// shared UI (a world without the app's system objects) there is nothing to fade and a fade
// is over at once.
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class QoFadeScript;

class QoFade : public eng::BehaviourOf<QoFade> {
public:
    static constexpr std::string_view DefaltFadeBgName = "FadeScreenBlack";
    static constexpr float DefaultFadeTime = 0.5f;
    static eng::Ref<QoFadeScript> m_FadeScript;

    std::string_view typeName() const override { return "QoFade"; }
    // Finds the worker on the shared UI's "FadeCanvas/FadeScreenBlack".
    void onStart() override;

    static void SetFadeIn(float _fadeTime);
    static void SetFadeOut(float _fadeTime);
    static bool IsFadeEnd();

private:
    static QoFadeScript* script();
    static void SetFadeAlpha(float _alpha);
};

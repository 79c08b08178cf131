#pragma once
// The fade phases the debug screens share: fade in, wait for a choice, fade out, end. Each
// screen keeps its own phase field; this steps it once a frame.
#include <functional>

#include "app/QoFade.h"
#include "engine/core/Log.h"

namespace menu {

// `Phase` has None, Start, FadeInSet, FadeInWait, Update, FadeOutSet, FadeOutWait, End.
template <class Phase>
void StepFadePhases(Phase& phase, float fadeTime, bool chosen, const std::function<void()>& onEnd) {
    switch (phase) {
        case Phase::Start: phase = Phase::FadeInSet; break;
        case Phase::FadeInSet:
            QoFade::SetFadeIn(fadeTime);
            phase = Phase::FadeInWait;
            break;
        case Phase::FadeInWait:
            if (QoFade::IsFadeEnd()) {
                eng::log::info("FadeInEnd");
                phase = Phase::Update;
            }
            break;
        case Phase::Update:
            if (chosen) phase = Phase::FadeOutSet;
            break;
        case Phase::FadeOutSet:
            QoFade::SetFadeOut(fadeTime);
            phase = Phase::FadeOutWait;
            break;
        case Phase::FadeOutWait:
            if (QoFade::IsFadeEnd()) {
                eng::log::info("FadeOutEnd");
                phase = Phase::End;
            }
            break;
        case Phase::End:
            phase = Phase::None;
            onEnd();
            break;
        default: break;
    }
}

}  // namespace menu

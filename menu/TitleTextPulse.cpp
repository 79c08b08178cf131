/*
 * Turns elapsed time into a cosine pulse and applies it to scale and alpha.
 */
#include "menu/TitleTextPulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

void TitleTextPulse::readJson(const nlohmann::json& fields) {
    eng::readField(fields, "period", period);
    eng::readField(fields, "scale", scale);
    eng::readField(fields, "minAlpha", minAlpha);
}

float TitleTextPulse::Phase(float t, float period) {
    if (period <= 0) return 0;
    // With a period of 1.2, t = 0.3 gives 0.5 and t = 0.6 gives 1.
    return 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t / period);
}

void TitleTextPulse::onUpdate() {
    // Wrapping keeps the time small; the fallback of 1 avoids fmod by zero.
    m_Time = std::fmod(m_Time + time().deltaTime, period > 0 ? period : 1.f);
    const float p = Phase(m_Time, period);
    const float s = 1 + scale * p;
    object().setLocalScale({s, s, 1});
    // At p = 0 alpha is minAlpha, at p = 1 it is 1.
    if (auto* graphic = object().getComponent<eng::Graphic>()) graphic->setAlpha(1 - (1 - minAlpha) * (1 - p));
}

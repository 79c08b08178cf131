/*
 * Moves a slider and a percentage text to a new target over a given time, one step per frame in a
 * routine. SetInfo has to run first to find the child components; a missing slider or text is
 * skipped. Successive counts share m_ShownValue, which ProcReset sets back to zero.
 */
#include "game/hud/GmGoalHeartGaugeCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/GameRainbowCtrl.h"

namespace Game {

void GmGoalHeartGaugeCtrl::SetInfo() {
    m_Slider = object().getComponentInChildren<eng::Slider>(true);
    if (m_Slider) m_Slider->setValue(0);
    m_Text = object().getComponentInChildren<eng::Text>(true);
    if (auto* raw = object().getComponentInChildren<eng::RawImage>(true)) {
        m_RainbowCtrl = raw->object().getComponent<GameRainbowCtrl>();
        if (!m_RainbowCtrl) m_RainbowCtrl = raw->object().addComponent<GameRainbowCtrl>();
        raw->object().setActive(false);
    }
    m_RainbowRectCtrl = object().getComponent<GameRainbowRectCtrl>();
    if (!m_RainbowRectCtrl) m_RainbowRectCtrl = object().addComponent<GameRainbowRectCtrl>();
}

void GmGoalHeartGaugeCtrl::ProcReset() {
    // Stopped first, since a count still running would write its text and value again after the
    // reset.
    stopAllRoutines();
    if (m_RainbowCtrl) m_RainbowCtrl->object().setActive(false);
    if (m_Text) {
        m_Text->setText("");
        m_Text->object().setActive(false);
    }
    if (m_Slider) m_Slider->setValue(0);
    m_ShownValue = 0;
}

void GmGoalHeartGaugeCtrl::SetUpProc(int targetNum, float procTime, float ratio, bool isLast) {
    // A count still running gives way: the new one goes on from what it showed.
    stopAllRoutines();
    if (m_Text) {
        m_Text->setText("");
        m_Text->object().setActive(true);
    }
    startRoutine(ProcHeartPersentText(targetNum, procTime, ratio, isLast));
}

std::string GmGoalHeartGaugeCtrl::PercentText(float value) {
    // Round half away from zero; "-0" never shows.
    const long n = std::lround(value);
    // 72.5 gives "73%", and -0.4 gives "0%".
    return std::to_string(n) + "%";
}

eng::Routine GmGoalHeartGaugeCtrl::ProcHeartPersentText(int targetNum, float procTime, float ratio, bool isLast) {
    const float from = m_ShownValue;
    float t = 0;
    for (;;) {
        // A procTime of zero or less makes k 1 at once, so the first pass finishes without
        // dividing by zero.
        t = procTime > 0 ? std::min(t + deltaTime(), procTime) : procTime;
        const float k = procTime > 0 ? t / procTime : 1;
        if (eng::Slider* slider = m_Slider.get()) {
            const float v = slider->value();
            // Starts from the slider's current value, so the steps compound and the bar runs ahead
            // of the linear text: from 0 to 0.8, k = 0.25 then 0.5 gives 0.2 then 0.5.
            slider->setValue(v + (ratio - v) * k);
        }
        m_ShownValue = k >= 1 ? float(targetNum) : from + (float(targetNum) - from) * k;
        if (m_Text) m_Text->setText(PercentText(m_ShownValue));
        if (t >= procTime) {
            // Exactly 100 shows no rainbow.
            if (isLast && targetNum > 100 && m_RainbowCtrl) {
                m_RainbowCtrl->object().setActive(true);
                m_RainbowCtrl->SetInfo(m_RainbowRectCtrl.get());
            }
            co_return;
        }
        co_await eng::nextFrame();
    }
}

}  // namespace Game

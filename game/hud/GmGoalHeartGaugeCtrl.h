#pragma once
// The goal's heart gauge (on "HeartGauge"): a bar and a percentage text that count to each
// new heart score, and a rainbow shimmer when the final score is above 100. Each new score is
// counted on from the value shown before (after a reset, from 0), so that a present's points
// add to the flowers' score on screen instead of starting the count again.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace Game {

class GameRainbowCtrl;
class GameRainbowRectCtrl;

class GmGoalHeartGaugeCtrl : public eng::BehaviourOf<GmGoalHeartGaugeCtrl> {
public:
    std::string_view typeName() const override { return "GmGoalHeartGaugeCtrl"; }

    void SetInfo();
    void ProcReset();
    void SetUpProc(int targetNum, float procTime, float ratio, bool isLast);

    // The text for a count: the whole number nearest to it, then "%".
    static std::string PercentText(float value);

    eng::Routine ProcHeartPersentText(int targetNum, float procTime, float ratio, bool isLast);

    // The count the text shows now (0 after a reset).
    float GetShownValue() const { return m_ShownValue; }

    eng::Ref<eng::Slider> m_Slider;
    eng::Ref<eng::Text> m_Text;
    eng::Ref<GameRainbowCtrl> m_RainbowCtrl;
    eng::Ref<GameRainbowRectCtrl> m_RainbowRectCtrl;

private:
    float m_ShownValue = 0;
};

}  // namespace Game

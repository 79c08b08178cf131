#pragma once
// The grade display (on "BGCameraCanvas", showing its child "Grade"): a number that counts
// up with a grade word from GOOD to PERFECT whose colour changes at fixed counts; PERFECT
// shows the rainbow instead of a colour.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace Game {

class GameRainbowCtrl;
class GameRainbowRectCtrl;

class GameUIGradeCtrl : public eng::BehaviourOf<GameUIGradeCtrl> {
public:
    enum class GradeNo : std::int32_t { GOOD = 0, GREAT = 1, MARVELOUS = 2, EXCELLENT = 3, AWESOME = 4, PERFECT = 5 };
    static constexpr float StartWait = 1.5f;
    static constexpr float StepTime = 0.15f;

    std::string_view typeName() const override { return "GameUIGradeCtrl"; }

    void SetInfo();
    void ProcReset();
    void SetProcStart(int num);
    void SetProcGradeText();

    static std::string_view GradeName(GradeNo grade);
    // The grade a count ends on.
    static GradeNo GradeFor(int count);
    int GetGradeIdx() const { return m_GradeIdx; }

    eng::Routine ProcStart(int num);
    eng::Routine ProcGradeText();

    std::array<std::int32_t, 6> GradeCheckNums{10, 15, 20, 30, 40, 9999};
    std::array<eng::Color, 5> TextColors{eng::Color::fromBytes(55, 166, 224), eng::Color::fromBytes(159, 227, 55),
                                         eng::Color::fromBytes(252, 223, 31), eng::Color::fromBytes(233, 165, 66),
                                         eng::Color::fromBytes(241, 81, 81)};
    eng::Ref<eng::SceneObject> m_GradeGroup;
    eng::Ref<eng::Text> m_NumText, m_NumShasowText;
    eng::Ref<GameRainbowCtrl> m_NumRainbowCtrl;
    eng::Ref<eng::Text> m_GradeText, m_GradeShasowText;
    eng::Ref<GameRainbowCtrl> m_GradeRainbowCtrl;
    eng::Ref<GameRainbowRectCtrl> m_RectCtrl;
    std::int32_t m_GradeIdx = 0;

private:
    void setColor(int idx);
};

}  // namespace Game

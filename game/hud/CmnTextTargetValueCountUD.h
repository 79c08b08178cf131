#pragma once
// A text that counts a number towards a target, speeding up the longer it runs: nothing
// for the first 1.5 s, then one step per frame, two after 3 s, and so on. At the end it
// shows the target and removes itself.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Text;
}

namespace Game {

class CmnTextTargetValueCountUD : public eng::BehaviourOf<CmnTextTargetValueCountUD> {
public:
    static constexpr float SpeedUpTime = 1.5f;

    std::string_view typeName() const override { return "CmnTextTargetValueCountUD"; }
    void onUpdate() override;

    void SetTextCountUpDown(float _startNum, float _addNum, float _endNum, std::string _frontAddText = "",
                            std::string _backAddText = "");

    // A number as the text shows it: whole numbers without a fraction, others with theirs.
    static std::string NumberText(float value);

    bool m_IsUpdate = false;
    eng::Ref<eng::Text> m_Text;
    float m_Time = 0;
    float m_StartNum = 0, m_OneAddNum = 0, m_EndNum = 0;
    std::string m_FrontAddText, m_BackAddText;
    float m_AddNum = 0;

private:
    bool m_IsArmed = false;
    void show(float value);
};

}  // namespace Game

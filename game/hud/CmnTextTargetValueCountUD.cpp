/*
 * Counts a displayed number from a start to an end value. SetTextCountUpDown stores the range and
 * arms the counter; each onUpdate adds a step that grows with the elapsed time, until the end
 * value is reached or passed. One update later the component removes itself.
 */
#include "game/hud/CmnTextTargetValueCountUD.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace Game {

std::string CmnTextTargetValueCountUD::NumberText(float value) {
    char buf[32];
    // 12 gives "12" and 2.5 gives "2.5". From 1e9 upwards whole numbers also take the %g form,
    // such as "1e+09".
    if (value == std::trunc(value) && std::fabs(value) < 1e9f)
        std::snprintf(buf, sizeof buf, "%.0f", double(value));
    else
        std::snprintf(buf, sizeof buf, "%g", double(value));
    return buf;
}

void CmnTextTargetValueCountUD::SetTextCountUpDown(float _startNum, float _addNum, float _endNum,
                                                   std::string _frontAddText, std::string _backAddText) {
    m_Text = object().getComponent<eng::Text>();
    // The sign of _addNum must point from the start to the end value; otherwise the end test is
    // never met and the count goes on.
    m_StartNum = _startNum;
    m_OneAddNum = _addNum;
    m_EndNum = _endNum;
    m_FrontAddText = std::move(_frontAddText);
    m_BackAddText = std::move(_backAddText);
    show(m_StartNum);
    m_AddNum = 0;
    m_Time = 0;
    m_IsUpdate = true;
    m_IsArmed = true;
}

void CmnTextTargetValueCountUD::show(float value) {
    if (m_Text) m_Text->setText(m_FrontAddText + NumberText(value) + m_BackAddText);
}

void CmnTextTargetValueCountUD::onUpdate() {
    if (!m_IsArmed) return;
    if (!m_IsUpdate) {
        show(m_EndNum);
        // Disarmed so that a further update before the removal does nothing.
        m_IsArmed = false;
        world()->destroy(this);
        return;
    }
    m_Time += deltaTime();
    m_AddNum += std::trunc(m_Time / SpeedUpTime) * m_OneAddNum;
    float value = m_StartNum + m_AddNum;
    const bool up = m_StartNum < m_EndNum, down = m_StartNum > m_EndNum;
    // Clamps the overshoot: from 0 to 10 in steps of 3 the text shows 3, 6, 9 and then 10, not 12.
    // Equal start and end values finish on the first update.
    if ((up && value >= m_EndNum) || (down && value <= m_EndNum) || (!up && !down)) {
        value = m_EndNum;
        m_IsUpdate = false;
    }
    show(value);
}

}  // namespace Game

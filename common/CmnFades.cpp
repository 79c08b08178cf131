/*
 * Runs an alpha fade as a small state machine shared by three components, which supply only the
 * graphic lookup, the alpha write and the direction. SetTextFadeOut arms it; onUpdate steps the
 * alpha while m_IsUpdate is set, then spends one more frame on the end value and the removal.
 * Until it is armed, onUpdate does nothing.
 */
#include "common/CmnFades.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

void CmnFadeBase::SetTextFadeOut(float _time, float _startNum, float _endNum, bool _isGODestroy) {
    // The graphic must be found first, as setAlpha skips a missing one.
    find();
    setAlpha(_startNum);
    m_EndTime = _time;
    m_StartNum = _startNum;
    m_EndNum = _endNum;
    m_IsGODestroy = _isGODestroy;
    m_Time = 0;
    m_IsUpdate = true;
    m_IsArmed = true;
}

void CmnFadeBase::onUpdate() {
    if (!m_IsArmed) return;
    if (m_IsUpdate) {
        m_Time += deltaTime();
        if (m_Time > m_EndTime) m_IsUpdate = false;
        // The end value plays no part in the slope: rising from 0 with a time of 2 s, the alpha is
        // 0.25 after 0.5 s. A time of zero or less takes the full step at once instead of dividing
        // by it.
        setAlpha(m_StartNum + direction() * (m_EndTime > 0 ? m_Time / m_EndTime : 1));
        return;
    }
    setAlpha(m_EndNum);
    // Disarmed before the destroy call, so onDestroy doesn't write the alpha again.
    m_IsArmed = false;
    if (m_IsGODestroy)
        world()->destroy(owner());
    else
        world()->destroy(this);
}

void CmnFadeBase::onDestroy() {
    if (m_IsArmed && m_IsUpdate && settleOnDestroy()) setAlpha(m_EndNum);
}

void CmnOneImageFadeInOut::find() { m_Image = object().getComponent<eng::Image>(); }
void CmnOneImageFadeInOut::setAlpha(float alpha) {
    if (m_Image) m_Image->setAlpha(alpha);
}

void CmnTextFadeInOut::find() { m_Text = object().getComponent<eng::Text>(); }
void CmnTextFadeInOut::setAlpha(float alpha) {
    if (m_Text) m_Text->setAlpha(alpha);
}

void CmnTextFadeInOutTextAndShadow::find() {
    m_Text = object().getComponent<eng::Text>();
    m_Shadow = object().getComponent<eng::Shadow>();
}
void CmnTextFadeInOutTextAndShadow::setAlpha(float alpha) {
    if (m_Text) m_Text->setAlpha(alpha);
    if (eng::Shadow* shadow = m_Shadow.get()) {
        eng::Color c = shadow->effectColor();
        c.a = alpha;
        shadow->setEffectColor(c);
    }
}

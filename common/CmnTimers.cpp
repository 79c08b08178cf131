/*
 * Counts frame time up to an end time, then acts once on an object. Each setter restarts the
 * count; m_IsUpdate going false marks the time as run out.
 */
#include "common/CmnTimers.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void CmnDestroyTimer::SetDestroyTime(float _time) {
    m_IsUpdate = true;
    m_Time = 0;
    m_EndTime = _time;
}

void CmnDestroyTimer::onUpdate() {
    // SetDestroyTime must come before the first update: with m_IsUpdate still false, the owner is
    // destroyed straight away.
    if (m_IsUpdate) {
        m_Time += deltaTime();
        if (m_Time > m_EndTime) m_IsUpdate = false;
        return;
    }
    if (!object().isDestroyQueued()) world()->destroy(owner());
}

void CmnTimertoActive::SetActiveTime(float _time, eng::SceneObject* _activeObj, bool _isActive) {
    m_EndTime = _time;
    m_ActiveObject = _activeObj;
    m_IsSetActive = _isActive;
    if (_activeObj) _activeObj->setActive(!_isActive);
    m_Time = 0;
    m_IsUpdate = true;
    m_IsArmed = true;
}

void CmnTimertoActive::onUpdate() {
    // m_IsArmed tells a timer never started from one that has run out.
    if (!m_IsArmed) return;
    if (m_IsUpdate) {
        m_Time += deltaTime();
        if (m_Time > m_EndTime) m_IsUpdate = false;
        return;
    }
    if (m_ActiveObject) m_ActiveObject->setActive(m_IsSetActive);
    m_IsArmed = false;
    world()->destroy(this);
}

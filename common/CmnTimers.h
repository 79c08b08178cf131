#pragma once
// Timed helpers: CmnDestroyTimer destroys its object after a time; CmnTimertoActive sets
// another object's active state after a time (the opposite state meanwhile). Elapsed time is
// compared strictly: a timer stops in the frame its time first exceeds the end time, and acts
// in the frame after.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class SceneObject;
}

class CmnDestroyTimer : public eng::BehaviourOf<CmnDestroyTimer> {
public:
    std::string_view typeName() const override { return "CmnDestroyTimer"; }
    void onUpdate() override;
    void SetDestroyTime(float _time);

    bool m_IsUpdate = false;
    float m_Time = 0;
    float m_EndTime = 0;
};

class CmnTimertoActive : public eng::BehaviourOf<CmnTimertoActive> {
public:
    std::string_view typeName() const override { return "CmnTimertoActive"; }
    void onUpdate() override;
    void SetActiveTime(float _time, eng::SceneObject* _activeObj, bool _isActive);

    eng::Ref<eng::SceneObject> m_ActiveObject;
    bool m_IsUpdate = false;
    float m_Time = 0;
    float m_EndTime = 0;
    bool m_IsSetActive = false;

private:
    bool m_IsArmed = false;
};

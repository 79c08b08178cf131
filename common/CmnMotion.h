#pragma once
// Small motion helpers: a delayed scale animation (CmnScaleAdd), a vertical cosine bob
// (CmnSetCosCarve), a constant spin (CmnTestEndlessRot), a ground-facing billboard
// (CmnBillborad) and a follower that copies a parent's position but not its rotation
// (CmnTestTransformFreeze).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class SceneObject;
}

class CmnScaleAdd : public eng::BehaviourOf<CmnScaleAdd> {
public:
    enum class Proc : std::int32_t { None = 0, DelayTime = 1, ScaleAdd = 2, End = 3 };
    std::string_view typeName() const override { return "CmnScaleAdd"; }
    void onUpdate() override;
    void SetScaleAdd(float _time, const eng::Vec3& _endScale, float _delayTime, float _startScale);
    eng::Vec3 GetEndScale() const { return m_EndScale; }

    Proc m_Proc = Proc::None;
    float m_Time = 0, m_DelayTime = 0, m_EndTime = 0;
    eng::Vec3 m_StartScale{1, 1, 1}, m_AddScale{0, 0, 0}, m_EndScale{1, 1, 1};
};

class CmnSetCosCarve : public eng::BehaviourOf<CmnSetCosCarve> {
public:
    std::string_view typeName() const override { return "CmnSetCosCarve"; }
    // Fields: "m_UpdateTime" (period, s), "m_PosYAbsValue" (amplitude).
    void readJson(const nlohmann::json& fields) override;
    void onStart() override;
    void onUpdate() override;

    float m_UpdateTime = 1;
    float m_PosYAbsValue = 0.3f;
    bool m_IsUpdate = false;
    float m_Time = 0;
    eng::Vec3 m_StartPos{0, 0, 0};
    eng::Vec3 m_UpdatePos{0, 0, 0};
};

class CmnTestEndlessRot : public eng::BehaviourOf<CmnTestEndlessRot> {
public:
    std::string_view typeName() const override { return "CmnTestEndlessRot"; }
    void onUpdate() override;
    void SetInfo(float _time, const eng::Vec3& _addRot);

    bool m_IsUpdate = false;
    eng::Vec3 m_AddRot{0, 0, 0};
    float m_RotOneTime = 0;
};

class CmnBillborad : public eng::BehaviourOf<CmnBillborad> {
public:
    std::string_view typeName() const override { return "CmnBillborad"; }
    void onUpdate() override;
    void SetInfo() { m_IsUpdate = true; }

    bool m_IsUpdate = false;
    eng::Vec3 m_Pos{0, 0, 0};
};

class CmnTestTransformFreeze : public eng::BehaviourOf<CmnTestTransformFreeze> {
public:
    static constexpr float TiltX = -135;
    std::string_view typeName() const override { return "CmnTestTransformFreeze"; }
    // Fields: "m_Parent" (the name of an active object to follow).
    void readJson(const nlohmann::json& fields) override;
    void onLateUpdate() override;
    void SetTransform(eng::SceneObject* t);

    eng::Ref<eng::SceneObject> m_Parent;
    eng::Vec3 m_OffsetPos{0, 0, 0};

private:
    std::string m_ParentName;
};

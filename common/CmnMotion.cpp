/*
 * Moves, scales or turns the owning object a little in each update, from values given by a setter
 * or read from JSON. The time-driven helpers mostly compute from a stored start value and the
 * elapsed time, while the spin builds on the current rotation. The billboard and the follower take
 * their target from the game's static info or the world each frame and skip the frame when it
 * isn't there.
 */
#include "common/CmnMotion.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

// --- CmnScaleAdd ---

void CmnScaleAdd::SetScaleAdd(float _time, const eng::Vec3& _endScale, float _delayTime, float _startScale) {
    // A start scale of zero or less means "start from the object's current scale".
    m_StartScale = _startScale > 0 ? eng::Vec3(_startScale, _startScale, _startScale) : object().localScale();
    m_DelayTime = _delayTime;
    m_EndTime = _time;
    m_EndScale = _endScale;
    m_AddScale = m_EndScale - m_StartScale;
    m_Proc = Proc::DelayTime;
    m_Time = 0;
}

void CmnScaleAdd::onUpdate() {
    const float dt = deltaTime();
    if (m_Proc == Proc::DelayTime) {
        // Switching phase uses up a frame of its own, so even a zero delay starts scaling one
        // update later.
        if (m_Time < m_DelayTime) {
            m_Time += dt;
        } else {
            m_Proc = Proc::ScaleAdd;
            m_Time = 0;
        }
        return;
    }
    if (m_Proc != Proc::ScaleAdd) return;
    if (m_Time < m_EndTime) {
        m_Time += dt;
        // m_Time starts at 0, so getting here means m_EndTime is above zero and the division
        // holds. From scale 1 to 2 over 0.5 s, m_Time 0.25 gives 1.5.
        object().setLocalScale(m_StartScale + m_AddScale * (m_Time / m_EndTime));
        return;
    }
    // Written exactly, since the last step rarely lands on the end time.
    object().setLocalScale(m_EndScale);
    m_Proc = Proc::End;
    world()->destroy(this);
}

// --- CmnSetCosCarve ---

void CmnSetCosCarve::readJson(const nlohmann::json& fields) {
    Behaviour::readJson(fields);
    eng::readField(fields, "m_UpdateTime", m_UpdateTime);
    eng::readField(fields, "m_PosYAbsValue", m_PosYAbsValue);
}

void CmnSetCosCarve::onStart() {
    m_IsUpdate = true;
    m_StartPos = object().localPosition();
}

void CmnSetCosCarve::onUpdate() {
    if (!m_IsUpdate || m_UpdateTime <= 0) return;
    m_Time += deltaTime();
    // The cycle restarts at zero, dropping any excess time.
    if (m_Time > m_UpdateTime) m_Time = 0;
    // Cosine starts at its peak, so the object begins above m_StartPos. With period 1 and
    // amplitude 0.3 the offset is 0.3 at 0 s, 0 at 0.25 s and -0.3 at 0.5 s.
    const float angle = m_Time / m_UpdateTime * 360.f * kPi / 180.f;
    m_UpdatePos = m_StartPos + eng::Vec3(0, std::cos(angle) * m_PosYAbsValue, 0);
    object().setLocalPosition(m_UpdatePos);
}

// --- CmnTestEndlessRot ---

void CmnTestEndlessRot::SetInfo(float _time, const eng::Vec3& _addRot) {
    m_RotOneTime = _time;
    m_AddRot = _addRot;
    m_IsUpdate = true;
}

void CmnTestEndlessRot::onUpdate() {
    if (!m_IsUpdate) return;
    // m_RotOneTime acts as a rate multiplier: 2 with an m_AddRot of (0, 90, 0) adds 180 about y
    // per second.
    const eng::Vec3 step = m_AddRot * (m_RotOneTime * deltaTime());
    object().setLocalRotation(object().localRotation() * eng::eulerToQuat(step));
}

// --- CmnBillborad ---

void CmnBillborad::onUpdate() {
    if (!m_IsUpdate) return;
    eng::Camera* camera = Game::MainGameTestStaticInfo::GetStageCamera();
    if (!camera) return;
    const eng::Vec3 eye = camera->object().position();
    // The camera's height is replaced by 0, so the object turns to the point on the y = 0 plane
    // below or above the camera.
    m_Pos = eng::Vec3(eye.x, 0, eye.z);
    const eng::Vec3 dir = m_Pos - object().position();
    // A zero-length direction can't be normalized, so the old rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    object().setRotation(eng::lookRotation(glm::normalize(dir), eng::Vec3(0, 1, 0)));
}

// --- CmnTestTransformFreeze ---

void CmnTestTransformFreeze::readJson(const nlohmann::json& fields) {
    Behaviour::readJson(fields);
    eng::readField(fields, "m_Parent", m_ParentName);
}

void CmnTestTransformFreeze::SetTransform(eng::SceneObject* t) { m_Parent = t; }

void CmnTestTransformFreeze::onLateUpdate() {
    // The lookup by name repeats each frame until it succeeds, so the followed object may appear
    // later than this one.
    if (!m_Parent && !m_ParentName.empty() && world()) m_Parent = world()->findActive(m_ParentName);
    if (!m_Parent) return;
    object().setPosition(m_Parent->position());
    eng::SceneObject* player = Game::MainGameTestStaticInfo::GetPlayer();
    // Fixed tilt about x, with the player's local heading about y, or 0 without a player.
    m_OffsetPos = eng::Vec3(TiltX, player ? player->localEuler().y : 0, 0);
    object().setLocalEuler(m_OffsetPos);
}

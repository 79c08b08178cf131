#pragma once
// A present gate across the course: one half gives a good present, the other a bad one.
// Set up once by the stage builder (SetInfo), it shows one random present on each half and
// spins them; the runner's first touch locks the gate and takes that half's present.
//
// Template "Prefab/Gimmick/Gate_001", children found one level at a time:
//   "Arch" with "arch_R" and "arch_L"
//   "Gate1" (left half, x < 0) and "Gate2" (right half, x > 0), each with
//       "model" with "Plus" (good presents, ordered as PlusPresentId) and
//                    "Minus" (bad presents, ordered as MinusPresentId), all inactive,
//       "HitCheck" (the trigger the runner touches, tagged "PresentGate": the runner finds
//                   this behaviour two levels up, on the gate's root)
// Effects: GateMinus, GatePlus and GateGlitter of GameParticleGenerator.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Game {

class GmPresentGateCtrl : public eng::BehaviourOf<GmPresentGateCtrl> {
public:
    std::string_view typeName() const override { return "GmPresentGateCtrl"; }

    // isRandam: the side is drawn (cell kind Set_PresentGate_Randam); isPlusR: the good
    // half is the right one (Set_PresentGate_RPlus).
    void SetInfo(bool isRandam, bool isPlusR);
    // The runner touched the "HitCheck" at world x: true the first time, false afterwards.
    bool SetProcGateIn(float hitCheckPosX);
    bool IsGatePlus(float hitCheckPosX) const;
    std::int32_t GetPresetId(float hitCheckPosX) const;

    bool IsGateRPlus() const { return m_IsGateRPlus; }
    bool IsGateIn() const { return m_IsGateIn; }
    bool IsUpdate() const { return m_IsUpdate; }
    std::int32_t GetPlusPresentId() const { return m_PlusPresentId; }
    std::int32_t GetMinusPresentId() const { return m_MinusPresentId; }
    eng::SceneObject* GetPlusItem() const { return m_PlusItem.get(); }
    eng::SceneObject* GetMinusItem() const { return m_MinusItem.get(); }

    void onUpdate() override;

private:
    eng::SceneObject* Child(eng::SceneObject* parent, const char* name) const;

    static constexpr float OneRotTime = 1.0f;
    bool m_IsGateRPlus = false;
    bool m_IsGateIn = false;
    eng::Ref<eng::SceneObject> m_PlusItem;
    eng::Ref<eng::SceneObject> m_MinusItem;
    bool m_IsUpdate = false;
    eng::Vec3 m_AddRot{0, 60, 0};
    std::int32_t m_PlusPresentId = 0;
    std::int32_t m_MinusPresentId = 0;
};

}  // namespace Game

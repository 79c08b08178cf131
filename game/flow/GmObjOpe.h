#pragma once
// Stands between the game flow operator and the things on the stage: attaches the stage
// builder and registers the stage cameras, has the runner and the course built for every
// stage, plays the start effect (the start bouquet flies into the flower gauge while the
// cameras swing to the running view), turns touch into steering calls on the runner during
// play, and tears the stage down.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Camera;
class Material;
class SceneObject;
}  // namespace eng

namespace Game {

class GmOperator;
class GmObjCreate;
class GamePlayerCtrl;
class GmBouquetModelCtrl;

class GmObjOpe : public eng::BehaviourOf<GmObjOpe> {
public:
    enum class GmProcNo : std::int32_t { None = 0, StartEff = 1, Max = 2 };

    static constexpr float BouquetMoveTime = 0.5f;
    static constexpr float StartCamTime = 0.4f;
    // The start bouquet's flower and wrapping end the flight at this local scale: about the
    // height of the recipe bar, into which it disappears.
    static constexpr float BouquetEndScale = 0.1f;

    std::string_view typeName() const override { return "GmObjOpe"; }

    // Treat the current touch as a new press at the next touch update.
    bool m_IsStartSkipBegan = true;

    void SetInfo(GmOperator* ope);
    void ProcResourceLoad();
    void SetResourceAfterLoad();
    void ProcGameStart();
    void StartProc(GmProcNo no);
    bool IsProcUpdate(GmProcNo no) const;
    void ProcTouch();
    void SetTapReset() { m_IsStartSkipBegan = true; }
    eng::Routine DestroyData();
    void SetProcGoalIn();
    void ProcStageObjDisable();
    std::shared_ptr<eng::Material> GetFlowerMat(int id) const;
    void ProcCheckEnd() {}
    void SetGameClear() {}
    void SetGameOver() {}

    eng::Routine ProcStartEff();
    eng::Routine PrcoBouquetMove();
    static eng::Vec3 BouquetTargetOverGauge(const eng::Camera* hudCamera, const eng::Vec3& bouquet, const eng::Vec3& gauge);

    // Removes what this operator built (course and runner) and the builder, before the
    // game flow operator that owns it is replaced.
    void ReleaseForReplace();

    // --- read access ---
    GmObjCreate* GetCreateMethod() const;
    GamePlayerCtrl* GetPlayerCtrl() const;
    // Why the stage just built can never be finished (no runner, no course, no goal); empty
    // when it can.
    std::string GetUnfinishableReason() const;
    eng::SceneObject* GetPlayer() const { return m_Player.get(); }
    eng::Vec3 GetTapPosion() const { return m_TapPosion; }
    bool IsInputAgree() const { return m_IsInputAgree; }
    // The runner behaviour that steering goes to. The stage build sets it; a test may hand
    // in its own.
    void SetPlayerCtrl(GamePlayerCtrl* ctrl);

private:
    GmBouquetModelCtrl* startBouquet() const;
    void touchBegin();

    std::array<bool, 2> IsProcNoEndCheck{false, false};
    eng::Ref<GmOperator> m_Operation;
    eng::Ref<GmObjCreate> m_CreateMethod;
    eng::Vec3 m_TapPosion{0, 0, 0};
    eng::Vec3 m_PrevTapPosition{0, 0, 0};
    eng::Ref<eng::Behaviour> m_IsCheckTapOk;
    bool m_IsInputAgree = false;
    eng::Ref<eng::Camera> m_StageCamera;
    eng::Ref<eng::SceneObject> m_Player;
    eng::Ref<GamePlayerCtrl> m_PlayerCtrl;
};

}  // namespace Game

#pragma once
// The conductor of the main game: brings the main game up, loads the title overlay, has the
// stage built, waits on the title, plays the start effect, forwards touch while a stage runs,
// receives the end of a stage, shows the result and, on the player's tap, tears the stage
// down behind a transition, saves and builds the next one. Everything is a chain of frame
// routines started by name ("ResourceLoad", "TitleWait", "IsGameStart", "OpeProc", "ProcEnd",
// "ProcNextStageStart", "ProcNextStage", "ProcAllResetCoroutine", "Tutorial"); the chain
// begins on the operator's first frame.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Camera;
class Material;
class Scene;
class SceneObject;
}  // namespace eng

namespace Game {

class MainGameTest;
class GmObjOpe;
class GmCanvasOpe;

class GmOperator : public eng::BehaviourOf<GmOperator> {
public:
    static constexpr std::string_view OverlaySceneName = "MenuTitle_OverRay";

    GmOperator();
    std::string_view typeName() const override { return "GmOperator"; }
    void onCreate() override;
    void onStart() override;

    // Display colours per FlowerColor.
    std::array<eng::Color, 5> FlowerColors;

    bool m_IsGame = false;
    eng::Ref<eng::Camera> m_GmCamera;
    eng::Ref<MainGameTest> m_SceneScript;
    eng::Ref<eng::SceneObject> m_SetRoot;
    eng::Ref<GmObjOpe> m_ObjOperator;
    bool m_IsEndWait = false;
    bool m_IsGameOver = false;
    bool m_IsReturnSceneTransition = false;
    bool m_IsGameClear = false;
    bool m_IsTutorialProcEnd = false;
    bool m_IsTutorialFirstEnd = false;
    bool m_IsTitleSceneActive = true;
    bool m_IsDebugProc = false;
    eng::Color m_StStageBGColor{0, 0, 0, 1};

    // --- stage end and result ---
    // Both flags are accepted for the callers' sake and carry no behaviour.
    void SetGameClear(bool isThrow, bool isThrowHit);
    void SetGameOver();
    void SetGameOver_WaitTime(float waitTime, bool isBalckBack);
    void ClickNextButton_SetEnd() { SetEndProc(); }
    void SetNextStage();

    eng::SceneObject* GetRootTransform() const;
    eng::SceneObject* GetAppCanvasTransform() const;

    // --- lighting ---
    void SetStageLightBlack();
    void SetStageLightBlackRank2(bool isOn);

    void SetTapReset();
    void SetStageProgressEnd() {}
    // Index of the current stage in the stage list; -1 while the list is empty or absent.
    // `isLog` has no effect.
    int GetStageListNo(bool isLog = false) const;
    void ProcStageObjectDisable();
    std::shared_ptr<eng::Material> GetFlowerMat(int id) const;
    void SetProcGoalIn();
    // Shows (true) or hides (false) the title overlay's canvases.
    void SetReturnScene(bool flag);

    // The stage just built can never be finished (its runner, course or goal is missing, from
    // a damaged or missing template): it is said once, it is not played, and the title stays
    // (a tap on it shows the title again). Whoever watches the game (a scripted run) reads it
    // here and ends.
    bool IsStageUnfinishable() const { return !m_UnfinishableReason.empty(); }
    const std::string& GetUnfinishableReason() const { return m_UnfinishableReason; }

    void DebugSetDebugButtonChange();
    void DebugSetEnd();

    // Stops this operator's chain and removes what it set up (the object operator with the
    // course it built, the HUD operator, the title overlay), before it is replaced.
    void ReleaseForReplace();

    // --- frame routines ---
    eng::Routine ProcStart();
    eng::Routine ResourceLoad();
    eng::Routine TitleWait();
    eng::Routine IsGameStart(bool isStartEff);
    eng::Routine OpeProc();
    eng::Routine ProcEnd();
    eng::Routine ProcNextStageStart();
    eng::Routine ProcNextStage();
    eng::Routine ProcAllResetCoroutine();
    eng::Routine Tutorial();
    eng::Routine ClearText();
    eng::Routine GameOverText(float waitTime, bool isBalckBack);
    eng::Routine TutorialCameraProc();

private:
    void SetEndProc();
    void PlayStart();
    GmCanvasOpe* canvasOpe() const;
    eng::SceneObject* appCanvasChild(std::string_view path) const;

    void CheckStageCanBeFinished();

    bool m_IsReleased = false;
    std::string m_UnfinishableReason;
    eng::Scene* m_OverlayScene = nullptr;  // the overlay this operator loaded, while loaded
};

}  // namespace Game

#include "menu/FirstPlayHint.h"

#include <cmath>
#include <numbers>

#include "app/AppCommon.h"
#include "app/LusInputController.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "game/flow/GmOperator.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GamePlayerCtrl.h"

namespace {

// The runner is in the player's hands: running, jumping or hit, not at the goal or falling.
bool IsSteerable(const Game::GmOperator* op) {
    const Game::GamePlayerCtrl* runner = op && op->m_ObjOperator ? op->m_ObjOperator->GetPlayerCtrl() : nullptr;
    if (!runner) return false;
    using Action = Game::GamePlayerCtrl::ActionProc;
    const Action a = runner->GetActionProc();
    return a == Action::Run || a == Action::Damage || a == Action::Jump || a == Action::Curve;
}

}  // namespace

void FirstPlayHint::onStart() {
    m_MixLine = object().find("MixLine");
    m_Steer = object().find("Steer");
    m_Finger = object().find("Steer/Image_Finger");
    End();
}

bool FirstPlayHint::IsFingerShown() const { return m_Steer && m_Steer->activeInHierarchy(); }
bool FirstPlayHint::IsMixLineShown() const { return m_MixLine && m_MixLine->activeInHierarchy(); }

void FirstPlayHint::Begin() {
    m_IsShowing = true;
    m_IsDragged = m_HasDragStart = false;
    m_Time = 0;
    AppCommon::SetIsFirstPlayHintShown(true);  // this attempt plays it; the next save keeps that
    if (m_MixLine) m_MixLine->setActive(true);
}

void FirstPlayHint::End() {
    m_IsShowing = false;
    if (m_MixLine) m_MixLine->setActive(false);
    if (m_Steer) m_Steer->setActive(false);
}

void FirstPlayHint::UpdateDrag() {
    using TouchInfo = LusInputController::TouchInfo;
    const TouchInfo phase = LusInputController::GetTouch(false);
    if (phase == TouchInfo::None || phase == TouchInfo::Ended || phase == TouchInfo::Canceled) {
        m_HasDragStart = false;
        return;
    }
    // A finger still down from the title tap counts from where it is when play starts.
    const float x = LusInputController::GetTouchPosition(0).x;
    if (phase == TouchInfo::Began || !m_HasDragStart) {
        m_HasDragStart = true;
        m_DragStartX = x;
        return;
    }
    const float width = float(std::max(world()->screen().width, 1));
    if (std::abs(x - m_DragStartX) >= DragDistance * width) m_IsDragged = true;
}

void FirstPlayHint::onUpdate() {
    Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
    const bool isTitle = op && op->m_IsTitleSceneActive;
    const bool isGame = op && op->m_IsGame;
    const bool isSteerable = isGame && IsSteerable(op);
    // An attempt starts when the title wait gives way to the start effect.
    if (m_WasTitle && !isTitle && !m_IsShowing && IsDue(AppCommon::m_StageNo, AppCommon::IsFirstPlayHintShown())) Begin();
    // It ends with the run (the goal, a fall: the runner leaves the player's hands before play
    // ends) or when the title comes back.
    if (m_IsShowing && ((m_WasGame && !isGame) || (m_WasSteerable && !isSteerable) || isTitle)) End();
    m_WasTitle = isTitle;
    m_WasGame = isGame;
    m_WasSteerable = isSteerable;
    if (!m_IsShowing) return;

    m_Time += time().deltaTime;
    if (isGame && !m_IsDragged) UpdateDrag();
    if (m_MixLine && m_Time >= MixLineTime) m_MixLine->setActive(false);
    // The finger shows once the runner can be steered, until he has been.
    if (m_Steer) m_Steer->setActive(isSteerable && !m_IsDragged);
    if (m_Finger) {
        if (auto* rect = m_Finger->getComponent<eng::UiRect>()) {
            // The canvas is 1080 wide at 9:16; the sway is a share of that width.
            const float sway = std::sin(2 * std::numbers::pi_v<float> * m_Time / SwayPeriod) * SwayWidth * 1080.f;
            eng::Vec2 at = rect->anchoredPosition();
            at.x = sway;
            rect->setAnchoredPosition(at);
        }
    }
    if (m_IsDragged && m_Time >= MixLineTime) End();
}

#include "game/hud/GmCanvasOpe.h"

#include "app/LuTransitionSys.h"
#include "app/LusInputController.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTest.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace Game {

void GmCanvasOpe::onUpdate() {
    if (!m_IsEndTapWait || !LuTransitionSys::IsTransitionEnd()) return;
    if (LusInputController::GetTouch(false) != LusInputController::TouchInfo::Began) return;
    m_IsEndTapWait = false;
    // The button's click goes to the scene script, as the result button's does.
    GmOperator* ope = MainGameTestStaticInfo::GetOperator();
    if (!ope) return;
    if (ope->m_SceneScript)
        ope->m_SceneScript->OnClick_Button_End();
    else
        ope->ClickNextButton_SetEnd();
}

}  // namespace Game

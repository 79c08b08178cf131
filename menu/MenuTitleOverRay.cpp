#include "menu/MenuTitleOverRay.h"

#include "app/AppCommon.h"
#include "app/LuTransitionSys.h"
#include "app/LusInputController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"

std::string MenuTitleOverRay::StageNoText(int stageNo) {
    std::string digits = std::to_string(stageNo);
    return digits.size() < 2 ? std::string(2 - digits.size(), '0') + digits : digits;
}

void MenuTitleOverRay::onStart() {
    m_AppCanvas = AppCommon::GetRootCanvas(Game::GmOperator::OverlaySceneName, "AppCanvas", true);
    Game::MainGameTestStaticInfo::SetTitle(this);
    if (m_AppCanvas)
        if (eng::SceneObject* text = m_AppCanvas->find("Text_StageNo")) m_StageNoText = text->getComponent<eng::Text>();
    SetUpdateInfo();
    m_MenuPhase = MenuPhase::Start;
}

void MenuTitleOverRay::SetReturnScene(Game::GmOperator* _Ope) { m_Ope = _Ope; }

void MenuTitleOverRay::SetUpdateInfo() {
    if (m_StageNoText) m_StageNoText->setText(StageNoText(AppCommon::GetStageNo()));
}

void MenuTitleOverRay::onUpdate() {
    if (m_MenuPhase == MenuPhase::Start) m_MenuPhase = MenuPhase::Update;
    if (m_MenuPhase != MenuPhase::Update) return;
    if (LuTransitionSys::IsTransitionEnd() && LusInputController::GetTouch(false) == LusInputController::TouchInfo::Began &&
        m_Ope)
        m_Ope->SetReturnScene(false);
}

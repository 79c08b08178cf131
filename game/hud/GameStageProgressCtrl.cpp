/*
 * Shows the runner's way along the course as a slider value, z divided by the goal z, next to the
 * stage number. SetInfo arms the per-frame update, which waits until a game is running and a
 * player exists, and disarms itself once the runner reaches the given z.
 */
#include "game/hud/GameStageProgressCtrl.h"

#include <string>

#include "app/AppCommon.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace Game {

void GameStageProgressCtrl::findParts() {
    if (!m_StageProgressSlider) {
        m_StageProgressSlider = object().getComponentInChildren<eng::Slider>(true);
        if (m_StageProgressSlider) m_StageProgressSlider->setValue(0);
    }
    if (!m_LevelText) m_LevelText = object().getComponentInChildren<eng::Text>(true);
}

void GameStageProgressCtrl::SetInfo(float goalPosZ, float uiEnablePosZ) {
    m_GoalPosZ = goalPosZ;
    m_UIEnablePosZ = uiEnablePosZ;
    // SetInfo may come before onStart, so the parts are looked up here too; those already found
    // are kept.
    findParts();
    if (m_StageProgressSlider) m_StageProgressSlider->setValue(0);
    if (m_LevelText) m_LevelText->setText("LEVEL " + std::to_string(AppCommon::GetStageNo()));
    m_IsUpdate = true;
}

void GameStageProgressCtrl::onUpdate() {
    if (!m_IsUpdate) return;
    GmOperator* op = MainGameTestStaticInfo::GetOperator();
    eng::SceneObject* player = MainGameTestStaticInfo::GetPlayer();
    if (!op || !op->m_IsGame || !player) return;
    const float z = player->position().z;
    // With a goal at 200, a runner at z 50 gives 0.25.
    if (m_StageProgressSlider && m_GoalPosZ != 0) m_StageProgressSlider->setValue(z / m_GoalPosZ);
    if (z >= m_UIEnablePosZ) {
        m_IsUpdate = false;
        op->SetStageProgressEnd();
        object().setActive(false);
    }
}

}  // namespace Game

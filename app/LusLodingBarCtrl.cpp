/*
 * Moves a slider by elapsed time, not by real loading progress, while the transition reports its
 * load as started.
 */
#include "app/LusLodingBarCtrl.h"

#include <nlohmann/json.hpp>

#include "app/LuTransitionSys.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

void LusLodingBarCtrl::readJson(const nlohmann::json& fields) {
    if (auto it = fields.find("maxTime"); it != fields.end()) m_MaxTime = it->get<float>();
}

void LusLodingBarCtrl::onStart() {
    m_LoadingSlider = object().getComponent<eng::Slider>();
    if (m_LoadingSlider) m_LoadingSlider->setValue(0);
}

void LusLodingBarCtrl::onUpdate() {
    if (!LuTransitionSys::IsLoadStart()) return;
    m_Timer += deltaTime();
    // With m_MaxTime 1.5, a timer of 0.75 gives 0.5.
    if (m_LoadingSlider && m_MaxTime > 0) m_LoadingSlider->setValue(m_Timer / m_MaxTime);
}

#pragma once
// The stage progress display (on "StageProgress"): "LEVEL n" and a bar of the runner's way
// along the course. Once the runner passes the given z the bar's job is done: it tells the
// game flow operator and hides itself.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace Game {

class GameStageProgressCtrl : public eng::BehaviourOf<GameStageProgressCtrl> {
public:
    std::string_view typeName() const override { return "GameStageProgressCtrl"; }
    void onStart() override { findParts(); }
    void onUpdate() override;

    void SetInfo(float goalPosZ, float uiEnablePosZ);

    bool m_IsUpdate = false;
    eng::Ref<eng::Slider> m_StageProgressSlider;
    eng::Ref<eng::Text> m_LevelText;
    float m_GoalPosZ = 0;
    float m_UIEnablePosZ = 0;

private:
    void findParts();
};

}  // namespace Game

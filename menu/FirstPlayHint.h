#pragma once
// The first play's hint, over the course of the title overlay: on the first attempt of the
// first stage, a line under the recipe bar that it is the mix to collect (for a few seconds
// from the title tap) and a finger swaying over "DRAG TO STEER" until the player's first
// drag. The attempt that shows it marks it played in AppCommon, which the game's next save
// writes beside the sound switches; from then on it never shows again.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

class FirstPlayHint : public eng::BehaviourOf<FirstPlayHint> {
public:
    static constexpr float MixLineTime = 4.0f;    // seconds the mix line shows from the title tap
    static constexpr float SwayPeriod = 1.6f;     // seconds of one left-right sway of the finger
    static constexpr float SwayWidth = 0.12f;     // half the sway, as a share of the screen's width
    static constexpr float DragDistance = 0.04f;  // a drag that steers, as a share of the width

    // Whether an attempt of stage index `stageNo` (0 is the first stage) shows the hint.
    static bool IsDue(std::int32_t stageNo, bool alreadyShown) { return stageNo == 0 && !alreadyShown; }

    std::string_view typeName() const override { return "FirstPlayHint"; }
    void onStart() override;
    void onUpdate() override;

    bool IsShowing() const { return m_IsShowing; }
    bool IsFingerShown() const;
    bool IsMixLineShown() const;

private:
    void Begin();
    void End();
    void UpdateDrag();

    eng::Ref<eng::SceneObject> m_MixLine, m_Steer, m_Finger;
    bool m_WasTitle = false;  // the game was at its title wait last frame
    bool m_WasGame = false;   // play was running last frame
    bool m_WasSteerable = false;  // the runner was in the player's hands last frame
    bool m_IsShowing = false;
    bool m_IsDragged = false;
    bool m_HasDragStart = false;
    float m_DragStartX = 0;
    float m_Time = 0;
};

#pragma once
// The runner behaviour: pose, run start, steering and removal. The operations the game flow
// calls are here; the movement itself is filled in by a later change. The steering calls
// are virtual so that a test can stand in its own runner.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Game {

class GamePlayerCtrl : public eng::BehaviourOf<GamePlayerCtrl> {
public:
    std::string_view typeName() const override { return "GamePlayerCtrl"; }

    virtual void SetStartInfo() {}
    virtual void SetStart() {}
    virtual void SetTouchBegin() {}
    virtual void SetTouchStationaryAndMove(const eng::Vec3& stTapPos, const eng::Vec3& tapPos) {
        (void)stTapPos;
        (void)tapPos;
    }
    virtual void SetTouchEnd() {}
    // Removes the runner's scene object (at the end of the frame).
    void ProcDestroy();
};

}  // namespace Game

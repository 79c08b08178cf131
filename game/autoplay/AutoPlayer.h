#pragma once
// The bot that plays the main game through the touch screen. Before every frame it looks
// at the game (the title wait, the built course, the runner's place and bouquet, the
// result screen) and decides what its one finger does: it touches down to dismiss the
// title and keeps the finger down into the run, where it drags it sideways so that the
// runner follows the planned route (the drag is absolute from where the touch began),
// lifts it at the goal, and taps the result screen to go on. It never moves the runner
// or calls the game: its touches go into the same input queue a finger's do.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/autoplay/BotCourse.h"
#include "game/autoplay/RoutePlanner.h"
#include "game/autoplay/TouchRecord.h"

namespace eng {
class Input;
class World;
}  // namespace eng

namespace Game {
class GamePlayerCtrl;
class GmObjOpe;
}

namespace Game::AutoPlay {

// The finger id the bot's touches use (a mouse or a real finger comes as a lower id and
// takes over while it is down).
inline constexpr int BotFinger = 7;

// Hands one touch event to the input as the platform would.
void ApplyTouch(eng::Input& input, const TouchEvent& event);

class AutoPlayer {
public:
    // This frame's touch events (frame numbers are the caller's), decided from the world
    // as it stands before the frame. Nothing while the screen has no size.
    std::vector<TouchEvent> Decide(eng::World& world, int frame);

    // Replans needed because the runner's bouquet differed from the plan's (a hit, a miss).
    int Replans() const { return m_Replans; }
    const Plan& CurrentPlan() const { return m_Plan; }

private:
    void Press(std::vector<TouchEvent>& out, int frame, eng::Vec2 at);
    void MoveTo(std::vector<TouchEvent>& out, int frame, eng::Vec2 to);
    void Lift(std::vector<TouchEvent>& out, int frame);
    void Steer(eng::World& world, const GmObjOpe& objOpe, GamePlayerCtrl& runner, std::vector<TouchEvent>& out, int frame);
    void PlanRun(GamePlayerCtrl& runner);
    void PlanFrom(GamePlayerCtrl& runner, int row, int lane);

    bool m_IsDown = false;
    eng::Vec2 m_Finger{0, 0};
    int m_DownFrames = 0;     // frames the finger has been down
    int m_UpFrames = 0;       // frames since it was lifted
    bool m_WasPlaying = false;
    bool m_IsResultTap = false;  // the finger is down for the result tap
    eng::Ref<GamePlayerCtrl> m_Runner;  // the runner the plan is for
    BotCourse m_Course;
    Plan m_Plan;
    bool m_HasPlan = false;
    int m_CheckedRow = -1;
    int m_Replans = 0;
    bool m_ZeroScreenLogged = false;
};

}  // namespace Game::AutoPlay

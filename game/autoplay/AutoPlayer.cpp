#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/LuTransitionSys.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GamePlayerCtrl.h"

namespace Game::AutoPlay {

namespace {

// The runner's drag gain: 6.75 units per 0.99 screen widths.
constexpr float DragUnits = 6.75f;
constexpr float DragWidthShare = 0.99f;
// A press the title did not take is lifted and made again after this many frames.
constexpr int TitleRetryFrames = 20;
// A result tap is repeated after this many frames while the result still waits.
constexpr int ResultRetryFrames = 30;
// Pixels the finger keeps below its touch-down point while it steers.
constexpr float DragLift = 8;

using Action = GamePlayerCtrl::ActionProc;

int LaneOf(float x) { return std::clamp(int(std::lround((x - LaneStartX) / LaneWidth)), 0, LaneCount - 1); }

// The operator waits on the title: the overlay shows and the in-game HUD is switched off
// beneath it.
bool InTitleWait(const GmOperator& op) {
    if (!op.m_IsTitleSceneActive || op.m_IsGame || op.m_IsEndWait || !LuTransitionSys::IsTransitionEnd()) return false;
    const eng::SceneObject* canvas = op.GetAppCanvasTransform();
    const eng::Canvas* hud = canvas ? canvas->getComponent<eng::Canvas>() : nullptr;
    return hud && !hud->enabled();
}

int PresentPoints(const GamePlayerCtrl& runner) {
    int points = 0;
    for (const PresentData& p : runner.GetPresentList()) points += p.m_IsPlus ? PlusPresentPoint : MinusPresentPoint;
    return points;
}

}  // namespace

void ApplyTouch(eng::Input& input, const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began: input.fingerDown(BotFinger, event.position); break;
        case TouchPhase::Moved: input.fingerMove(BotFinger, event.position); break;
        case TouchPhase::Ended: input.fingerUp(BotFinger, event.position); break;
        case TouchPhase::Canceled: input.fingerCancel(BotFinger); break;
    }
}

void AutoPlayer::Press(std::vector<TouchEvent>& out, int frame, eng::Vec2 at) {
    out.push_back({frame, TouchPhase::Began, at});
    m_IsDown = true;
    m_Finger = at;
    m_DownFrames = 0;
}

void AutoPlayer::MoveTo(std::vector<TouchEvent>& out, int frame, eng::Vec2 to) {
    if (!m_IsDown || (std::abs(to.x - m_Finger.x) < 1e-3f && std::abs(to.y - m_Finger.y) < 1e-3f)) return;
    out.push_back({frame, TouchPhase::Moved, to});
    m_Finger = to;
}

void AutoPlayer::Lift(std::vector<TouchEvent>& out, int frame) {
    if (!m_IsDown) return;
    out.push_back({frame, TouchPhase::Ended, m_Finger});
    m_IsDown = false;
    m_UpFrames = 0;
}

std::vector<TouchEvent> AutoPlayer::Decide(eng::World& world, int frame) {
    std::vector<TouchEvent> out;
    const int width = world.screen().width;
    const int height = world.screen().height;
    if (width <= 0 || height <= 0) {
        if (!m_ZeroScreenLogged)
            eng::log::error("AutoPlayer: the screen is " + std::to_string(width) + "x" + std::to_string(height) +
                            " pixels; the bot has nowhere to touch");
        m_ZeroScreenLogged = true;
        return out;
    }
    m_IsDown ? ++m_DownFrames : ++m_UpFrames;
    const eng::Vec2 centre(float(width) / 2, float(height) / 2);

    GmOperator* op = MainGameTestStaticInfo::GetOperator();
    if (!op) return out;
    GmObjOpe* objOpe = op->m_ObjOperator.get();
    GamePlayerCtrl* runner = objOpe ? objOpe->GetPlayerCtrl() : nullptr;

    if (m_IsResultTap) {
        // The second half of the result tap.
        m_IsResultTap = false;
        Lift(out, frame);
        return out;
    }
    if (op->m_IsEndWait) {
        // The result: lift, then tap it to go on.
        m_WasPlaying = false;
        if (m_IsDown) Lift(out, frame);
        else if (m_UpFrames >= 2 && (m_UpFrames - 2) % ResultRetryFrames == 0) {
            Press(out, frame, centre);
            m_IsResultTap = true;
        }
        return out;
    }
    if (InTitleWait(*op)) {
        // The course is built: plan the route while the title shows, not in the run.
        if (runner && (!m_HasPlan || m_Runner.get() != runner)) PlanRun(*runner);
        if (!m_IsDown && m_UpFrames >= 2) Press(out, frame, centre);
        else if (m_IsDown && m_DownFrames >= TitleRetryFrames) Lift(out, frame);
        return out;
    }
    if (op->m_IsGame && runner) {
        const Action state = runner->GetActionProc();
        const bool running = state == Action::Run || state == Action::Damage || state == Action::Jump;
        if (running) m_WasPlaying = true;
        if (!running && m_WasPlaying) {
            // At the goal or falling: the drag is over.
            Lift(out, frame);
            return out;
        }
        if (!m_IsDown) {
            if (m_UpFrames >= 2 && running) Press(out, frame, centre);
            return out;
        }
        if (running && objOpe->IsInputAgree()) Steer(world, *objOpe, *runner, out, frame);
    }
    return out;
}

void AutoPlayer::PlanRun(GamePlayerCtrl& runner) {
    m_Runner = &runner;
    m_CheckedRow = -1;
    // From the START row, in whichever lane: the run-up leaves time to reach any.
    PlanFrom(runner, 0, -1);
}

void AutoPlayer::PlanFrom(GamePlayerCtrl& runner, int row, int lane) {
    std::vector<std::int32_t> ids;
    std::vector<float> shares;
    for (const FlowerData& f : runner.GetFlowerDataList()) {
        ids.push_back(std::int32_t(f.m_FlowerId));
        shares.push_back(f.m_FlowerRatio);
    }
    GmOperator* op = MainGameTestStaticInfo::GetOperator();
    GmObjCreate* builder = op && op->m_ObjOperator ? op->m_ObjOperator->GetCreateMethod() : nullptr;
    m_Course = builder ? ScanBuiltCourse(*builder, ids, shares) : BotCourse{};
    BotState from;
    from.row = row;
    from.lane = lane;
    const auto& held = runner.GetFlowerNum();
    for (int k = 0; k < MaxKinds; ++k) from.counts[std::size_t(k)] = held[std::size_t(k)];
    from.presentPoints = PresentPoints(runner);
    m_Plan = PlanRoute(m_Course, from);
    m_HasPlan = true;
}

void AutoPlayer::Steer(eng::World& world, const GmObjOpe& objOpe, GamePlayerCtrl& runner, std::vector<TouchEvent>& out,
                       int frame) {
    const eng::Vec3 pos = runner.object().position();
    if (!m_HasPlan || m_Runner.get() != &runner) PlanRun(runner);
    // On a ground row, with that row's contacts behind him and the next row's ahead: the
    // bouquet should be what the plan expects; if not, plan again from here.
    const int row = int(std::floor(pos.z));
    if (row != m_CheckedRow && runner.GetActionProc() == Action::Run && m_Plan.covers(row) &&
        m_Plan.steps[m_Plan.at(row)] == Step::Ground && pos.z - float(row) < 0.2f) {
        m_CheckedRow = row;
        const auto& held = runner.GetFlowerNum();
        bool same = PresentPoints(runner) == m_Plan.presentPoints[m_Plan.at(row)];
        for (int k = 0; k < MaxKinds; ++k) same = same && held[std::size_t(k)] == m_Plan.counts[m_Plan.at(row)][std::size_t(k)];
        if (!same) {
            ++m_Replans;
            PlanFrom(runner, row, LaneOf(pos.x));
        }
    }
    const int lane = m_Plan.complete ? FingerLane(m_Plan, pos.z, LaneOf(pos.x)) : LaneOf(pos.x);
    // The runner goes to where he stood when the touch began plus the finger's travel since.
    const float width = float(world.screen().width);
    const eng::Vec3 start = objOpe.GetTapPosion();
    const float travel = (LaneX(lane) - runner.GetBeginTapPosition().x) * DragWidthShare * width / DragUnits;
    const float x = std::clamp(start.x + travel, 0.f, width - 1);
    // The finger stays a little below where it touched down: a drag within 0.1 pixel of the
    // touch start steers nowhere, so the lane the runner started in could not be reached
    // again on the same horizontal line. Vertical travel does not move him sideways.
    const float y = start.y >= DragLift ? start.y - DragLift : start.y + DragLift;
    MoveTo(out, frame, eng::Vec2(x, y));
}

}  // namespace Game::AutoPlay

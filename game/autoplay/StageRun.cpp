/*
 * Plays stages without a window and turns what happens on screen into result records. PlayHeadless
 * resets the app's global stage state, boots a fresh world and then, frame by frame, feeds in
 * touches from the bot or a replay, steps the world and lets StageWatch look at the game.
 * StageWatch reads the game's operator and runner, settles a result, then waits for the following
 * attempt's title. PlayHeadless collects that result and resets the watch before it goes on.
 * AfterFrame has to run after the step of the same frame, since its frame numbers are derived from
 * that.
 */
#include "game/autoplay/StageRun.h"

#include <array>
#include <chrono>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/GD_StageList.h"
#include "game/data/StageCheck.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/flow/StageCannotFinish.h"
#include "game/player/GamePlayerCtrl.h"

namespace Game::AutoPlay {

namespace {

// Indexed by m_PresentId, as is kMinusNames below, so the order of the names has to follow the
// order of the ids.
constexpr std::array<std::string_view, 4> kPlusNames = {"Ring_Diamond", "Ring_Ruby", "Ring_Sapphire", "Box"};
constexpr std::array<std::string_view, 7> kMinusNames = {"Bee", "Axs", "Bottle", "Chainsaw", "Pumpkin", "Shark", "Scissors"};

// Both tables are indexed by the same id field, and m_IsPlus picks the table. The cast to an
// unsigned type turns a negative id into a huge one, so a single upper bound check catches both
// ends and prints "?".
std::string PresentName(const PresentData& p) {
    const auto id = std::size_t(p.m_PresentId);
    if (p.m_IsPlus) return "+" + std::string(id < kPlusNames.size() ? kPlusNames[id] : "?");
    return "-" + std::string(id < kMinusNames.size() ? kMinusNames[id] : "?");
}

using Action = GamePlayerCtrl::ActionProc;
using Clock = std::chrono::steady_clock;

}  // namespace

std::string_view ToString(Outcome outcome) {
    switch (outcome) {
        case Outcome::Unfinished: return "not finished";
        case Outcome::GreatSuccess: return "great success";
        case Outcome::Success: return "success";
        case Outcome::Refused: return "refused";
        case Outcome::Fell: return "fell";
        case Outcome::CannotFinish: return "cannot be finished";
    }
    return "";
}

// A failed stage has no flowers, presents or goal to tell of, so its line stops after the reason
// and the frame count.
std::string FormatResultLine(const StageResult& r) {
    if (r.failed())
        return "stage " + std::to_string(r.stage) + ": " + std::string(ToString(r.outcome)) + " (" + r.reason +
               "), frames " + std::to_string(r.frames);
    std::string line = "stage " + std::to_string(r.stage) + ": " + std::string(ToString(r.outcome)) + ", heart " +
                       std::to_string(r.heart) + "%, flowers";
    for (const auto& [name, count] : r.flowers) line += " " + name + " " + std::to_string(count);
    line += ", presents";
    if (r.presents.empty()) line += " none";
    for (const PresentData& p : r.presents) line += " " + PresentName(p);
    line += ", frames " + std::to_string(r.frames);
    // goalFrame stays -1 until a contact is seen, and frame 0 would count as a contact.
    line += r.goalFrame >= 0 ? ", goal contact at frame " + std::to_string(r.goalFrame) : ", no goal contact";
    return line;
}

// Clears the runner as well, so the next attempt has to be recognised afresh by its own run state.
void StageWatch::Reset() {
    m_Runner.reset();
    m_Ran = false;
    m_HasResult = false;
    m_NextReady = false;
    m_Result = StageResult{};
}

// A small state machine: wait for the run to begin, note the goal contact, take the result when
// the end wait starts, then look for the next title. Each stage of it returns early, so the order
// of the checks matters. The unfinishable check stands before the runner check because a stage
// that cannot end may have no runner at all.
void StageWatch::AfterFrame(eng::World& world, int frame) {
    (void)world;
    GmOperator* op = MainGameTestStaticInfo::GetOperator();
    GmObjOpe* objOpe = op ? op->m_ObjOperator.get() : nullptr;
    GamePlayerCtrl* runner = objOpe ? objOpe->GetPlayerCtrl() : nullptr;
    if (!op) return;
    if (!m_HasResult && op->IsStageUnfinishable()) {
        // Said once by the game; the attempt ends here, as no goal or runner will ever end it.
        m_HasResult = true;
        m_Result.stage = AppCommon::GetStageNo();
        m_Result.outcome = Outcome::CannotFinish;
        m_Result.reason = op->GetUnfinishableReason();
        // Frames are numbered from 0, so the count is one more: a report after frame 3 gives 4
        // frames.
        m_Result.frames = frame + 1;
        return;
    }
    if (m_HasResult) {
        if (m_Result.failed()) return;  // no attempt comes after a stage that cannot end
        // After the tap: the next attempt has its own runner and waits on the title.
        m_NextReady = !op->m_IsEndWait && runner && runner != m_Runner.get() && op->m_IsTitleSceneActive &&
                      !op->m_IsGame;
        return;
    }
    if (!runner) return;
    const Action state = runner->GetActionProc();
    // Both conditions are needed for a start: the game is on and the runner is in his Run action.
    // The runner is remembered here, because a different runner later is how the next attempt is
    // told from this one.
    if (!m_Ran && op->m_IsGame && state == Action::Run) {
        m_Ran = true;
        m_Runner = runner;
        m_Result.stage = AppCommon::GetStageNo();
        m_Result.bestRoute = BestRouteHeart(op->GetStageListNo());
    }
    // A runner other than the remembered one belongs to another attempt and must not write into
    // this result.
    if (!m_Ran || runner != m_Runner.get()) return;
    // Once the run has begun, an empty action is read as the goal contact. The test on goalFrame
    // keeps the first such frame, since the action may stay empty for many frames.
    if (state == Action::None && m_Result.goalFrame < 0) {
        m_Result.goalFrame = frame;
        m_Result.reachedGoal = true;
    }
    // The result is read when the end wait begins, and once only, because m_HasResult sends later
    // frames into the branch above.
    if (!op->m_IsEndWait) return;
    m_HasResult = true;
    m_Result.frames = frame + 1;
    if (m_Result.reachedGoal) m_Result.heart = runner->GetGoalPoint();
    // A cleared game is split by the heart points. One not cleared is a refusal if the goal was
    // reached and a fall if it was not.
    if (op->m_IsGameClear) m_Result.outcome = m_Result.heart >= GreatSuccessPoint ? Outcome::GreatSuccess : Outcome::Success;
    else m_Result.outcome = m_Result.reachedGoal ? Outcome::Refused : Outcome::Fell;
    const auto& list = runner->GetFlowerDataList();
    const auto& counts = runner->GetFlowerNum();
    // Kinds and counts are paired by index, and the loop ends with the shorter list.
    for (std::size_t k = 0; k < list.size() && k < counts.size(); ++k)
        m_Result.flowers.emplace_back(std::string(ToString(list[k].m_FlowerId)), counts[k]);
    m_Result.presents = runner->GetPresentList();
}

// Builds the course from the pattern with a default sheet. The answer is -1 for an incomplete
// route too, not just for a missing entry.
int BestRouteHeart(int listNo) {
    const StagePatternData* pattern = GD_StageList::GetDataList(listNo);
    if (!pattern) return -1;
    const CourseRoute route = FindBestRoute(BuildCourse(*pattern, GDM_StageDataBR::Sheet{}));
    return route.complete ? route.heart : -1;
}

// front() always has an element: PlayHeadless returns one result when the boot fails and adds an
// unfinished one when it has gathered none.
StageResult PlayStageHeadless(const HeadlessRun& run) {
    std::vector<StageResult> results = PlayHeadless(run);
    return results.front();
}

std::vector<StageResult> PlayHeadless(const HeadlessRun& run) {
    // Each run starts the app afresh: the stage counter, the switches and the stage list.
    // The app reads its save as it starts; the stage asked for wins over it.
    AppCommon::m_StageNo = run.stage - 1;
    // Stages are counted from 1 in a run and from 0 in the app, so stage 5 is passed on as 4.
    AppCommon::SetStartStageOverride(run.stage - 1);
    AppCommon::DebugIsDebugStage = false;
    GD_StageList::Release();
    StageCannotFinish::Clear();

    std::vector<StageResult> results;
    StageResult unfinished;
    unfinished.stage = run.stage;
    {
        eng::World world;
        // The screen size is set before the boot, so the game starts up with the size the touches
        // were made for.
        world.screen().width = run.width;
        world.screen().height = run.height;
        if (run.prepare) run.prepare(world);
        // The real start, frame for frame as the window runs it: a record made in the window
        // replays here exactly (and one made here in the window). Its frame 0 is the world's
        // first frame, so the fixed physics steps fall on the same frames in both.
        if (!Qos::BootApp(world)) {
            GD_StageList::Release();
            unfinished.outcome = Outcome::CannotFinish;
            unfinished.reason = "the game could not start";
            return {unfinished};
        }
        AutoPlayer bot;
        StageWatch watch;
        std::size_t next = 0;  // the next replayed touch
        // endFrame is the frame after the last one played: a record ending at 3050 plays frames 0
        // to 3049, unless maxFrames is smaller.
        const int last = run.replay ? std::min(run.maxFrames, run.replay->endFrame) : run.maxFrames;
        int frame = 0;
        bool reachedNext = false;
        for (; frame < last; ++frame) {
            if (watch.HasResult() && watch.Result().failed()) break;
            // The finished result is stored before Reset wipes it. With the bot the run ends here,
            // before any touch is made in the next attempt.
            if (watch.NextAttemptReady()) {
                reachedNext = true;
                // A replay goes on into the attempts it holds after this one.
                results.push_back(watch.Result());
                watch.Reset();
                if (!run.replay) break;
            }
            std::vector<TouchEvent> touches;
            const auto decideStart = Clock::now();
            if (run.replay) {
                // Takes all touches due by this frame; several may share one frame, and they keep
                // their recorded order.
                while (next < run.replay->touches.size() && run.replay->touches[next].frame <= frame)
                    touches.push_back(run.replay->touches[next++]);
            } else {
                touches = bot.Decide(world, frame);
            }
            for (const TouchEvent& t : touches) {
                // Touches go in before the step, so the frame they are numbered with is the one
                // that sees them.
                ApplyTouch(world.input(), t);
                if (run.record) run.record->touches.push_back(t);
            }
            const auto stepStart = Clock::now();
            world.step(1.f / 60.f);
            if (run.frameSeconds) run.frameSeconds->push_back(std::chrono::duration<double>(Clock::now() - stepStart).count());
            if (run.botSeconds) run.botSeconds->push_back(std::chrono::duration<double>(stepStart - decideStart).count());
            watch.AfterFrame(world, frame);
            // The break skips the loop's own increment, so frame is raised by hand to stay a count
            // of frames played.
            if (StageCannotFinish::IsReported()) {
                ++frame;
                break;
            }
        }
        // Handles an attempt the loop did not store: one whose result was in but whose next title
        // had not come, or one cut off midway. A replay that ends on a later title before the run
        // starts adds nothing.
        if (watch.HasResult()) {
            results.push_back(watch.Result());
        } else if (results.empty() || watch.Started() || StageCannotFinish::IsReported()) {
            unfinished.frames = frame;
            // In a later attempt of a replay the game has moved on, so the stage number comes from
            // the app and not from the request.
            if (!results.empty()) unfinished.stage = AppCommon::GetStageNo();
            if (StageCannotFinish::IsReported()) {
                unfinished.outcome = Outcome::CannotFinish;
                unfinished.reason = StageCannotFinish::Reason();
            }
            results.push_back(unfinished);
        }
        // Concerns the bot alone, as a replay may rightly end anywhere.
        if (!run.replay && !reachedNext && !StageCannotFinish::IsReported() &&
            !(watch.HasResult() && watch.Result().failed()))
            eng::log::warning("autoplay: stage " + std::to_string(run.stage) + " did not reach the next attempt in " +
                              std::to_string(frame) + " frames");
        if (run.record) {
            run.record->stage = run.stage;
            run.record->width = run.width;
            run.record->height = run.height;
            // Here frame equals the number of frames played, which is the end frame a replay needs
            // to stop at the same point.
            run.record->endFrame = frame;
        }
    }
    // The block above has closed, so the world, the bot and the watch are gone before the stage
    // list is released.
    GD_StageList::Release();
    return results;
}

}  // namespace Game::AutoPlay

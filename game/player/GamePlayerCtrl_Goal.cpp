// The goal: the runner walks up to the girl, the cameras frame the two, he proposes, the heart
// percentage is worked out and counted up with the presents, and she accepts greatly,
// accepts or refuses. Acceptance clears the stage; refusal is a game over.
#include <algorithm>
#include <string>

#include "app/GameSounds.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/player/GameParticleGenerator.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/GmBouquetCtrl2.h"
#include "game/player/GmClearPoint.h"
#include "game/player/GmGirlCtrl.h"
#include "game/player/TimedStep.h"

namespace Game {

namespace {

using PtNo = GameParticleGenerator::PtNo;
constexpr float WalkInTime = 1.5f;
constexpr float StopBeforeGirl = 2.1f;
constexpr std::string_view GoalLightName = "GoalLight";

// The call runs once for each camera that exists, up to two times, and a missing camera is
// skipped. What is passed in must therefore be fit to run twice with the same values.
template <class F>
void bothCameras(F&& call) {
    if (GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl()) call(*camera);
    if (GameCameraController* bg = MainGameTestStaticInfo::GetBGCameraCtrl()) call(*bg);
}

GmCanvasOpe* hud() { return MainGameTestStaticInfo::GetCanvasOpe(); }

// The heart count's ticks while the gauge counts from `from` to `to` % over `seconds`: one
// every 0.1 s, each at the pitch of the percentage it reaches.
eng::Routine heartCountTicks(int from, int to, float seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest count: 0.5 s gives 5 ticks, 0.2 s
    // gives 2. At least one tick is kept, so the divisions by ticks below never divide by zero.
    const int ticks = std::max(1, int(seconds / 0.1f + 0.5f));
    for (int k = 1; k <= ticks; ++k) {
        // The product is formed before the integer division, so the last tick lands exactly on
        // `to`. From 0 to 73 in 5 ticks the percentages are 14, 29, 43, 58 and 73.
        Qos::PlayGameSound(Qos::GameSound::HeartCount, Qos::HeartCountPitch(from + (to - from) * k / ticks));
        // The wait follows each sound, the last one included, so the routine lasts the full
        // `seconds` and a caller awaiting it stays level with the gauge.
        co_await eng::waitSeconds(seconds / float(ticks));
    }
}

// An effect created at the runner and parented to him, then placed in his frame.
void confetti(eng::SceneObject& runner, PtNo id, const eng::Vec3& addLocal, const eng::Vec3& angles, float scale) {
    eng::SceneObject* effect = GameParticleGenerator::Create(id, runner.position());
    if (!effect) return;
    effect->setParent(&runner, true);
    // The offset is added to the local position the effect already has, while the angles and the
    // scale below replace what was there.
    effect->setLocalPosition(effect->localPosition() + addLocal);
    effect->setLocalEuler(angles);
    effect->setLocalScale(eng::Vec3(scale, scale, scale));
}

void greatSuccessConfetti(eng::SceneObject& runner, int point) {
    confetti(runner, PtNo::Confetti_Teap, eng::Vec3(-0.5f, 0, 0), eng::Vec3(-75, 45, 0), 0.5f);
    confetti(runner, PtNo::Confetti_Teap, eng::Vec3(1.25f, 0, 0), eng::Vec3(-75, -45, 0), 0.5f);
    // Below 100 % the two side bursts are all. From 100 % on, a looping shower above him and a
    // second, closer pair of bursts join them.
    if (point < 100) return;
    if (eng::SceneObject* loop = GameParticleGenerator::Create(PtNo::Confetti_Loop, eng::Vec3(0, 0, 0))) {
        loop->setParent(&runner, true);
        loop->setLocalPosition(eng::Vec3(0, 5, 1));
        loop->setLocalScale(eng::Vec3(0.3f, 0.3f, 0.3f));
    }
    confetti(runner, PtNo::Confetti_Teap, eng::Vec3(-0.1f, 0, 0), eng::Vec3(-75, 45, 0), 0.5f);
    confetti(runner, PtNo::Confetti_Teap, eng::Vec3(0.9f, 0, 0), eng::Vec3(-75, -45, 0), 0.5f);
}

}  // namespace

// Finds the girl by child name and then by component, and returns null if either is missing.
// Callers must test the result, as the proposal runs on without her.
GmGirlCtrl* GamePlayerCtrl::goalGirl(eng::SceneObject* goal) const {
    eng::SceneObject* girlObject = goal ? goal->find("Girl") : nullptr;
    GmGirlCtrl* girl = girlObject ? girlObject->getComponent<GmGirlCtrl>() : nullptr;
    if (girl) return girl;
    const std::string key = "goal girl";
    // The key is the same for every goal, so the set-up and the goal entry share one warning per
    // runner, even if they pass different goals.
    if (std::find(m_LoggedMissing.begin(), m_LoggedMissing.end(), key) != m_LoggedMissing.end()) return nullptr;
    m_LoggedMissing.push_back(key);
    const std::string goalName = goal ? "\"" + goal->name() + "\"" : "(none)";
    eng::log::warning("GamePlayerCtrl: the goal " + goalName + " has no child \"Girl\"" +
                      (girlObject ? " with GmGirlCtrl" : "") + "; the proposal goes on without her");
    return nullptr;
}

int GamePlayerCtrl::GetClearPoint() {
    eng::Random fallback;
    // The score draws from the world's own generator; the local one only stands in when the runner
    // has no world. ProcGoalEnd asks once and stores the outcome, so later readers should use
    // GetGoalPoint instead of calling this again.
    eng::Random& random = world() ? world()->random() : fallback;
    return GmClearPoint::GetClearPoint(m_FlowerDataList, m_GetFlowerNum, m_TotalGetFlowerNum, random);
}

void GamePlayerCtrl::ProcGoalIn(eng::SceneObject* goalCheck, bool isGO) {
    (void)isGO;
    if (m_IsGoalIn) return;  // the goal is reached once per attempt
    m_IsGoalIn = true;
    // The steering target becomes the spot he stands on, and a timer of 10 is far past
    // MoveLerpTime (0.15 s), so no half-finished sideways move is left over to compete with the
    // walk-in.
    m_MokuTekiPos = object().position();
    m_MoveLerpTimer = 10;
    m_ActionProc = ActionProc::None;
    ChangeAnim(AnimationTransitionId::None);
    if (m_Rigid) m_Rigid->setVelocity(eng::Vec3(0, 0, 0));
    if (m_GoalEffect && world()) world()->destroy(m_GoalEffect.get());
    m_GoalEffect.reset();
    if (GmOperator* ope = MainGameTestStaticInfo::GetOperator()) ope->SetProcGoalIn();
    if (GmCanvasOpe* canvas = hud()) canvas->SetProcGoalIn();
    // With the velocity cleared and the body frozen, physics no longer moves him; from here
    // ProcGoalEnd places him directly through setPosition.
    if (m_Rigid) m_Rigid->setConstraints(eng::RigidbodyConstraints::FreezeAll);
    startRoutine(ProcGoalEnd(goalCheck));
}

// Runs the whole ending as one coroutine over many frames. The goal and the raw girlObject pointer
// are used only before the first wait; afterwards the girl is reached through her Ref, tested
// before each use, and the HUD, cameras and operator are looked up anew at each step.
eng::Routine GamePlayerCtrl::ProcGoalEnd(eng::Ref<eng::SceneObject> goal) {
    eng::SceneObject& self = object();
    eng::SceneObject* girlObject = goal ? goal->find("Girl") : nullptr;
    eng::Ref<GmGirlCtrl> girl = goalGirl(goal.get());

    // 1. walk-in
    const eng::Vec3 a = self.position();
    const eng::Vec3 g = girlObject ? girlObject->position() : (goal ? goal->position() : a);
    // The stop point takes the girl's x and y and lies 2.1 short of her in z: with her at z = 120
    // he stops at 117.9. The camera positions below are measured from this point too.
    const eng::Vec3 s(g.x, g.y, g.z - StopBeforeGirl);
    const eng::Vec3 toStop = s - a;
    // Height is left out of the heading so that he stays upright on the way. If he already stands
    // at the stop point in x and z there is no direction to turn to, and he keeps his rotation.
    if (toStop.x != 0 || toStop.z != 0) self.setRotation(eng::lookRotation(eng::Vec3(toStop.x, 0, toStop.z)));
    ChangeAnim(AnimationTransitionId::isGoalRunStop);
    float t = 0;
    for (;;) {
        t = StepTimer(t, deltaTime(), WalkInTime);
        // The position is worked out afresh from the start point each frame, so no error adds up:
        // at 0.75 s of 1.5 s he is half way. The camera is updated after the move to follow the
        // new position.
        self.setPosition(a + (s - a) * (t / WalkInTime));
        updateCamera();
        if (t >= WalkInTime) break;
        co_await eng::nextFrame();
    }
    co_await eng::nextFrame();

    // 2. arrival
    setBodyFace("head", "head2");
    // The shots face him, against the sun: his own goal light keeps him and the bouquet lit.
    if (eng::SceneObject* light = self.find(GoalLightName)) light->setActive(true);
    bothCameras([&](GameCameraController& c) {
        // The camera stands 1.25 up and 2 in front of the stop point, turned by 180 degrees to
        // look back at him. That is 0.1 short of the girl, who is 2.1 away, so she is not between
        // the two.
        c.SetLockCamera(s + eng::Vec3(GameCameraController::GoalCloseUpShiftX, 1.25f, 2), eng::Vec3(0, 180, 0));
    });
    bothCameras([](GameCameraController& c) { c.SetGoalInfo(0); });
    self.setRotation(eng::Quat(1, 0, 0, 0));
    if (m_BouquetCtrl) {
        eng::SceneObject& bouquet = m_BouquetCtrl->object();
        bouquet.setPosition(bouquet.position() + eng::Vec3(0, -0.1f, 0));
        m_BouquetCtrl->SetProcGoal();
    }
    co_await eng::waitSeconds(0.25);

    // 3. proposal
    if (girl) girl->SetAnimPropose();
    ChangeAnim(AnimationTransitionId::isPropose);
    co_await eng::waitSeconds(1.0);

    // 4. and 5. the two shots, 6. a pause
    bothCameras([&](GameCameraController& c) { c.SetMoveTargetPopUpMove(s + eng::Vec3(0, 0, 1.05f), 0.5f); });
    // The move target set above is 1.05 ahead of him, the middle of the 2.1 gap, so the shots
    // centre on the pair. The first shot's 0.4 s is waited out in full before the second is asked
    // for.
    bothCameras([](GameCameraController& c) { c.SetGoalCam1(0.4f); });
    co_await eng::waitSeconds(0.4);
    bothCameras([](GameCameraController& c) { c.SetGoalCam2(0.4f); });
    // This wait and the next add up to 0.75 s, longer than the 0.4 s handed to the second shot.
    co_await eng::waitSeconds(0.25);
    co_await eng::waitSeconds(0.5);

    // 7. score
    int point = GmClearPoint::Capped(GetClearPoint(), m_TotalGetFlowerNum);
    // The cap applies to the flower score alone; presents are added on top and the sum is not
    // capped again here. The field is written before the gauge starts, so GetGoalPoint is already
    // ahead of the number on screen.
    m_GoalPoint = point;
    // The last argument is true for the final count only: here when there are no presents,
    // otherwise in the loop's last round.
    if (GmCanvasOpe* canvas = hud()) canvas->SetHeartPersentText(point, 0.5f, float(point) / 100.f, m_GetPresentList.empty());
    co_await heartCountTicks(0, point, 0.5f);
    co_await eng::waitSeconds(0.2);

    // 8. presents
    for (std::size_t i = 0; i < m_GetPresentList.size(); ++i) {
        // Presents are settled in the order they were collected, and the index i is the same one
        // SetProcPresentGate gave the icon. The icon flies for 0.2 s before the gauge starts
        // towards the new total; the next icon sets off at once while that count runs.
        point += GmClearPoint::PresentPoint(m_GetPresentList[i]);
        m_GoalPoint = point;
        if (GmCanvasOpe* canvas = hud()) canvas->SetMovePresentIcon(int(i));
        Qos::PlayGameSound(Qos::GameSound::PresentFly, Qos::HeartCountPitch(point));
        co_await eng::waitSeconds(0.2);
        if (GmCanvasOpe* canvas = hud())
            canvas->SetHeartPersentText(point, 0.2f, float(point) / 100.f, i + 1 == m_GetPresentList.size());
    }
    co_await eng::waitSeconds(0.5);

    // 9. result
    ChangeAnim(AnimationTransitionId::None);
    // The answer is judged on the total with the presents, so a gate can change the outcome. Each
    // of the three branches takes 4 s from the answer to the call that ends the stage.
    const GmClearPoint::ProposeResult result = GmClearPoint::ResultOf(point);
    // The answer's own jingle plays alone: the run music fades out; once the jingle has
    // rung out, the result's music comes in.
    Qos::StopGameMusic();
    if (result == GmClearPoint::ProposeResult::GreatSuccess) {
        if (m_Animator) m_Animator->play("ProposeGreatSuccess");
        if (girl) girl->SetAnimGreatSuccess();
        Qos::PlayGameSound(Qos::GameSound::ProposeGreatSuccess);
        co_await eng::waitSeconds(2.5);  // the jingle (2.3 s) has rung out
        Qos::PlayGameMusic(Qos::GameMusic::Result);
        co_await eng::waitSeconds(1.5);
        greatSuccessConfetti(self, point);  // 10.
        // The end flag is set before the operator is told, so code reached from that call already
        // sees the sequence as ended. The co_return keeps an accepted proposal from running into
        // the refusal below.
        m_IsGoalEnd = true;
        if (GmOperator* ope = MainGameTestStaticInfo::GetOperator()) ope->SetGameClear(false, false);
        co_return;
    }
    if (result == GmClearPoint::ProposeResult::Success) {
        if (m_Animator) m_Animator->play("ProposeSuccess");
        if (girl) girl->SetAnimSuccess();
        Qos::PlayGameSound(Qos::GameSound::ProposeSuccess);
        co_await eng::waitSeconds(2.0);  // the jingle (1.75 s) has rung out
        Qos::PlayGameMusic(Qos::GameMusic::Result);
        co_await eng::waitSeconds(2.0);
        m_IsGoalEnd = true;  // 11.
        if (GmOperator* ope = MainGameTestStaticInfo::GetOperator()) ope->SetGameClear(false, false);
        co_return;
    }
    // Refusal is the remaining case: every result that is neither of the two acceptances ends up
    // here.
    if (m_Animator) m_Animator->play("ProposeFail");
    if (girl) girl->SetAnimFail();
    Qos::PlayGameSound(Qos::GameSound::ProposeFail);
    co_await eng::waitSeconds(2.0);

    // 12. refusal: the stage goes dark under a cold spot light, its music begins
    Qos::PlayGameMusic(Qos::GameMusic::ResultFail);
    if (GmOperator* ope = MainGameTestStaticInfo::GetOperator()) ope->SetStageLightBlack();
    // The goal light was switched on at the arrival to keep him bright; left on, it would compete
    // with the spot light.
    if (eng::SceneObject* light = self.find(GoalLightName)) light->setActive(false);
    if (eng::SceneObject* spot = self.find("SpotLight_Bad")) {
        spot->setActive(true);
        if (eng::Light* light = spot->getComponentInChildren<eng::Light>(true)) {
            light->setRange(10);
            light->setIntensity(5);
            // Activating the spot's root does not change a child's own active flag, so the light's
            // object is switched on separately.
            light->object().setActive(true);
        }
    }
    co_await eng::waitSeconds(2.0);
    m_IsGoalEnd = true;  // 13.
    if (GmOperator* ope = MainGameTestStaticInfo::GetOperator()) ope->SetGameOver();
}

}  // namespace Game

/*
 * Sets the runner up, switches his states and moves him every frame. create() runs once, from
 * onStart or earlier from SetStartInfo or SetStart, and caches the components the later calls work
 * with. SetStartInfo puts him in the waiting pose and fills the bouquet; SetStart turns him
 * forward, shows the bouquet and enters Run, after which onUpdate carries him ahead and eases him
 * towards m_MokuTekiPos. The timed routines of this class share m_ActionProc, m_NowMaxSpeed and
 * m_MoveLerpTimer with onUpdate, so writing one of them changes how he moves from the next update
 * on.
 */
#include "game/player/GamePlayerCtrl.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GameParticleGenerator.h"
#include "game/player/GmBouquetCtrl2.h"
#include "game/player/GmGetHand.h"
#include "game/player/GmGirlCtrl.h"
#include "game/player/GmGetHeadCtrl.h"
#include "game/player/GmPlayerHitTriggerCtrl.h"

namespace Game {

// The strings must match the animator's parameter names letter for letter. ChangeAnim tests for
// None before asking, and a new enum value needs its own case here or it ends at the last return.
const char* GamePlayerCtrl::AnimParameterName(AnimationTransitionId id) {
    switch (id) {
    case AnimationTransitionId::None: return "";
    case AnimationTransitionId::isRun: return "isRun";
    case AnimationTransitionId::isDead: return "isDead";
    case AnimationTransitionId::isDamage: return "isDamage";
    case AnimationTransitionId::isJump: return "isJump";
    case AnimationTransitionId::isLand: return "isLand";
    case AnimationTransitionId::isNotice: return "isNotice";
    case AnimationTransitionId::isGoalRunStop: return "isGoalRunStop";
    case AnimationTransitionId::isMuchBouquet: return "isMuchBouquet";
    case AnimationTransitionId::isPropose: return "isPropose";
    }
    return "";
}

GmBouquetCtrl2* GamePlayerCtrl::GetBouquetCtrl() const { return m_BouquetCtrl.get(); }
GmPlayerHitTriggerCtrl* GamePlayerCtrl::GetHitCtrl() const { return m_PlHitCtrl.get(); }
eng::Animator* GamePlayerCtrl::GetAnimator() const { return m_Animator.get(); }

// --- helpers shared by the files of this class ---

void GamePlayerCtrl::logMissing(const std::string& what) const {
    // The whole text is the key, so each distinct message is logged once per runner. The list is
    // mutable because const lookups report through it, and goalGirl keeps its own key in the same
    // list.
    if (std::find(m_LoggedMissing.begin(), m_LoggedMissing.end(), what) != m_LoggedMissing.end()) return;
    m_LoggedMissing.push_back(what);
    eng::log::warning("GamePlayerCtrl: the runner template \"" + object().name() + "\" has no " + what +
                      "; the runner goes on without it");
}

eng::SceneObject* GamePlayerCtrl::bodyChild(std::string_view name) const {
    return m_Body ? m_Body->find(name) : nullptr;
}

// The two faces are looked up separately, so a missing one is skipped and the other is still
// switched.
void GamePlayerCtrl::setBodyFace(std::string_view off, std::string_view on) {
    if (eng::SceneObject* face = bodyChild(off)) face->setActive(false);
    if (eng::SceneObject* face = bodyChild(on)) face->setActive(true);
}

// Searched anew on every call instead of being cached, so callers must expect null each time.
eng::SceneObject* GamePlayerCtrl::handObject() const {
    GmGetHand* hand = object().getComponentInChildren<GmGetHand>(true);
    return hand ? hand->owner() : nullptr;
}

eng::SceneObject* GamePlayerCtrl::dummyBouquet() const {
    eng::SceneObject* hand = handObject();
    return hand ? hand->find("DummyBouquet") : nullptr;
}

void GamePlayerCtrl::updateCamera() const {
    // The jump and goal routines call this too, because they place the runner themselves and the
    // camera has to follow the position just set.
    if (GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl()) camera->UpdateCameraMove();
}

void GamePlayerCtrl::setAnimFloat(std::string_view name, float value) const {
    if (m_Animator) m_Animator->setFloat(name, value);
}

// --- creation ---

void GamePlayerCtrl::onStart() { create(); }

void GamePlayerCtrl::create() {
    if (m_IsCreated) return;
    // Set before the work begins, so whichever of onStart, SetStartInfo and SetStart comes first
    // does the set-up and the others return at once.
    m_IsCreated = true;
    eng::SceneObject& go = object();
    m_GetFlowerNum = {0, 0, 0, 0};
    m_GetPresentList.clear();
    m_Rigid = go.getComponent<eng::Rigidbody>();
    m_Animator = go.getComponentInChildren<eng::Animator>(true);
    m_Collider = go.getComponent<eng::Collider>();

    m_Body = go.find("Body");
    if (m_Body) {
        m_BodyStPosY = m_Body->localPosition().y;
        m_BodyHeadRoot = m_Body->getComponentInChildren<GmGetHeadCtrl>(true);
    } else {
        logMissing("child \"Body\"");
    }
    m_NowMaxSpeed = m_DefaultSpeed = DefaultMaxMoveSpeed;
    // ProcReset brings the runner back to this point, so he must stand at his starting place
    // before the first call that reaches create().
    m_StPos = go.position();
    go.setLocalEuler(eng::Vec3(0, 0, 0));

    if (eng::SceneObject* hitCheck = go.find("PlHitCheck")) {
        m_PlHitCtrl = hitCheck->addComponent<GmPlayerHitTriggerCtrl>();
        // The trigger needs this pointer to pass its contacts on to the runner.
        m_PlHitCtrl->m_ParentCtrl = this;
    } else {
        logMissing("child \"PlHitCheck\" (nothing on the course can be touched)");
    }

    // Everything else the runner will need, said once now rather than later.
    if (!go.find("Bouquet_001")) logMissing("child \"Bouquet_001\"");
    // The dummy bouquet is sought below the hand, so with no hand only the hand is reported.
    if (!handObject())
        logMissing("hand (a child with GmGetHand)");
    else if (!dummyBouquet())
        logMissing("child \"DummyBouquet\" below its hand");
    if (!go.find("SpotLight_Bad")) logMissing("child \"SpotLight_Bad\"");
    if (!m_Animator) logMissing("animator");
    if (!m_Rigid) logMissing("rigid body");
}

// --- pre-run pose and run start ---

void GamePlayerCtrl::SetStartInfo() {
    // May be called before the runner's first frame, so creation is forced here.
    create();
    eng::SceneObject& go = object();
    // create() does not run twice, so an animator that was absent then gets a second lookup here;
    // the body gets the same further down.
    if (!m_Animator) m_Animator = go.getComponentInChildren<eng::Animator>(true);
    // Half a turn about y, together with the other face, makes the waiting pose. SetStart undoes
    // both.
    go.setLocalEuler(eng::Vec3(0, 180, 0));
    setBodyFace("head", "head1");

    if (GmOperator* ope = MainGameTestStaticInfo::GetOperator()) {
        const int stageNo = ope->GetStageListNo(false);
        // With a negative stage number or no record, m_FlowerDataList stays as it is, so a list
        // given through SetFlowerDataList survives. This has to come before SetInfo below, which
        // hands the list to the bouquet.
        if (const StagePatternData* data = stageNo >= 0 ? GD_StageList::GetDataList(stageNo) : nullptr)
            m_FlowerDataList = data->m_FlowerDataList;
    }

    if (eng::SceneObject* bouquet = go.find("Bouquet_001")) {
        // The bouquet template may carry its behaviour; otherwise the runner gives it one.
        m_BouquetCtrl = bouquet->getComponent<GmBouquetCtrl2>();
        if (!m_BouquetCtrl) m_BouquetCtrl = bouquet->addComponent<GmBouquetCtrl2>();
        m_BouquetCtrl->SetInfo(m_FlowerDataList);
        // Until the run starts, the dummy in the hand is shown in place of the real bouquet;
        // SetStart swaps the two.
        bouquet->setActive(false);
    }
    if (eng::SceneObject* dummy = dummyBouquet()) dummy->setActive(true);
    if (!m_Body) {
        m_Body = go.find("Body");
        if (m_Body) m_BodyStPosY = m_Body->localPosition().y;
    }
    // The course is built by now: a goal beside the runner without its girl is said here.
    if (eng::SceneObject* goal = go.parent() ? go.parent()->find("Goal") : nullptr) goalGirl(goal);
}

void GamePlayerCtrl::SetStart() {
    create();
    object().setLocalEuler(eng::Vec3(0, 0, 0));
    setBodyFace("head1", "head");
    if (m_BouquetCtrl) {
        eng::SceneObject& bouquet = m_BouquetCtrl->object();
        bouquet.setActive(true);
        bouquet.setPosition(bouquet.position() + eng::Vec3(0, -0.1f, 0));
    }
    if (eng::SceneObject* dummy = dummyBouquet()) dummy->setActive(false);
    // The bouquet is visible from now on but joins the hand only after the routine's 0.2 s wait.
    startRoutine(SetProcStart());
    m_NowWalkAnimId = AnimationTransitionId::None;
    ChangeAnim(AnimationTransitionId::isRun);
    ChangeActionProc(ActionProc::Run);
}

eng::Routine GamePlayerCtrl::SetProcStart() {
    co_await eng::waitSeconds(0.2);
    // Looked up after the wait, so the hand is the one present at that moment; without a hand or a
    // bouquet nothing is attached.
    eng::SceneObject* hand = handObject();
    if (m_BouquetCtrl && hand) m_BouquetCtrl->object().setParent(hand, true);
}

// --- state and animation switches ---

void GamePlayerCtrl::ChangeActionProc(ActionProc proc) {
    // Entering Run from another state drops any unfinished sideways move: the target becomes the
    // present position, and a timer of 10 is far past MoveLerpTime (0.15), so onUpdate does not
    // ease. Asking for Run while already running leaves a move in progress alone.
    if (proc == ActionProc::Run && m_ActionProc != ActionProc::Run) {
        m_MoveLerpTimer = 10;
        m_MokuTekiPos = object().position();
    }
    m_ActionProc = proc;
}

void GamePlayerCtrl::ChangeAnim(AnimationTransitionId animId) {
    // The old parameter is cleared before the new one is set, so this method keeps at most one of
    // them true. Passing None just clears the current one.
    if (m_Animator && m_AnimId != AnimationTransitionId::None) m_Animator->setBool(AnimParameterName(m_AnimId), false);
    m_AnimId = animId;
    if (m_Animator && animId != AnimationTransitionId::None) m_Animator->setBool(AnimParameterName(animId), true);
}

void GamePlayerCtrl::ChangeRunning(bool isReset) {
    // Forgetting the remembered walk animation makes the test below pass, so the run animation is
    // set again even if isRun was recorded.
    if (isReset) m_NowWalkAnimId = AnimationTransitionId::None;
    if (m_NowWalkAnimId != AnimationTransitionId::isRun) ChangeAnim(AnimationTransitionId::isRun);
}

// --- every frame ---

void GamePlayerCtrl::onUpdate() {
    const float dt = deltaTime();
    eng::SceneObject& go = object();
    // Damage still advances, at the speed ProcGimmick is ramping. Jump and Fall are left out
    // because their routines set the position themselves, and a second advance would add to
    // theirs.
    const bool advances =
        m_ActionProc == ActionProc::Run || m_ActionProc == ActionProc::Damage || m_ActionProc == ActionProc::GoalIn;
    // At the default speed of 7.5 and a frame of 1/60 s this is a step of 0.125 units.
    if (advances && !m_IsWallStop) go.setPosition(go.position() + go.forward() * (m_NowMaxSpeed * dt));

    if (m_ActionProc == ActionProc::Run && !m_IsWallStop && m_MoveLerpTimer < MoveLerpTime) {
        m_MoveLerpTimer += dt;
        const eng::Vec3 p = go.position();
        m_MokuTekiPos.y = p.y;
        // The target takes over the current height and the coordinate along the course, so only
        // the sideways one is eased: x for an even m_MoveDirNo, z for an odd one. Otherwise the
        // target would drag him back against the advance above.
        if (m_MoveDirNo % 2 == 0)
            m_MokuTekiPos.z = p.z;
        else
            m_MokuTekiPos.x = p.x;
        // The fraction applies to the distance still left, not to the whole way. With steps of
        // 0.05 s and a target 1 unit away, t is 1/3, 2/3 and 1, and the offset goes 0.33, 0.78, 1.
        const float t = std::clamp(m_MoveLerpTimer / MoveLerpTime, 0.f, 1.f);
        go.setPosition(p + (m_MokuTekiPos - p) * t);
    }
    updateCamera();
}

void GamePlayerCtrl::onLateUpdate() {
    // Movement is done by setting positions, so velocity picked up from contacts is wiped each
    // frame before it can add a drift.
    if (m_ActionProc != ActionProc::GoalIn && m_ActionProc != ActionProc::Dead && m_Rigid)
        m_Rigid->setVelocity(eng::Vec3(0, 0, 0));
    if (m_BouquetCtrl) m_BouquetCtrl->UpdateBouquet();
}

// --- removal ---

void GamePlayerCtrl::ProcDestroy() {
    if (world()) world()->destroy(owner());
}

void GamePlayerCtrl::onDestroy() {
    // The goal effect is a separate object, so it has to be destroyed along with the runner.
    if (m_GoalEffect && world()) world()->destroy(m_GoalEffect.get());
}

void GamePlayerCtrl::ProcReset() {
    eng::SceneObject& go = object();
    m_ActionProc = ActionProc::None;
    ChangeAnim(AnimationTransitionId::None);
    m_IsWallStop = false;
    m_NowWalkAnimId = AnimationTransitionId::None;
    go.setPosition(m_StPos);
    go.setLocalEuler(eng::Vec3(0, 0, 0));
    go.setLocalScale(eng::Vec3(1, 1, 1));
    m_MokuTekiPos = m_StPos;
    if (m_GoalEffect && world()) world()->destroy(m_GoalEffect.get());
    // Cleared after the destroy, so that onDestroy or ProcGoalIn does not ask for the same effect
    // again.
    m_GoalEffect.reset();
}

void GamePlayerCtrl::SetEffectGlitter() {
    if (eng::SceneObject* effect = createEffectOnRunner(int(GameParticleGenerator::PtNo::RankUp))) {
        effect->setPosition(effect->position() + eng::Vec3(0, 1, 0));
        effect->setLocalScale(eng::Vec3(0.25f, 0.25f, 0.25f));
    }
}

eng::SceneObject* GamePlayerCtrl::createEffectOnRunner(int ptNo) {
    eng::SceneObject* effect =
        GameParticleGenerator::Create(GameParticleGenerator::PtNo(ptNo), object().position());
    // Parented so that the effect travels with the runner. The result is null when no effect was
    // created, and callers must check for it.
    if (effect) effect->setParent(owner(), true);
    return effect;
}

}  // namespace Game

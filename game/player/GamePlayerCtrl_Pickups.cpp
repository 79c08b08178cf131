// What the runner picks up and what hits him: flowers into the per-kind counts, a gimmick
// hit that costs up to 3 flowers of every kind, a present gate's half, and the bouquet size
// rank events these cause.
#include <algorithm>

#include "app/AppCommon.h"
#include "app/GameSounds.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/hud/GaugeColors.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/player/GameParticleGenerator.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/GmBouquetCtrl2.h"
#include "game/player/GmBouquetRank.h"
#include "game/stage/GmFlowerCtrl.h"
#include "game/stage/GmPresentGateCtrl.h"

namespace Game {

namespace {

using PtNo = GameParticleGenerator::PtNo;
constexpr int MaxLossPerKind = 3;

// Switching off the collider keeps the same object from being counted again on a further contact.
// Only the collider on the touched object itself is affected, not those of its parents or
// children.
void disableCollider(eng::SceneObject& go) {
    if (eng::Collider* collider = go.getComponent<eng::Collider>()) collider->setEnabled(false);
}

}  // namespace

int GamePlayerCtrl::flowerIndex(int flowerId) const {
    // The result is used as an index into the per-kind counts, so -1 means that the flower's kind
    // does not count on this stage.
    if (m_BouquetCtrl) return m_BouquetCtrl->IsExistFlowerId(flowerId);
    // Without a bouquet the stage's list still says which kinds count.
    for (std::size_t i = 0; i < m_FlowerDataList.size(); ++i)
        if (int(m_FlowerDataList[i].m_FlowerId) == flowerId) return int(i);
    return -1;
}

// --- flowers ---

void GamePlayerCtrl::SetProcFlower(eng::SceneObject* go) {
    if (!go) return;
    disableCollider(*go);
    // The contact reports the object with the collider; the flower's data sits on its parent,
    // which is also what gets hidden at the end.
    eng::SceneObject* flowerObject = go->parent();
    GmFlowerCtrl* flower = flowerObject ? flowerObject->getComponent<GmFlowerCtrl>() : nullptr;
    const int setNo = flower ? flowerIndex(flower->GetFlowerId()) : -1;
    // There are four counters, so a kind listed at index 4 or later is not counted. Such a flower
    // still disappears, but without sound, vibration or gauge change.
    if (setNo >= 0 && setNo < int(m_GetFlowerNum.size())) {
        const int prev = m_TotalGetFlowerNum;
        m_GetFlowerNum[std::size_t(setNo)] += 1;
        // The total must stay the sum of the per-kind counts, so both change together here and in
        // SetProcGimmick.
        m_TotalGetFlowerNum += 1;
        GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
        if (hud) hud->AngerAnimSetUp(setNo, flower->GetFlowerId());
        AppCommon::SetVibrationSmall();
        Qos::PlayGameSound(Qos::GameSound::FlowerGet);
        if (hud) hud->SetFlowerGauge(m_TotalGetFlowerNum, m_GetFlowerNum);
        if (m_BouquetCtrl) m_BouquetCtrl->SetProcFlowerUpdate(m_TotalGetFlowerNum, m_GetFlowerNum);
        // The rank is judged from the totals before and after this flower, once the gauge and the
        // bouquet have the new counts. An empty result means no rank was crossed.
        if (auto rank = GmBouquetRank::RankUp(prev, m_TotalGetFlowerNum)) rankEvent(*rank, true);
        // The effect hangs on the runner and not on the flower, so it outlives the flower being
        // hidden below. It is placed 1.25 up and 0.1 behind him.
        if (eng::SceneObject* effect = createEffectOnRunner(int(PtNo::GetFlower)))
            effect->setPosition(effect->position() + eng::Vec3(0, 1.25f, 0) + object().forward() * -0.1f);
    }
    if (flowerObject) flowerObject->setActive(false);
}

// --- gimmick hit ---

void GamePlayerCtrl::SetProcGimmick(eng::SceneObject* go) {
    if (!go) return;
    disableCollider(*go);
    m_ActionProc = ActionProc::Damage;
    ChangeAnim(AnimationTransitionId::isDamage);
    Qos::PlayGameSound(Qos::GameSound::Damage);
    const int saved = m_TotalGetFlowerNum;
    // The loop reads the stage's list and the counts by the same index, so it stops at the shorter
    // of the two. With an empty list nothing is lost.
    const std::size_t kinds = std::min(m_FlowerDataList.size(), m_GetFlowerNum.size());
    for (std::size_t k = 0; k < kinds; ++k) {
        const int old = m_GetFlowerNum[k];
        // A kind never drops below zero: counts of 5, 2, 0 and 4 become 2, 0, 0 and 1, and the
        // total goes from 11 to 3.
        const int lost = std::min(MaxLossPerKind, old);
        m_GetFlowerNum[k] = old - lost;
        m_TotalGetFlowerNum -= lost;
        // Petals fly once for each kind he held, whatever the number lost. The sum relies on the
        // petal effects following Petal_Red in the same order as the flower colour values.
        if (old > 0) createEffectOnRunner(int(PtNo::Petal_Red) + int(m_FlowerDataList[k].m_FlowerColor));
    }
    if (m_BouquetCtrl) m_BouquetCtrl->SetProcFlowerUpdate(m_TotalGetFlowerNum, m_GetFlowerNum);
    if (GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe()) hud->SetFlowerGauge(m_TotalGetFlowerNum, m_GetFlowerNum);
    // Comparing the totals from before and after the whole loop gives at most one rank event per
    // hit, however many flowers went.
    if (auto rank = GmBouquetRank::RankDown(saved, m_TotalGetFlowerNum)) rankEvent(*rank, false);
    startRoutine(ProcGimmick());
}

// --- bouquet size rank ---

void GamePlayerCtrl::rankEvent(int rank, bool isUp) {
    const float time = isUp ? 0.25f : 1.f;
    if (GameCameraController* camera = MainGameTestStaticInfo::GetCameraCtrl()) camera->SetBouquetSizeChange(time, rank);
    if (GameCameraController* bg = MainGameTestStaticInfo::GetBGCameraCtrl()) bg->SetBouquetSizeChange(time, rank);
    if (GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe()) hud->SetBouquetImage(rank, isUp);
    // This must be set before the effect calls, which take no argument and read the rank from this
    // field to find their place.
    m_RankEffectNo = rank;
    if (isUp)
        SetEffectBouquetRankUP();
    else
        SetEffectBouquetRankDown();
    if (m_BouquetCtrl) m_BouquetCtrl->SetProcBouquetSize(rank);
}

namespace {

// The smoke of a rank change puffs behind the size label it comes with, in the HUD camera's
// world (on its layer: the stage cameras do not show the HUD, nor the HUD camera layer 0).
void placeRankEffect(PtNo id, int rank) {
    eng::SceneObject* effect = GameParticleGenerator::Create(id, eng::Vec3(0, 0, 0));
    if (!effect) return;
    GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
    effect->setPosition(hud ? hud->GetBouquetImageHudPos(rank) : eng::Vec3(0, 0, 0));
    effect->setLocalScale(eng::Vec3(GamePlayerCtrl::RankEffectScale));
    MoveToHudLayer(effect);
}

}  // namespace

void GamePlayerCtrl::SetEffectBouquetRankUP() { placeRankEffect(PtNo::Bouquet_RankUp, m_RankEffectNo); }
void GamePlayerCtrl::SetEffectBouquetRankDown() { placeRankEffect(PtNo::Bouquet_RankDown, m_RankEffectNo); }

// --- present gates ---

void GamePlayerCtrl::SetProcPresentGate(eng::SceneObject* go) {
    if (!go) return;
    disableCollider(*go);
    // The touched half lies two levels below the gate's root, where the controller sits. A contact
    // without one adds no present, though its collider is already off.
    eng::SceneObject* gateObject = go->parent() ? go->parent()->parent() : nullptr;
    GmPresentGateCtrl* gate = gateObject ? gateObject->getComponent<GmPresentGateCtrl>() : nullptr;
    if (!gate) return;
    const float x = go->position().x;
    // The gate itself decides whether this entry counts; if it declines, no present, effect or
    // icon follows.
    if (!gate->SetProcGateIn(x)) return;
    // The sign of the half's world x tells the side. With the plus on the right, a half at x = 0.9
    // is plus and one at -0.9 minus; with the flag false it is the reverse. Exactly 0 counts as
    // minus either way.
    const bool isPlus = gate->IsGateRPlus() ? x > 0 : x < 0;
    const int id = isPlus ? gate->GetPlusPresentId() : gate->GetMinusPresentId();
    m_GetPresentList.emplace_back(id, isPlus);

    if (eng::SceneObject* effect =
            GameParticleGenerator::Create(isPlus ? PtNo::GateInPlus : PtNo::GateInMinus, object().position())) {
        const eng::Vec3 bodyScale = m_Body ? m_Body->localScale() : eng::Vec3(1, 1, 1);
        effect->setLocalScale(bodyScale);
        // The height follows the body's size: at a scale of 1.2 the effect sits 1.56 above him. It
        // is placed in world space first and attached to the runner afterwards.
        effect->setPosition(effect->position() + eng::Vec3(0, 1.3f * bodyScale.x, 0) + eng::Vec3(0, 0, -0.5f));
        effect->setParent(owner(), true);
    }
    AppCommon::SetVibrationSmall();
    Qos::PlayGameSound(isPlus ? Qos::GameSound::GatePlus : Qos::GameSound::GateMinus);
    // The icon's slot is the present's index in the list, 0 for the first, and ProcGoalEnd uses
    // the same index to move it. Entries must therefore not be reordered or removed during the
    // run.
    if (GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe())
        hud->SetPresentIcon(int(m_GetPresentList.size()) - 1, id, isPlus);
}

}  // namespace Game

/*
 * Shows one flower kind as a bouquet whose look depends on a level from 0 to 3. SetInfo must run
 * first: it collects the child objects as heads, gives them the kind's material and sets the level
 * 0 scales. SetProcFlowerUpdate then switches heads on and starts a routine that blends position
 * and scale over GrowTime.
 */
#include "game/player/GmBouquetCtrl.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace Game {

void GmBouquetCtrl::SetInfo(int id) {
    m_FlowerId = id;
    m_FlowerList.clear();
    GmOperator* op = MainGameTestStaticInfo::GetOperator();
    auto material = op ? op->GetFlowerMat(id) : nullptr;
    for (const auto& child : object().children()) {
        m_FlowerList.push_back(child.get());
        if (material)
            if (auto* renderer = child->getComponent<eng::MeshRenderer>()) renderer->setSharedMaterial(material);
        child->setActive(false);
    }
    m_StScale = eng::Vec3(0.5f, 0.5f, 0.5f);
    object().setLocalScale(m_StScale);
    // These scales match what ProcFlowerUpdate aims for at level 0, so the first growth starts
    // from a consistent pose.
    for (auto& child : m_FlowerList) child->setLocalScale(eng::Vec3(1.5f, 1.5f, 1.5f));
}

void GmBouquetCtrl::SetProcFlowerUpdate(int num) {
    if (!object().activeInHierarchy()) return;
    // Level 0 shows head 0, level 1 shows heads 0 to 10, and level 2 shows heads 0 to 20.
    for (std::size_t i = 0; i < m_FlowerList.size(); ++i)
        if (m_FlowerList[i]) m_FlowerList[i]->setActive(num * 10 >= int(i));
    // Two routines would write the same scales, so the old one is stopped. The new one starts from
    // wherever the heads are now, which avoids a jump.
    if (m_ProcRoutine.isRunning()) stopRoutine(m_ProcRoutine);
    m_ProcRoutine = startRoutine(ProcFlowerUpdate(num));
}

eng::Routine GmBouquetCtrl::ProcFlowerUpdate(int num) {
    // Level 2 gives v = 0.667, so the heads shrink to about 1.17 while the bouquet grows to about
    // 0.83.
    const float v = float(std::clamp(num, 0, 3)) / 3.f;
    // The first head stands for all of them, as the routine gives each head the same local
    // position and scale.
    eng::SceneObject* first = m_FlowerList.empty() ? nullptr : m_FlowerList.front().get();
    const eng::Vec3 childPos0 = first ? first->localPosition() : eng::Vec3(0, 0, 0);
    const eng::Vec3 childScale0 = first ? first->localScale() : eng::Vec3(1, 1, 1);
    const eng::Vec3 ownScale0 = object().localScale();
    const eng::Vec3 childPos1 = eng::Vec3(0, -0.01f, -0.01f) * (1 - v);
    const eng::Vec3 childScale1 = eng::Vec3(1, 1, 1) * (1.5f - 0.5f * v);
    const eng::Vec3 ownScale1 = eng::Vec3(1, 1, 1) * (0.5f + 0.5f * v);
    float t = 0;
    for (;;) {
        t = std::min(t + deltaTime(), GrowTime);
        const float k = t / GrowTime;
        object().setLocalScale(ownScale0 + (ownScale1 - ownScale0) * k);
        for (auto& child : m_FlowerList) {
            if (!child) continue;
            child->setLocalPosition(childPos0 + (childPos1 - childPos0) * k);
            child->setLocalScale(childScale0 + (childScale1 - childScale0) * k);
        }
        if (t >= GrowTime) {
            m_ProcRoutine = {};
            co_return;
        }
        co_await eng::nextFrame();
    }
}

eng::Routine GmBouquetCtrl::ProcFollowEnable(float targetTime) {
    const eng::Quat start = object().rotation();
    float t = 0;
    for (;;) {
        // A target time of zero or less skips the division and finishes the turn in the first
        // step.
        t = targetTime > 0 ? std::min(t + deltaTime(), targetTime) : targetTime;
        object().setRotation(glm::slerp(start, m_StRot, targetTime > 0 ? t / targetTime : 1.f));
        if (t >= targetTime) co_return;
        co_await eng::nextFrame();
    }
}

void GmBouquetCtrl::onUpdate() {
    if (m_IsPosFollow && m_HandPos) object().setPosition(m_HandPos->position());
}

}  // namespace Game

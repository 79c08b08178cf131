/*
 * Shows either the recipe or the picked mix as one stacked bar, and scores how well the two match.
 * SetInfo comes first: it collects the segments and keeps the recipe, then makes the perfect-mix
 * effect for the live form, or fixed widths and flower icons for the recipe form. In the live
 * form, ProcGauge starts a routine that compares the counts with the stored recipe, switches the
 * effect and slides the widths. m_GaugeRects holds the current widths that moves start from and
 * GetIconPos reads.
 */
#include "game/hud/GmFlowerGaugeCtrl2.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/hud/GaugeColors.h"
#include "game/hud/GmCanvasOpe.h"
#include "game/player/GameParticleGenerator.h"

namespace Game {

void GmFlowerGaugeCtrl2::SetInfo(const std::vector<FlowerData>& list, bool isModel) {
    m_FlowerDataList = list;
    m_GaugeSegments = {};
    m_GaugeRects = {};
    eng::SceneObject* link = object().find("GaugeRoot");
    for (std::size_t k = 0; k < 4; ++k) {
        link = link && link->childCount() > 0 ? link->child(0) : nullptr;
        if (!link) break;
        m_GaugeSegments[k] = link->getComponent<eng::UiRect>();
        if (k < list.size())
            if (auto* image = link->getComponent<eng::Image>()) image->setColor(GaugeFlowerColor(list[k].m_FlowerColor));
        if (m_GaugeSegments[k]) m_GaugeRects[k] = m_GaugeSegments[k]->size();
    }
    // Both forms start from zero widths; the recipe form sets its own below, while the live one
    // waits for ProcGauge.
    ProcReset();

    if (!isModel) {
        // Only the newest perfect effect is kept; one made by an earlier set-up goes.
        if (m_BGEffect_Perfect) world()->destroy(m_BGEffect_Perfect.get());
        m_BGEffect_Perfect = GameParticleGenerator::Create(GameParticleGenerator::PtNo::GaugeBack_Perfect, object().position());
        if (eng::SceneObject* effect = m_BGEffect_Perfect.get()) {
            effect->setParent(owner(), true);
            MoveToHudLayer(effect);
            effect->setLocalPosition(effect->localPosition() + eng::Vec3(0, 0, 1));
            effect->setActive(false);
        }
        return;
    }

    eng::SceneObject* firstIcon = object().find("Flower_Icon");
    const eng::Vec3 iconAt = firstIcon ? firstIcon->position() : eng::Vec3(0, 0, 0);
    // Copies from an earlier set-up go first, so repeated calls do not pile up icons.
    for (auto& copy : m_AddIconList)
        if (copy) world()->destroy(copy.get());
    m_AddIconList.clear();
    GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
    for (std::size_t k = 0; k < 4; ++k) {
        if (k >= list.size()) {
            setWidth(int(k), 0);
            continue;
        }
        // The width must be set before GetIconPos is called below, which uses it to find the
        // middle. A ratio of 5 gives 213, half the bar.
        setWidth(int(k), list[k].m_FlowerRatio * 0.1f * GaugeWidth);
        if (!firstIcon) continue;
        eng::SceneObject* icon = firstIcon;
        if (k > 0) {
            icon = world()->instantiate(*firstIcon, owner());
            icon->setLocalScale(eng::Vec3(1, 1, 1));
            m_AddIconList.push_back(icon);
        }
        const eng::Vec3 mid = GetIconPos(int(k));
        icon->setPosition(eng::Vec3(mid.x, iconAt.y, iconAt.z));
        if (auto* image = icon->getComponent<eng::Image>()) {
            const int id = int(list[k].m_FlowerId);
            const auto* sprites = hud ? &hud->GetFlowerTexList() : nullptr;
            if (sprites && id >= 0 && id < int(sprites->size())) image->setSprite((*sprites)[std::size_t(id)]);
        }
    }
}

void GmFlowerGaugeCtrl2::ProcGauge(int totalNum, const std::array<int, 4>& getNum) {
    if (m_MoveRoutine.isRunning()) stopRoutine(m_MoveRoutine);
    m_MoveRoutine = startRoutine(ProGaugeMove(totalNum, getNum));
}

void GmFlowerGaugeCtrl2::ProcReset() {
    for (int k = 0; k < 4; ++k) setWidth(k, 0);
}

// Removes the icon copies but keeps the first icon, which SetInfo needs as the template for new
// ones. The perfect effect is only hidden, so a later move can light it again.
void GmFlowerGaugeCtrl2::ProcEnd() {
    if (m_MoveRoutine.isRunning()) stopRoutine(m_MoveRoutine);
    m_MoveRoutine = {};
    for (auto& copy : m_AddIconList)
        if (copy) world()->destroy(copy.get());
    m_AddIconList.clear();
    if (m_BGEffect_Perfect) m_BGEffect_Perfect->setActive(false);
}

eng::Vec3 GmFlowerGaugeCtrl2::GetIconPos(int setNo) const {
    if (setNo < 0 || setNo >= 4 || !m_GaugeSegments[std::size_t(setNo)]) return object().position();
    eng::UiRect* segment = m_GaugeSegments[std::size_t(setNo)].get();
    segment->sync();
    const float width = m_GaugeRects[std::size_t(setNo)].x;
    // Half the width is added to reach the middle, scaled by the gauge's world scale: a 213-wide
    // segment at scale 0.5 moves the point by 53.25.
    return segment->object().position() + eng::Vec3(1, 0, 0) * (width / 2 * object().lossyScale().x);
}

float GmFlowerGaugeCtrl2::GetSegmentWidth(int k) const {
    return k >= 0 && k < 4 ? m_GaugeRects[std::size_t(k)].x : 0;
}

// Divides each picked share by its recipe share and adds a part of 1/n by how near the result is
// to 1: all of it within 3 %, 0.8 of it within 7 %, half within 30 %, otherwise nothing. With
// ratios 5 and 5 and counts 48 and 52, the results are 0.96 and 1.04, so each adds 0.4 and the
// score is 0.8.
float GmFlowerGaugeCtrl2::PerfectScore(const std::vector<FlowerData>& list, int totalNum,
                                       const std::array<int, 4>& getNum) {
    const float n = float(list.size());
    float score = 0;
    for (std::size_t k = 0; k < list.size() && k < 4; ++k) {
        const float share = totalNum > 0 ? float(getNum[k]) / float(totalNum) : 0;
        const float want = list[k].m_FlowerRatio / 10;
        if (want <= 0) continue;
        const float d = share / want;
        if (d >= 0.97f && d <= 1.03f)
            score += 1 / n;
        else if (d >= 0.93f && d <= 1.07f)
            score += 0.8f / n;
        else if (d >= 0.7f && d <= 1.3f)
            score += 0.5f / n;
    }
    return score;
}

eng::Routine GmFlowerGaugeCtrl2::ProGaugeMove(int totalNum, std::array<int, 4> getNum) {
    std::array<float, 4> from{}, to{};
    for (std::size_t k = 0; k < 4; ++k) {
        from[k] = m_GaugeRects[k].x;
        to[k] = totalNum > 0 ? float(getNum[k]) / float(totalNum) * GaugeWidth : 0;
    }
    // Sums of thirds land a hair below 1; the whole-mix match still counts as perfect.
    const bool perfect = PerfectScore(m_FlowerDataList, totalNum, getNum) >= 1 - 1e-4f;
    // Decided from the counts at the start of the move, so the effect switches before the segments
    // reach their new widths.
    if (m_BGEffect_Perfect) m_BGEffect_Perfect->setActive(perfect);
    float t = 0;
    for (;;) {
        t = std::min(t + deltaTime(), MoveTime);
        for (int k = 0; k < 4; ++k) setWidth(k, from[std::size_t(k)] + (to[std::size_t(k)] - from[std::size_t(k)]) * (t / MoveTime));
        if (t >= MoveTime) {
            m_MoveRoutine = {};
            co_return;
        }
        co_await eng::nextFrame();
    }
}

void GmFlowerGaugeCtrl2::setWidth(int k, float width) {
    auto& size = m_GaugeRects[std::size_t(k)];
    // Stored even when there is no rectangle to resize, since the next move starts from this
    // value.
    size.x = width;
    if (eng::UiRect* rect = m_GaugeSegments[std::size_t(k)].get()) rect->setSize(eng::Vec2(width, rect->size().y));
}

}  // namespace Game

/*
 * Draws a flower gauge as a chain of nested segments and places a flower icon over the middle of
 * each recipe share. SetInfo must run first: it finds the segments, lays out the icons, records
 * their world positions and sets the widths to zero. ProcGauge then starts a routine that slides
 * the widths from their current values to the picked shares. Widths change through setWidth, which
 * stores each one in m_GaugeRects, so a new move starts where the last one stopped.
 */
#include "game/hud/GmFlowerGaugeCtrl.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/hud/GmCanvasOpe.h"

namespace Game {

namespace {

// Marker colours by slot: red, blue, yellow, and red plus blue.
eng::Color markerColor(std::size_t k) {
    switch (k) {
    case 0: return eng::Color(1, 0, 0, 1);
    case 1: return eng::Color(0, 0, 1, 1);
    case 2: return eng::Color(1, 0.92f, 0.016f, 1);
    default: return eng::Color(1, 0, 1, 1);
    }
}

}  // namespace

void GmFlowerGaugeCtrl::SetInfo(const std::vector<FlowerData>& list) {
    m_GaugeSegments = {};
    m_GaugeRects = {};
    eng::SceneObject* link = object().find("GaugeRoot");
    for (std::size_t k = 0; k < 4; ++k) {
        // Segments are nested, so each step goes down to the first child of the last. A break in
        // the chain leaves the remaining entries empty, with zero size.
        link = link && link->childCount() > 0 ? link->child(0) : nullptr;
        if (!link) break;
        m_GaugeSegments[k] = link->getComponent<eng::UiRect>();
        if (m_GaugeSegments[k]) m_GaugeRects[k] = m_GaugeSegments[k]->size();
    }

    m_FlowerIconPosList.clear();
    GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
    float x = -GaugeWidth / 2;
    for (std::size_t k = 0; k < 4; ++k) {
        eng::SceneObject* icon = object().find("Flower_Icon" + std::to_string(k + 1));
        if (!icon) continue;
        if (k >= list.size()) {
            icon->setPosition(icon->position() + eng::Vec3(10000, 0, 0));
        } else {
            // Ratios count tenths of the bar: with 5 and 3 the spans are 360 and 216, so the icons
            // sit at x = -180 and 108.
            const float span = GaugeWidth * list[k].m_FlowerRatio * 0.1f;
            const eng::Vec3 p = icon->localPosition();
            icon->setLocalPosition(eng::Vec3(x + span * 0.5f, p.y, p.z));
            if (icon->childCount() > 0) {
                eng::SceneObject* marker = icon->child(0);
                if (auto* rect = marker->getComponent<eng::UiRect>()) rect->setSize(eng::Vec2(span, rect->size().y));
                if (auto* image = marker->getComponent<eng::Image>()) image->setColor(markerColor(k));
            }
            if (auto* image = icon->getComponent<eng::Image>()) {
                const int id = int(list[k].m_FlowerId);
                if (hud && id >= 0 && id < int(hud->GetFlowerTexList().size()))
                    image->setSprite(hud->GetFlowerTexList()[std::size_t(id)]);
            }
            x += span;
        }
        m_FlowerIconPosList.push_back(icon->position());
    }
    ProcReset();
}

void GmFlowerGaugeCtrl::ProcGauge(int totalNum, const std::array<int, 4>& getNum) {
    // Two moves at once would both write the widths each frame, so the running one is stopped
    // first.
    if (m_MoveRoutine.isRunning()) stopRoutine(m_MoveRoutine);
    m_MoveRoutine = startRoutine(ProGaugeMove(totalNum, getNum));
}

void GmFlowerGaugeCtrl::ProcReset() {
    for (int k = 0; k < 4; ++k) setWidth(k, 0);
}

eng::Vec3 GmFlowerGaugeCtrl::GetIconPos(int setNo) const {
    if (setNo < 0 || std::size_t(setNo) >= m_FlowerIconPosList.size()) return object().position();
    return m_FlowerIconPosList[std::size_t(setNo)];
}

// getNum is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first wait.
eng::Routine GmFlowerGaugeCtrl::ProGaugeMove(int totalNum, std::array<int, 4> getNum) {
    std::array<float, 4> from{}, to{};
    for (std::size_t k = 0; k < 4; ++k) {
        from[k] = m_GaugeRects[k].x;
        // This earlier form never guarded an empty total; an empty total now reads as no share.
        to[k] = totalNum > 0 ? float(getNum[k]) / float(totalNum) * GaugeWidth : 0;
    }
    float t = 0;
    for (;;) {
        // The clamp makes the last step exactly t = MoveTime, so the bar ends on its target
        // whatever the frame times.
        t = std::min(t + deltaTime(), MoveTime);
        for (int k = 0; k < 4; ++k) setWidth(k, from[std::size_t(k)] + (to[std::size_t(k)] - from[std::size_t(k)]) * (t / MoveTime));
        if (t >= MoveTime) {
            m_MoveRoutine = {};
            co_return;
        }
        co_await eng::nextFrame();
    }
}

void GmFlowerGaugeCtrl::setWidth(int k, float width) {
    m_GaugeRects[std::size_t(k)].x = width;
    if (eng::UiRect* rect = m_GaugeSegments[std::size_t(k)].get()) rect->setSize(eng::Vec2(width, rect->size().y));
}

}  // namespace Game

/*
 * Draws the flower gauge with overlapping images, each filled up to the sum of the shares so far.
 * SetInfo must run first, as it fills the image list that the other methods walk; it also sets the
 * recipe fills when asked for the model form. ProcGauge starts a routine that moves the fills from
 * their current amounts to those of the picked counts, replacing a move still running.
 */
#include "game/hud/GmFlowerGaugeCtrl3.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/hud/GaugeColors.h"

namespace Game {

void GmFlowerGaugeCtrl3::SetInfo(const std::vector<FlowerData>& list, bool isModel) {
    m_FlowerGaugeList.clear();
    eng::SceneObject* root = object().find("GaugeRoot");
    for (int k = 0; k < 4; ++k) {
        eng::SceneObject* o = root ? root->find("Id" + std::to_string(k + 1)) : nullptr;
        eng::Image* image = o ? o->getComponent<eng::Image>() : nullptr;
        // A missing image is stored as null, so that index k still matches flower record k.
        m_FlowerGaugeList.push_back(image);
        if (image && std::size_t(k) < list.size()) image->setColor(GaugeFlowerColor(list[std::size_t(k)].m_FlowerColor));
    }
    ProcReset();
    if (!isModel) return;
    float fill = 0;
    for (std::size_t k = 0; k < m_FlowerGaugeList.size(); ++k) {
        eng::Image* image = m_FlowerGaugeList[k].get();
        if (!image) continue;
        if (k < list.size()) {
            // The fill is a running sum: ratios 5, 3 and 2 give 0.5, 0.8 and 1.0.
            fill += list[k].m_FlowerRatio * 0.1f;
            image->setFillAmount(fill);
        } else {
            image->setFillAmount(0);
        }
    }
}

void GmFlowerGaugeCtrl3::ProcGauge(int totalNum, const std::array<int, 4>& getNum) {
    if (m_MoveRoutine.isRunning()) stopRoutine(m_MoveRoutine);
    m_MoveRoutine = startRoutine(ProGaugeMove(totalNum, getNum));
}

void GmFlowerGaugeCtrl3::ProcReset() {
    for (auto& image : m_FlowerGaugeList)
        if (image) image->setFillAmount(0);
}

// Stops the move where it is; the fills keep the amounts they have reached.
void GmFlowerGaugeCtrl3::ProcEnd() {
    if (m_MoveRoutine.isRunning()) stopRoutine(m_MoveRoutine);
    m_MoveRoutine = {};
}

eng::Vec3 GmFlowerGaugeCtrl3::GetIconPos(int setNo) const {
    (void)setNo;
    return object().position();
}

float GmFlowerGaugeCtrl3::GetFill(int k) const {
    if (k < 0 || std::size_t(k) >= m_FlowerGaugeList.size() || !m_FlowerGaugeList[std::size_t(k)]) return 0;
    return m_FlowerGaugeList[std::size_t(k)]->fillAmount();
}

eng::Routine GmFlowerGaugeCtrl3::ProGaugeMove(int totalNum, std::array<int, 4> getNum) {
    std::array<float, 4> from{}, to{};
    float previous = 0;
    for (int k = 0; k < 4; ++k) {
        from[std::size_t(k)] = GetFill(k);
        const float b = totalNum > 0 ? float(getNum[std::size_t(k)]) / float(totalNum) : 0;
        // A kind with no share that is not yet visible stays at zero instead of taking the running
        // sum. From an empty gauge, counts 2, 0 and 2 of 4 give 0.5, 0 and 1.0. A kind already
        // visible ends level with the sum before it.
        if (b > 0 || from[std::size_t(k)] > 0) {
            previous += b;
            to[std::size_t(k)] = previous;
        } else {
            to[std::size_t(k)] = 0;
        }
    }
    float t = 0;
    for (;;) {
        t = std::min(t + deltaTime(), MoveTime);
        for (std::size_t k = 0; k < m_FlowerGaugeList.size() && k < 4; ++k)
            if (eng::Image* image = m_FlowerGaugeList[k].get()) image->setFillAmount(from[k] + (to[k] - from[k]) * (t / MoveTime));
        if (t >= MoveTime) {
            m_MoveRoutine = {};
            co_return;
        }
        co_await eng::nextFrame();
    }
}

}  // namespace Game

#pragma once
// The bouquet the runner carries. The operations the runner calls are here; the slots,
// colours, wrapping and size are filled in by a later change.
#include <array>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/data/GameRecords.h"

namespace Game {

class GmBouquetCtrl2 : public eng::BehaviourOf<GmBouquetCtrl2> {
public:
    std::string_view typeName() const override { return "GmBouquetCtrl2"; }

    void SetInfo(const std::vector<FlowerData>& list) {
        m_FlowerIdList.clear();
        for (const FlowerData& f : list) m_FlowerIdList.push_back(static_cast<int>(f.m_FlowerId));
    }
    // Index of the kind in the stage's flower list, or -1.
    int IsExistFlowerId(int id) const {
        for (std::size_t i = 0; i < m_FlowerIdList.size(); ++i)
            if (m_FlowerIdList[i] == id) return static_cast<int>(i);
        return -1;
    }
    void SetProcFlowerUpdate(int totalNum, const std::array<int, 4>& getNum) {
        (void)totalNum;
        (void)getNum;
    }
    // Starts the size routine for bouquet size rank `no`.
    void SetProcBouquetSize(int no) { (void)no; }
    void UpdateBouquet() {}
    void SetProcGoal() {}

private:
    std::vector<int> m_FlowerIdList;
};

}  // namespace Game

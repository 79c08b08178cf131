#pragma once
// The start bouquet shown during the start effect. Only the operations the stage build and
// the start effect call; the model itself is filled in by a later change.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/data/GameRecords.h"

namespace Game {

class GmBouquetModelCtrl : public eng::BehaviourOf<GmBouquetModelCtrl> {
public:
    std::string_view typeName() const override { return "GmBouquetModelCtrl"; }

    void SetInfo(const std::vector<FlowerData>& list) { (void)list; }
    void UpdateBouquet() {}
};

}  // namespace Game

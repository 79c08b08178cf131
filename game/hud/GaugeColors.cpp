#include "game/hud/GaugeColors.h"

#include "game/data/FlowerColors.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace Game {

eng::Color GaugeFlowerColor(FlowerColor color) {
    const auto k = std::size_t(color);
    if (k >= FlowerColorTable.size()) return eng::Color::white();
    if (GmOperator* op = MainGameTestStaticInfo::GetOperator()) return op->FlowerColors[k];
    return FlowerColorTable[k];
}

}  // namespace Game

// The workbook manifest ({"sheets": [...]}) and the sheets it names: the input is the
// manifest; every sheet it names reads as the same small stage sheet.
#include <optional>

#include "fuzz/FuzzSupport.h"
#include "game/data/SheetAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    const std::string manifest(fuzz::text(data, size));
    auto read = [&](const std::string& file) -> std::optional<std::string> {
        if (file == "_GameData/StageList_BR.json") return manifest;
        if (file.size() > 4096) return std::nullopt;
        return std::string("No,Lane1,Line1,Lane2,Line2,Lane3,FlowerId,FlowerRatio\n1,,,START,,,ダリア_赤,10\n");
    };
    auto asset = Game::ReadStageDataBR("_GameData/StageList_BR.json", read);
    if (asset)
        for (const auto& sheet : asset->sheets) (void)sheet.list.size();
    return 0;
}

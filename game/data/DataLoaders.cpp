/*
 * Registers a ".json" loader for each of three asset types, all through one template that pairs
 * the type with its read function.
 */
#include "game/data/DataLoaders.h"

#include "engine/resources/Resources.h"
#include "game/data/SheetAssets.h"

namespace Game {

namespace {

template <class Asset>
void add(eng::Resources& resources,
         std::shared_ptr<Asset> (*read)(const std::string&, const SheetFileReader&)) {
    resources.registerLoader<Asset>({".json"}, [read](const std::string& file, eng::Resources& r) {
        // Sheets are read through the same Resources, with kMaxSheetFileBytes passed along; the
        // reader holds r by reference and must not outlive it.
        return read(file, [&r](const std::string& sheet) { return r.readText(sheet, kMaxSheetFileBytes); });
    });
}

}  // namespace

void registerDataLoaders(eng::Resources& resources) {
    add<GDM_StageDataBR>(resources, ReadStageDataBR);
    add<GDM_AudioData>(resources, ReadAudioData);
    add<GDM_Text>(resources, ReadTextData);
}

}  // namespace Game

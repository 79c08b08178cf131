#pragma once
// Registers the game's sheet assets with the resource loader: GDM_StageDataBR,
// GDM_AudioData and GDM_Text are read from "<path>.json" manifests naming CSV sheets
// (format: SheetBook.h, assets/_GameData/README.md). Game start-up and tests call this
// once per World, before anything requests those assets.
namespace eng {
class Resources;
}

namespace Game {

void registerDataLoaders(eng::Resources& resources);

}  // namespace Game

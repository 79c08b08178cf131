#pragma once
// The game's three sheet assets read from a manifest and its CSV sheets (SheetBook.h).
// Each cell problem is logged with the sheet file and line; a broken sheet keeps its place.
#include <memory>
#include <string>

#include "game/data/GDM_AudioData.h"
#include "game/data/GDM_StageDataBR.h"
#include "game/data/GDM_Text.h"
#include "game/data/SheetBook.h"

namespace Game {

// Columns Lane1 Line1 Lane2 Line2 Lane3 FlowerId FlowerRatio are required, No and Cmt are
// optional. A FlowerRatio that is not a number is an error and reads as 0 (no share).
GDM_StageDataBR::Sheet ToStageSheet(const SheetTable& table);
// Columns Id Name Prio FilePath_JP are required, FilePath_EN optional.
GDM_AudioData::Sheet ToAudioSheet(const SheetTable& table);
// Columns StringId Text_English Text_Japanese are required, Comment optional.
GDM_Text::Sheet ToTextSheet(const SheetTable& table);

// Whole assets from a manifest file; null when the manifest is unusable (logged).
std::shared_ptr<GDM_StageDataBR> ReadStageDataBR(const std::string& manifestFile, const SheetFileReader& read);
std::shared_ptr<GDM_AudioData> ReadAudioData(const std::string& manifestFile, const SheetFileReader& read);
std::shared_ptr<GDM_Text> ReadTextData(const std::string& manifestFile, const SheetFileReader& read);

}  // namespace Game

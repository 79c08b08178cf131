#pragma once
// A text file as an asset (.csv, .txt or .json): sheets exported from spreadsheets, notes,
// data for the game's own readers. Registered with every Resources by default:
//   auto sheet = world.resources().load<TextAsset>("_GameData/StageList_BR");
#include <string>

namespace eng {

struct TextAsset {
    std::string text;  // UTF-8, without a leading byte order mark
    std::string file;  // the file it was read from, for log lines
};

}  // namespace eng

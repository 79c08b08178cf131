#pragma once
// The stage workbook read straight from disk, without a World, and parsed exactly as the
// game's stage list parses it (GD_StageList::ParseSheet). For tools such as the stage
// checker: every sheet comes with its rows as read, its pattern, its START row and the log
// lines that reading and parsing it wrote.
//
//   Game::StageWorkbook book = Game::LoadStageWorkbook(assetsDir);
//   for (const auto& s : book.sheets) ... s.sheet.list[row].Lane1 ... s.pattern ... s.log
//
// Cell words can be checked one by one with GD_StageList::CellWordToStageSetId (Set_None
// for a word the game does not know). The log lines are collected, not printed.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/GDM_StageDataBR.h"
#include "game/data/GameRecords.h"

namespace Game {

struct StageSheetReport {
    int index = 0;                  // position in the workbook = index in the stage list
    GDM_StageDataBR::Sheet sheet;   // name, file, rows (broken: unreadable, no rows)
    StagePatternData pattern;       // what the game's stage list holds for this sheet
    int startRow = -1;              // row index of the START cell, -1 when there is none
    std::vector<eng::LogLine> log;  // lines written while this sheet was read and parsed
};

struct StageWorkbook {
    std::string manifestFile;       // <assetsDir>/_GameData/StageList_BR.json
    bool manifestRead = false;      // false: manifest missing or unusable, no sheets (see log)
    std::vector<eng::LogLine> log;  // lines about the manifest itself
    std::vector<StageSheetReport> sheets;
};

// `assetsDir` is an assets folder (the one holding _GameData/). Never throws; problems are
// in the log lines.
StageWorkbook LoadStageWorkbook(const std::string& assetsDir);

}  // namespace Game

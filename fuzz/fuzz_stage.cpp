// A stage sheet through the game's whole path: CSV, the typed stage sheet, the stage list
// parser, and the stage checker with its route search.
#include <optional>

#include "fuzz/FuzzSupport.h"
#include "game/data/GD_StageList.h"
#include "game/data/SheetAssets.h"
#include "game/data/StageCheck.h"
#include "game/data/StageWorkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    const std::string sheetText(fuzz::text(data, size));
    Game::SheetEntry entry{"Stage01", "StageList_BR/Stage01.csv", "_GameData/StageList_BR/Stage01.csv"};
    Game::StageSheetReport report;
    {
        eng::LogCapture capture;
        report.sheet = Game::ToStageSheet(
            Game::ReadSheetTable(entry, [&](const std::string&) -> std::optional<std::string> { return sheetText; }));
        report.pattern = Game::GD_StageList::ParseSheet(report.sheet, 0);
        report.startRow = Game::GD_StageList::m_IsStart ? Game::GD_StageList::m_RetuCnt : -1;
        report.log = capture.lines();
    }
    Game::StageReport checked = Game::CheckStage(report);
    (void)Game::SummaryLine(checked);
    return 0;
}

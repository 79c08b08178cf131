/*
 * Reads the stage manifest from disk, then reads and parses its sheets in manifest order, one
 * report each. Log lines go to the book while the manifest is read and to a sheet's own report
 * while that sheet is, so a problem stays tied to its source. Without a usable manifest the
 * loading ends there, with no sheets.
 */
#include "game/data/StageWorkbook.h"

#include "game/data/GD_StageList.h"
#include "game/data/SheetAssets.h"

namespace Game {

StageWorkbook LoadStageWorkbook(const std::string& assetsDir) {
    StageWorkbook book;
    std::string root = assetsDir;
    if (!root.empty() && root.back() == '/') root.pop_back();
    book.manifestFile = (root.empty() ? std::string() : root + "/") + std::string(GD_StageList::DataPath) + ".json";

    std::optional<SheetManifest> manifest;
    {
        eng::LogCapture capture;
        manifest = ReadSheetManifest(book.manifestFile, ReadFileFromDisk);
        book.log = capture.lines();
    }
    if (!manifest) return book;
    book.manifestRead = true;

    // The parser's scratch state is shared with the game's list; keep it as it was.
    const bool isStart = GD_StageList::m_IsStart;
    const std::int32_t retuCnt = GD_StageList::m_RetuCnt;
    for (std::size_t i = 0; i < manifest->entries.size(); ++i) {
        StageSheetReport report;
        report.index = int(i);
        eng::LogCapture capture;
        report.sheet = ToStageSheet(ReadSheetTable(manifest->entries[i], ReadFileFromDisk));
        report.pattern = GD_StageList::ParseSheet(report.sheet, int(i));
        // ParseSheet leaves its START result in static state, so it is copied before the next
        // sheet is parsed.
        report.startRow = GD_StageList::m_IsStart ? GD_StageList::m_RetuCnt : -1;
        report.log = capture.lines();
        book.sheets.push_back(std::move(report));
    }
    GD_StageList::m_IsStart = isStart;
    GD_StageList::m_RetuCnt = retuCnt;
    return book;
}

}  // namespace Game

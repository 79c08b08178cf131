#pragma once
// The stage list: every sheet of the stage workbook "_GameData/StageList_BR" parsed into a
// StagePatternData, built once per run and read by index (GetStageListNo of the game flow
// picks the index).
//
// Loading. `Load(host)` is a frame routine that must be started on the behaviour it is given,
// which owns it (`host.startRoutine(GD_StageList::Load(host))`, or `StartLoad(host)`): the
// host's World supplies the resources, and the routine dies with the host. The workbook is
// requested asynchronously and parsed in the frame its request completes. A list that
// already holds patterns is never loaded again, also when two loads overlap.
//
// Sheets that cannot form a proper stage still get one pattern each, so that sheet k always
// is stage index k:
// - no START cell in rows 1 to 10000: an error naming the sheet; the stage ends at its last
//   row (at most the 10000th), with every object of those rows and no START cell;
// - a sheet without rows: an error naming the sheet; an empty pattern;
// - an unreadable sheet (missing file, broken CSV, missing column; reported with its file
//   and line when read): an error naming the sheet; an empty pattern.
// A FlowerRatio cell that is not a number is reported when the sheet is read and counts as
// 0, so the row adds no flower share (and the "not set" line follows while the sum is
// below 10).
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/data/GDM_StageDataBR.h"
#include "game/data/GameRecords.h"

namespace eng {
class Behaviour;
}

namespace Game {

class GD_StageList {
public:
    static constexpr std::string_view DataPath = "_GameData/StageList_BR";
    // The START row must come at row index MaxRows - 1 at the latest.
    static constexpr int MaxRows = 10000;
    // Stages 1 to 30 each play a sheet of their own; a workbook with fewer sheets is reported.
    static constexpr int StagesWithOwnSheet = 30;

    // One pattern per sheet, in sheet order; absent until Setup.
    static std::optional<std::vector<StagePatternData>> m_Datas;
    // Parser scratch: a START word was seen in the current row; the current sheet's START row.
    static bool m_IsStart;
    static std::int32_t m_RetuCnt;

    // Creates the empty list if there is none.
    static void Setup();
    static eng::Routine Load(eng::Behaviour& host);
    static eng::RoutineHandle StartLoad(eng::Behaviour& host);

    // The whole list (empty while absent).
    static const std::vector<StagePatternData>& GetDataLists();
    // The pattern at `stageNo`; outside the list an error is logged and the result is null.
    static const StagePatternData* GetDataList(int stageNo);

    // The flower share one row names (its FlowerId text and FlowerRatio).
    static FlowerData GetFlowerId(const GDM_StageDataBR::Param& param);
    // Parses one cell word and, when it names something, adds (massNo -> kind) to the row
    // map. The word "START" also sets m_IsStart.
    static void StageSetIdListData(std::map<int, StageSetId>& list, std::string_view data, int massNo);
    // What a cell word names (Set_None for nothing), without touching the parser state.
    static StageSetId CellWordToStageSetId(std::string_view data);

    // Parses one sheet (sheetIndex only names it in messages) and the whole asset, appending
    // one pattern per sheet to the list.
    static StagePatternData ParseSheet(const GDM_StageDataBR::Sheet& sheet, int sheetIndex);
    static void SetDatas(const GDM_StageDataBR& asset);

    // Drops the list (back to absent) so that a test or tool can load again.
    static void Release();
};

}  // namespace Game

/*
 * Turns sheet rows into stage patterns by recognising words in their cells. Load waits for the
 * asset and passes it to SetDatas, which has ParseSheet handle one sheet after another. ParseSheet
 * collects the cells of each row in a map and the flower shares in a list, stops at START, then
 * flattens the maps into objects with column x and row y. StageSetIdListData reports START back
 * through the static m_IsStart, so one sheet must be finished before the next begins.
 */
#include "game/data/GD_StageList.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "game/data/WaitForRequest.h"

namespace Game {

std::optional<std::vector<StagePatternData>> GD_StageList::m_Datas;
bool GD_StageList::m_IsStart = false;
std::int32_t GD_StageList::m_RetuCnt = 0;

namespace {

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// A flower kind word and its colour words, tested in order; the first colour found decides.
template <class Result>
struct FlowerRule {
    std::string_view kind;
    std::array<std::pair<std::string_view, Result>, 4> colours;
};

using S = StageSetId;
// Example: "バラ青" reaches the fourth rule, misses 赤 and 黄, and gives Set_Rose_Blue.
constexpr std::array<FlowerRule<StageSetId>, 5> kCellFlowers = {{
    {"ダリア", {{{"赤", S::Set_Dahlia_Red}, {"ピンク", S::Set_Dahlia_Pink}, {"黄", S::Set_Dahlia_Yellow},
                 {"青", S::Set_Gerbera_Pink}}}},
    {"ガーベラ", {{{"ピンク", S::Set_Gerbera_Pink}, {"黄", S::Set_Gerbera_Yellow}, {"青", S::Set_Gerbera_Blue},
                   {"紫", S::Set_Gerbera_Purple}}}},
    {"コスモス", {{{"オレンジ", S::Set_Cosmos_Orange}, {"黄", S::Set_Cosmos_Yellow}, {"赤", S::Set_Cosmos_Red},
                   {"紫", S::Set_Cosmos_Purple}}}},
    {"バラ", {{{"赤", S::Set_Rose_Red}, {"黄", S::Set_Rose_Yellow}, {"青", S::Set_Rose_Blue},
               {"紫", S::Set_Rose_Purple}}}},
    {"パンジー", {{{"赤", S::Set_Pansy_Red}, {"黄", S::Set_Pansy_Yellow}, {"青", S::Set_Pansy_Blue},
                   {"紫", S::Set_Pansy_Purple}}}},
}};

struct FlowerName {
    FlowerId id;
    FlowerColor colour;
};
using F = FlowerId;
using C = FlowerColor;
// Uses the same words as kCellFlowers, so a word added to one table belongs in the other too, or a
// flower would be known in the lanes but not in the share column. The colour group is coarser than
// the colour word: "バラ黄" gives Rose_Yellow in group Orange.
constexpr std::array<FlowerRule<FlowerName>, 5> kFlowerNames = {{
    {"ダリア", {{{"赤", {F::Dahlia_Red, C::Red}}, {"ピンク", {F::Dahlia_Pink, C::Blue}},
                 {"黄", {F::Dahlia_Yellow, C::Orange}}, {"青", {F::Gerbera_Pink, C::Purpule}}}}},
    {"ガーベラ", {{{"ピンク", {F::Gerbera_Pink, C::Purpule}}, {"黄", {F::Gerbera_Yellow, C::Orange}},
                   {"青", {F::Gerbera_Blue, C::Blue}}, {"紫", {F::Gerbera_Purple, C::Purpule}}}}},
    {"コスモス", {{{"オレンジ", {F::Cosmos_Orange, C::Orange}}, {"黄", {F::Cosmos_Yellow, C::Orange}},
                   {"赤", {F::Cosmos_Red, C::Red}}, {"紫", {F::Cosmos_Purple, C::Purpule}}}}},
    {"バラ", {{{"赤", {F::Rose_Red, C::Red}}, {"黄", {F::Rose_Yellow, C::Orange}}, {"青", {F::Rose_Blue, C::Blue}},
               {"紫", {F::Rose_Purple, C::Purpule}}}}},
    {"パンジー", {{{"赤", {F::Pansy_Red, C::Red}}, {"黄", {F::Pansy_Yellow, C::Orange}},
                   {"青", {F::Pansy_Blue, C::Blue}}, {"紫", {F::Pansy__Purple, C::Purpule}}}}},
}};

// The first rule whose kind word occurs decides: its first colour word found, or `none`.
template <class Result>
std::optional<Result> matchFlower(const std::array<FlowerRule<Result>, 5>& rules, std::string_view text,
                                  Result none) {
    // Callers can tell three outcomes apart: a result, `none` for a known kind without a known
    // colour, and nullopt when no kind word occurs, which lets CellWordToStageSetId go on to its
    // other words.
    for (const auto& rule : rules) {
        if (!contains(text, rule.kind)) continue;
        for (const auto& [word, result] : rule.colours)
            if (contains(text, word)) return result;
        return none;
    }
    return std::nullopt;
}

// Compared as whole words, because ジャンプ穴 is also the beginning of ジャンプ穴_エンド, and 右 and 左 occur
// inside gate words.
constexpr std::array<std::pair<std::string_view, StageSetId>, 7> kExactWords = {{
    {"壁", S::Set_Wall},
    {"通行止め", S::Set_Gimmick_Signboard},
    {"右", S::Set_Curve_Right},
    {"左", S::Set_Curve_Left},
    {"ジャンプ台", S::Set_JumpSet},
    {"ジャンプ穴", S::Set_JumpHoll},
    {"ジャンプ穴_エンド", S::Set_JumpHoll_End},
}};

// Counts from 1 for the reader: index 0 prints as "stage sheet 1".
std::string sheetLabel(const GDM_StageDataBR::Sheet& sheet, int sheetIndex) {
    return "stage sheet " + std::to_string(sheetIndex + 1) + " (" + (sheet.file.empty() ? sheet.name : sheet.file) +
           ")";
}

}  // namespace

void GD_StageList::Setup() {
    if (!m_Datas) m_Datas.emplace();
}

void GD_StageList::Release() {
    m_Datas.reset();
    m_IsStart = false;
    m_RetuCnt = 0;
}

eng::RoutineHandle GD_StageList::StartLoad(eng::Behaviour& host) { return host.startRoutine(Load(host)); }

eng::Routine GD_StageList::Load(eng::Behaviour& host) {
    Setup();
    // SetDatas appends, so a second fill would put the same sheets behind the first set. This test
    // and the one after the wait prevent that.
    if (!m_Datas->empty()) co_return;
    eng::World* world = host.world();
    if (!world) {
        eng::log::error("GD_StageList.Load: the host behaviour is not in a world; the stage list stays empty");
        co_return;
    }
    auto request = world->resources().loadAsync<GDM_StageDataBR>(DataPath);
    auto done = WaitForRequest(request);
    co_await done;
    // Another load may have filled the list while this one waited.
    if (!request->asset || !m_Datas->empty()) co_return;
    SetDatas(*request->asset);
}

void GD_StageList::SetDatas(const GDM_StageDataBR& asset) {
    Setup();
    if (asset.sheets.size() < std::size_t(StagesWithOwnSheet))
        eng::log::warning(std::string(DataPath) + ": the workbook has " + std::to_string(asset.sheets.size()) +
                          (asset.sheets.size() == 1 ? " sheet" : " sheets") + " but the game plays " +
                          std::to_string(StagesWithOwnSheet) + " stages; the stages after " +
                          std::to_string(asset.sheets.size()) + " play earlier sheets again");
    // Appending can move the vector's storage, so pointers taken from GetDataList earlier do not
    // survive this loop.
    for (std::size_t i = 0; i < asset.sheets.size(); ++i) m_Datas->push_back(ParseSheet(asset.sheets[i], int(i)));
}

StagePatternData GD_StageList::ParseSheet(const GDM_StageDataBR::Sheet& sheet, int sheetIndex) {
    // Reset for each sheet: a START left over from the previous one would end this sheet after its
    // first row.
    m_IsStart = false;
    m_RetuCnt = 0;
    if (sheet.broken) {
        eng::log::error(sheetLabel(sheet, sheetIndex) + " could not be read; its stage is empty");
        return StagePatternData();
    }
    if (sheet.list.empty()) {
        eng::log::error(sheetLabel(sheet, sheetIndex) + " has no rows; its stage is empty");
        return StagePatternData();
    }

    StagePatternData pattern(sheet.list.front());
    std::vector<FlowerData> flowers;
    std::vector<std::map<int, StageSetId>> rows;
    float ratioSum = 0;
    const std::string file = sheet.file.empty() ? sheet.name : sheet.file;
    auto rowPlace = [&](int i) {
        const int line = sheet.list[std::size_t(i)].line;
        return file + (line > 0 ? ":" + std::to_string(line) : std::string());
    };
    // Rows without a share are reported once, with their count: a long sheet would
    // otherwise say the same thing on every row.
    int unsetCount = 0, unsetFirst = 0, unsetLast = 0;
    // Rows past the cap are not searched for START and add neither objects nor flowers.
    const int rowCount = int(std::min<std::size_t>(sheet.list.size(), std::size_t(MaxRows)));
    for (int i = 0; i < rowCount; ++i) {
        const GDM_StageDataBR::Param& row = sheet.list[std::size_t(i)];
        std::map<int, StageSetId> cells;
        // Shares are tenths, so 10 is a full stage. With shares 5, 3 and 2 the first three rows
        // fill it; from the fourth row on the column is ignored, and empty cells there do not
        // count as unset.
        if (ratioSum < 10) {
            if (row.FlowerRatio == 0) {
                if (unsetCount++ == 0) unsetFirst = i;
                unsetLast = i;
            } else {
                ratioSum += row.FlowerRatio;
                // An overshoot is reported but kept: 6 followed by 7 makes 13, and the second
                // flower still enters with its full 7. The sum then closes this block for the
                // remaining rows, so the warning comes at most once per sheet.
                if (ratioSum > 10)
                    eng::log::warning("!!! 花の比率が10オーバーしています : Stage" + std::to_string(i + 1) + " (" +
                                      rowPlace(i) + ")");
                flowers.push_back(GetFlowerId(row));
            }
        }
        StageSetIdListData(cells, row.Lane1, 0);
        StageSetIdListData(cells, row.Lane2, 1);
        StageSetIdListData(cells, row.Lane3, 2);
        // Lines use keys 10 and 11 so that they share the row's map with lanes 0 to 2 without
        // overwriting them; the object loop below maps them back to columns 0 and 1.
        StageSetIdListData(cells, row.Line1, 10);
        StageSetIdListData(cells, row.Line2, 11);
        rows.push_back(std::move(cells));
        // Tested after the push, so the other cells of the START row belong to the course and
        // `rows` holds m_RetuCnt + 1 maps.
        if (m_IsStart) {
            m_RetuCnt = i;
            break;
        }
    }
    if (unsetCount > 0) {
        std::string text = "!!! 花の比率が設定されていません : Stage" + std::to_string(unsetFirst + 1) + " (" +
                           rowPlace(unsetFirst) + ")";
        if (unsetCount > 1)
            text += " and " + std::to_string(unsetCount - 1) + (unsetCount == 2 ? " more row" : " more rows") +
                    ", the last Stage" + std::to_string(unsetLast + 1) + " (" + rowPlace(unsetLast) + ")";
        eng::log::warning(text);
    }
    if (!m_IsStart) {
        // The last row read takes the place of START, which keeps the object loop inside `rows`:
        // 40 rows give index 39.
        m_RetuCnt = rowCount - 1;
        const auto& last = sheet.list[std::size_t(rowCount - 1)];
        std::string where = sheet.list.size() > std::size_t(MaxRows)
                                ? "in its first " + std::to_string(MaxRows) + " rows"
                                : "in any of its " + std::to_string(rowCount) + " rows";
        eng::log::error(sheetLabel(sheet, sheetIndex) + " has no START cell " + where + "; the course ends at row " +
                        std::to_string(rowCount) + " (line " + std::to_string(last.line) + ")");
    } else {
        // The course ends at START; anything written below it would silently not be played.
        int ignored = 0;
        // Runs to the end of the sheet, also past MaxRows. A row holding only a number or a
        // comment is not counted, so notes below the course cause no warning.
        for (std::size_t j = std::size_t(m_RetuCnt) + 1; j < sheet.list.size(); ++j) {
            const GDM_StageDataBR::Param& r = sheet.list[j];
            if (!r.Lane1.empty() || !r.Line1.empty() || !r.Lane2.empty() || !r.Line2.empty() || !r.Lane3.empty() ||
                !r.FlowerId.empty() || r.FlowerRatio != 0)
                ++ignored;
        }
        if (ignored > 0)
            eng::log::warning(file + ": " + std::to_string(ignored) + (ignored == 1 ? " row" : " rows") +
                              " below the START row (" + rowPlace(m_RetuCnt) + ") " + (ignored == 1 ? "is" : "are") +
                              " ignored; the course ends at START");
    }
    std::vector<SetStageData> objects;
    for (int y = 0; y <= m_RetuCnt; ++y) {
        const auto& cells = rows[std::size_t(y)];
        for (int x = 0; x < 10; ++x) {
            // Objects come out row by row from left to right, each lane cell before the line with
            // the same column: keys 1 and 11 both become x = 1. Keys without an entry add nothing.
            if (auto it = cells.find(x); it != cells.end()) objects.emplace_back(std::int32_t(it->second), x, y);
            if (auto it = cells.find(x + 10); it != cells.end()) objects.emplace_back(std::int32_t(it->second), x, y);
        }
    }
    pattern.SetDataList(objects);
    pattern.SetFlowerDataList(flowers);
    return pattern;
}

const std::vector<StagePatternData>& GD_StageList::GetDataLists() {
    // Static, so that the returned reference stays valid when there is no list.
    static const std::vector<StagePatternData> none;
    return m_Datas ? *m_Datas : none;
}

const StagePatternData* GD_StageList::GetDataList(int stageNo) {
    const auto& list = GetDataLists();
    if (stageNo < 0 || std::size_t(stageNo) >= list.size()) {
        eng::log::error("GD_StageList.GetDataList: stage index " + std::to_string(stageNo) +
                        " is outside the stage list of " + std::to_string(list.size()) + " stages");
        return nullptr;
    }
    return &list[std::size_t(stageNo)];
}

FlowerData GD_StageList::GetFlowerId(const GDM_StageDataBR::Param& param) {
    // An unknown kind and a known kind without a known colour both end as Flower_None in group
    // Red. The share is kept, so the row still counts toward the stage's 10.
    FlowerName name = matchFlower(kFlowerNames, param.FlowerId, FlowerName{F::Flower_None, C::Red})
                          .value_or(FlowerName{F::Flower_None, C::Red});
    return FlowerData(name.id, param.FlowerRatio, name.colour);
}

StageSetId GD_StageList::CellWordToStageSetId(std::string_view data) {
    if (data == "START") return S::Set_Start;
    // Gate words are settled before flowers and exact words. The cell names the side that is minus
    // while the result names the side that is plus, so 右マイナス gives LPlus. A bare ゲート counts like
    // 左マイナス; other text around ゲート gives Set_None.
    if (contains(data, "ゲート")) {
        if (contains(data, "右マイナス")) return S::Set_PresentGate_LPlus;
        if (contains(data, "ランダム")) return S::Set_PresentGate_Randam;
        if (contains(data, "左マイナス") || data == "ゲート") return S::Set_PresentGate_RPlus;
        return S::Set_None;
    }
    // A flower kind without a known colour ends here as Set_None, because matchFlower then returns
    // a filled optional.
    if (auto flower = matchFlower(kCellFlowers, data, S::Set_None)) return *flower;
    for (const auto& [word, kind] : kExactWords)
        if (data == word) return kind;
    return S::Set_None;
}

void GD_StageList::StageSetIdListData(std::map<int, StageSetId>& list, std::string_view data, int massNo) {
    StageSetId kind = CellWordToStageSetId(data);
    // Empty and unrecognised cells leave no key, hence no object. START is stored as well as
    // flagged, so it becomes an object too.
    if (kind == S::Set_None) return;
    if (kind == S::Set_Start) m_IsStart = true;
    list[massNo] = kind;
}

}  // namespace Game

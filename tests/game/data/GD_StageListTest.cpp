/*
 * Checks how stage sheets become stage patterns: lane and line cells turn into placed objects with
 * a kind, a column and a row, and flower names with their shares turn into the flower list. The
 * word rules are tested first on single strings, then ParseSheet on sheets built in memory, and
 * last the whole load through a headless world over fixture files. GD_StageList keeps the list,
 * the start flag and the row counter as static state, which the fixture releases around its tests.
 * Log texts are part of what is checked, since they tell the sheet's writer where to look.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "DataTestWorld.h"
#include "engine/core/Log.h"
#include "game/data/GD_StageList.h"

namespace {

using Game::FlowerColor;
using Game::FlowerId;
using Game::GD_StageList;
using Game::StageSetId;
using Param = Game::GDM_StageDataBR::Param;
using Sheet = Game::GDM_StageDataBR::Sheet;
using Cell = std::array<int, 3>;  // kind, column, row

// Reduces the placed objects to whole numbers in list order, so that a test compares order and
// content at once.
std::vector<Cell> cellsOf(const Game::StagePatternData& pattern) {
    std::vector<Cell> out;
    for (const auto& d : pattern.m_SetDateList) out.push_back({d.m_ObjNo, int(d.m_MassNo.x), int(d.m_MassNo.y)});
    return out;
}

std::vector<float> ratiosOf(const Game::StagePatternData& pattern) {
    std::vector<float> out;
    for (const auto& f : pattern.m_FlowerDataList) out.push_back(f.m_FlowerRatio);
    return out;
}

Sheet sheetOf(std::vector<Param> rows, std::string file = "StageList_BR/Test.csv") {
    Sheet sheet;
    sheet.name = "Test";
    sheet.file = std::move(file);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].line = int(i) + 2;
    sheet.list = std::move(rows);
    return sheet;
}

class GD_StageListTest : public testing::Test {
protected:
    void SetUp() override { GD_StageList::Release(); }
    void TearDown() override { GD_StageList::Release(); }
};

// --- cell words ---

struct WordCase {
    const char* word;
    StageSetId kind;
};

class GD_StageListCellWord : public testing::TestWithParam<WordCase> {};

// The message gives the kind by name, as a bare enum number would be hard to match to the table.
TEST_P(GD_StageListCellWord, NamesItsKind) {
    EXPECT_EQ(GD_StageList::CellWordToStageSetId(GetParam().word), GetParam().kind)
        << GetParam().word << " gave " << Game::ToString(GD_StageList::CellWordToStageSetId(GetParam().word));
}

using S = StageSetId;
// Flower words are looked for anywhere in the cell, the kind and then its colour, so their order
// does not matter. Where two colours are present the order of the tests decides: pink with red
// gives the red dahlia, red with orange the orange cosmos. A kind without a colour it knows gives
// Set_None. The whole-cell words must match exactly, and one space before or after the wall word
// is enough to lose it. Gates are named by their minus side and the kinds by their plus side, so
// right minus gives LPlus.
INSTANTIATE_TEST_SUITE_P(
    GD_StageListTest, GD_StageListCellWord,
    testing::Values(
        // START is a whole-cell word.
        WordCase{"START", S::Set_Start}, WordCase{"START ", S::Set_None}, WordCase{"start", S::Set_None},
        // Gates: right minus, then random, then left minus or the bare word; nothing else.
        WordCase{"ゲート", S::Set_PresentGate_RPlus}, WordCase{"ゲート右マイナス", S::Set_PresentGate_LPlus},
        WordCase{"右マイナスゲート", S::Set_PresentGate_LPlus}, WordCase{"ランダムゲート", S::Set_PresentGate_Randam},
        WordCase{"ゲート左マイナス", S::Set_PresentGate_RPlus}, WordCase{"ゲート左", S::Set_None},
        WordCase{"ゲート ", S::Set_None}, WordCase{"ゲート右マイナスランダム", S::Set_PresentGate_LPlus},
        WordCase{"ランダムゲート左マイナス", S::Set_PresentGate_Randam},
        WordCase{"ゲートダリア赤", S::Set_None},  // a gate word decides before the flowers
        // Dahlias; the blue dahlia is a pink gerbera on the course.
        WordCase{"ダリア赤", S::Set_Dahlia_Red}, WordCase{"ダリアピンク", S::Set_Dahlia_Pink},
        WordCase{"ダリア黄", S::Set_Dahlia_Yellow}, WordCase{"ダリア青", S::Set_Gerbera_Pink},
        WordCase{"赤ダリア", S::Set_Dahlia_Red}, WordCase{"ダリアピンク赤", S::Set_Dahlia_Red},
        WordCase{"ダリア", S::Set_None}, WordCase{"ダリア紫", S::Set_None},
        WordCase{"ダリアガーベラピンク", S::Set_Dahlia_Pink},  // the first kind named decides
        WordCase{"ガーベラピンク", S::Set_Gerbera_Pink}, WordCase{"ガーベラ黄", S::Set_Gerbera_Yellow},
        WordCase{"ガーベラ青", S::Set_Gerbera_Blue}, WordCase{"ガーベラ紫", S::Set_Gerbera_Purple},
        WordCase{"ガーベラ赤", S::Set_None},
        WordCase{"コスモスオレンジ", S::Set_Cosmos_Orange}, WordCase{"コスモス黄", S::Set_Cosmos_Yellow},
        WordCase{"コスモス赤", S::Set_Cosmos_Red}, WordCase{"コスモス紫", S::Set_Cosmos_Purple},
        WordCase{"コスモス赤オレンジ", S::Set_Cosmos_Orange}, WordCase{"コスモス", S::Set_None},
        WordCase{"バラ赤", S::Set_Rose_Red}, WordCase{"バラ黄", S::Set_Rose_Yellow}, WordCase{"バラ青", S::Set_Rose_Blue},
        WordCase{"バラ紫", S::Set_Rose_Purple}, WordCase{"バラピンク", S::Set_None},
        WordCase{"パンジー赤", S::Set_Pansy_Red}, WordCase{"パンジー黄", S::Set_Pansy_Yellow},
        WordCase{"パンジー青", S::Set_Pansy_Blue}, WordCase{"パンジー紫", S::Set_Pansy_Purple},
        // Whole-cell words.
        WordCase{"壁", S::Set_Wall}, WordCase{"壁 ", S::Set_None}, WordCase{" 壁", S::Set_None},
        WordCase{"通行止め", S::Set_Gimmick_Signboard}, WordCase{"右", S::Set_Curve_Right},
        WordCase{"左", S::Set_Curve_Left}, WordCase{"ジャンプ台", S::Set_JumpSet}, WordCase{"ジャンプ穴", S::Set_JumpHoll},
        WordCase{"ジャンプ穴_エンド", S::Set_JumpHoll_End}, WordCase{"ジャンプ穴_", S::Set_None},
        WordCase{"", S::Set_None}, WordCase{"花", S::Set_None}));

// A word without a kind leaves no entry in the map at all, not one holding Set_None. START does
// two things: it is stored like other kinds and it raises the static flag that ParseSheet's
// callers can read afterwards.
TEST_F(GD_StageListTest, CellWordFillsTheRowMapAndStartRaisesTheFlag) {
    std::map<int, StageSetId> row;
    GD_StageList::StageSetIdListData(row, "何もない", 0);
    GD_StageList::StageSetIdListData(row, "壁", 10);
    EXPECT_FALSE(GD_StageList::m_IsStart);
    GD_StageList::StageSetIdListData(row, "START", 2);
    EXPECT_TRUE(GD_StageList::m_IsStart);
    EXPECT_EQ(row, (std::map<int, StageSetId>{{10, S::Set_Wall}, {2, S::Set_Start}}));
}

// --- flower names ---

struct FlowerCase {
    const char* name;
    FlowerId id;
    FlowerColor colour;
};
// Test names show the case, not its bytes.
void PrintTo(const FlowerCase& c, std::ostream* os) { *os << c.name; }

class GD_StageListFlowerName : public testing::TestWithParam<FlowerCase> {};

// The share is taken over even when the name is unknown. 2.5 has an exact float value, so it can
// be compared with plain equality.
TEST_P(GD_StageListFlowerName, GivesIdColourAndTheRowsRatio) {
    Game::FlowerData data = GD_StageList::GetFlowerId(Param{.FlowerId = GetParam().name, .FlowerRatio = 2.5f});
    EXPECT_EQ(data.m_FlowerId, GetParam().id) << Game::ToString(data.m_FlowerId);
    EXPECT_EQ(data.m_FlowerColor, GetParam().colour) << Game::ToString(data.m_FlowerColor);
    EXPECT_EQ(data.m_FlowerRatio, 2.5f);
}

using F = FlowerId;
using C = FlowerColor;
// The colour is a group of its own and need not match the word: yellow flowers count as Orange,
// the pink dahlia as Blue, and the pink gerbera as Purpule. The blue dahlia becomes the pink
// gerbera here too, in step with the cell words. An unknown name gives Flower_None with Red, so
// the id and not the colour tells whether a flower was found.
INSTANTIATE_TEST_SUITE_P(
    GD_StageListTest, GD_StageListFlowerName,
    testing::Values(FlowerCase{"ダリア赤", F::Dahlia_Red, C::Red}, FlowerCase{"ダリアピンク", F::Dahlia_Pink, C::Blue},
                    FlowerCase{"ダリア黄", F::Dahlia_Yellow, C::Orange},
                    FlowerCase{"ダリア青", F::Gerbera_Pink, C::Purpule},
                    FlowerCase{"ガーベラピンク", F::Gerbera_Pink, C::Purpule},
                    FlowerCase{"ガーベラ黄", F::Gerbera_Yellow, C::Orange},
                    FlowerCase{"ガーベラ青", F::Gerbera_Blue, C::Blue},
                    FlowerCase{"ガーベラ紫", F::Gerbera_Purple, C::Purpule},
                    FlowerCase{"コスモスオレンジ", F::Cosmos_Orange, C::Orange},
                    FlowerCase{"コスモス黄", F::Cosmos_Yellow, C::Orange},
                    FlowerCase{"コスモス赤", F::Cosmos_Red, C::Red},
                    FlowerCase{"コスモス紫", F::Cosmos_Purple, C::Purpule},
                    FlowerCase{"コスモス赤オレンジ", F::Cosmos_Orange, C::Orange},
                    FlowerCase{"バラ赤", F::Rose_Red, C::Red}, FlowerCase{"バラ黄", F::Rose_Yellow, C::Orange},
                    FlowerCase{"バラ青", F::Rose_Blue, C::Blue}, FlowerCase{"バラ紫", F::Rose_Purple, C::Purpule},
                    FlowerCase{"パンジー赤", F::Pansy_Red, C::Red}, FlowerCase{"パンジー黄", F::Pansy_Yellow, C::Orange},
                    FlowerCase{"パンジー青", F::Pansy_Blue, C::Blue},
                    FlowerCase{"パンジー紫", F::Pansy__Purple, C::Purpule},
                    FlowerCase{"ダリア", F::Flower_None, C::Red}, FlowerCase{"ガーベラ赤", F::Flower_None, C::Red},
                    FlowerCase{"チューリップ赤", F::Flower_None, C::Red}, FlowerCase{"", F::Flower_None, C::Red}));

// --- flower shares ---

struct RatioCase {
    const char* name;
    std::vector<float> ratios;  // one row each; START on the row `startRow`
    // Counted from 0, unlike the stage numbers in the log texts, which count from 1.
    int startRow;
    // The shares expected in the flower list, in row order.
    std::vector<float> flowers;
    // The complete log in order, so an empty list means that parsing must stay silent.
    std::vector<std::string> log;
};
// Test names show the case, not its bytes.
void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }

class GD_StageListRatios : public testing::TestWithParam<RatioCase> {};

const std::string kNotSet = "!!! 花の比率が設定されていません : Stage";
const std::string kOver = "!!! 花の比率が10オーバーしています : Stage";
const std::string kFile = "StageList_BR/Test.csv";

// Shares are added up row by row until the sum reaches ten, and later rows are then ignored. A row
// without a share is reported and left out; a row that takes the sum past ten is reported but
// kept. The sheets carry a START cell because its absence would log an error of its own and upset
// the comparison of the whole log.
TEST_P(GD_StageListRatios, FillTheFlowerListUntilTen) {
    const RatioCase& c = GetParam();
    std::vector<Param> rows;
    // The flower is the same in every row, so the cases differ only in shares and in where START
    // stands.
    for (std::size_t i = 0; i < c.ratios.size(); ++i)
        rows.push_back(Param{.Lane1 = int(i) == c.startRow ? "START" : "", .FlowerId = "ダリア黄", .FlowerRatio = c.ratios[i]});
    eng::LogCapture log;
    Game::StagePatternData pattern = GD_StageList::ParseSheet(sheetOf(rows), 0);
    EXPECT_EQ(ratiosOf(pattern), c.flowers);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.log);
    for (const auto& f : pattern.m_FlowerDataList) EXPECT_EQ(f.m_FlowerId, F::Dahlia_Yellow);
}

INSTANTIATE_TEST_SUITE_P(
    GD_StageListTest, GD_StageListRatios,
    testing::Values(
        RatioCase{"FourThreesGoOverOnRowFour", {3, 3, 3, 3, 3}, 4, {3, 3, 3, 3}, {kOver + "4 (" + kFile + ":5)"}},
        RatioCase{"FiveAndFiveThenIgnored", {5, 5, 7}, 2, {5, 5}, {}},
        RatioCase{"ZeroInRowTwo", {4, 0, 6}, 2, {4, 6}, {kNotSet + "2 (" + kFile + ":3)"}},
        // Rows without a share make one line with their count, however many there are.
        RatioCase{"ZerosAfterTenAreNotReported", {0, 0, 10, 0}, 3, {10},
                  {kNotSet + "1 (" + kFile + ":2) and 1 more row, the last Stage2 (" + kFile + ":3)"}},
        RatioCase{"ManyZerosMakeOneLine", std::vector<float>(5000, 0.f), 4999, {},
                  {kNotSet + "1 (" + kFile + ":2) and 4999 more rows, the last Stage5000 (" + kFile + ":5001)"}},
        RatioCase{"OverInTheFirstRow", {12, 1}, 1, {12}, {kOver + "1 (" + kFile + ":2)"}},
        RatioCase{"FractionsMakingTen", {3.5f, 6.5f}, 1, {3.5f, 6.5f}, {}},
        RatioCase{"NeverReachingTen", {2, 2}, 1, {2, 2}, {}},
        RatioCase{"RowsBelowStartAreNotRead", {4, 3, 3}, 1, {4, 3},
                  {kFile + ": 1 row below the START row (" + kFile + ":3) is ignored; the course ends at START"}}),
    [](const testing::TestParamInfo<RatioCase>& info) { return std::string(info.param.name); });

// --- object list ---

TEST_F(GD_StageListTest, ObjectListRunsRowByRowAndLanesInterleaveWithLines) {
    // Within a row the order is Lane1, Line1, Lane2, Line2, Lane3, and a line has the column of
    // the lane before it. The second row therefore gives the columns 0, 0, 1, 1, 2. The wall in
    // the fourth row is below START and does not appear.
    Game::StagePatternData pattern = GD_StageList::ParseSheet(
        sheetOf({
            Param{.Lane3 = "ダリア赤"},
            Param{.Lane1 = "ダリア赤", .Line1 = "壁", .Lane2 = "ゲート", .Line2 = "壁", .Lane3 = "通行止め"},
            Param{.Line2 = "右", .Lane3 = "START", .FlowerRatio = 10},
            Param{.Lane1 = "壁"},
        }),
        0);
    EXPECT_EQ(cellsOf(pattern), (std::vector<Cell>{{0, 2, 0},
                                                   {0, 0, 1},
                                                   {20, 0, 1},
                                                   {29, 1, 1},
                                                   {20, 1, 1},
                                                   {24, 2, 1},
                                                   {22, 1, 2},
                                                   {21, 2, 2}}));
    // The counter holds the index of the last row read, here the START row, and not the number of
    // rows, which would be 3.
    EXPECT_EQ(GD_StageList::m_RetuCnt, 2);
    EXPECT_EQ(pattern.m_PatternNo, -1);
    EXPECT_EQ(pattern.m_StageSetIdNo, 0);
}

TEST_F(GD_StageListTest, StartInTheFirstRowMakesAOneRowStage) {
    Game::StagePatternData pattern = GD_StageList::ParseSheet(
        sheetOf({Param{.Lane1 = "ダリア赤", .Lane2 = "START", .Line2 = "壁", .FlowerId = "ダリア赤", .FlowerRatio = 10},
                 Param{.Lane1 = "壁"}}),
        0);
    // START ends the course after its row, not at its cell: the wall in Line2 comes later in the
    // same row and is still placed.
    EXPECT_EQ(cellsOf(pattern), (std::vector<Cell>{{0, 0, 0}, {21, 1, 0}, {20, 1, 0}}));
    EXPECT_EQ(GD_StageList::m_RetuCnt, 0);
}

TEST_F(GD_StageListTest, SheetWithoutStartEndsAtItsLastRowAndSaysSo) {
    eng::LogCapture log;
    Game::StagePatternData pattern =
        GD_StageList::ParseSheet(sheetOf({Param{.Lane1 = "壁"}, Param{}, Param{.Lane2 = "ダリア赤"}}, "S/NoStart.csv"), 4);
    // The empty middle row places nothing but still takes up a row, so the dahlia stands at row 2.
    EXPECT_EQ(cellsOf(pattern), (std::vector<Cell>{{20, 0, 0}, {0, 1, 2}}));
    EXPECT_FALSE(GD_StageList::m_IsStart);
    EXPECT_EQ(GD_StageList::m_RetuCnt, 2);
    EXPECT_EQ(log.texts(eng::LogLevel::Error),
              std::vector<std::string>{"stage sheet 5 (S/NoStart.csv) has no START cell in any of its 3 rows; "
                                       "the course ends at row 3 (line 4)"});
}

TEST_F(GD_StageListTest, StartMustComeWithinTenThousandRows) {
    // Tries START on index 9999, the last row within reach, and on index 10000, the first one
    // beyond it.
    for (int startRow : {GD_StageList::MaxRows - 1, GD_StageList::MaxRows}) {
        // The five spare rows keep the sheet longer than the limit in both rounds, so it is the
        // limit and not the end of the sheet that stops the reading.
        std::vector<Param> rows(std::size_t(GD_StageList::MaxRows) + 5);
        rows.front().Lane1 = "壁";
        rows[std::size_t(startRow)].Lane2 = "START";
        eng::LogCapture log;
        Game::StagePatternData pattern = GD_StageList::ParseSheet(sheetOf(rows), 0);
        const bool inTime = startRow < GD_StageList::MaxRows;
        EXPECT_EQ(GD_StageList::m_IsStart, inTime) << startRow;
        // Both rounds end at index 9999, once because START is there and once because the limit
        // is, so the counter alone cannot tell them apart. The start flag can.
        EXPECT_EQ(GD_StageList::m_RetuCnt, GD_StageList::MaxRows - 1) << startRow;
        // The wall in the first row is placed either way; START adds the second object only when
        // it is in time.
        EXPECT_EQ(pattern.m_SetDateList.size(), inTime ? 2u : 1u) << startRow;
        EXPECT_EQ(log.contains("has no START cell in its first 10000 rows"), !inTime) << startRow;
    }
}

TEST_F(GD_StageListTest, SheetsWithoutRowsOrUnreadableGiveEmptyPatterns) {
    Sheet empty = sheetOf({}, "S/Empty.csv");
    // Like the empty sheet this one has no rows, so the flag alone selects the message that it
    // could not be read.
    Sheet broken = sheetOf({}, "S/Broken.csv");
    broken.broken = true;
    eng::LogCapture log;
    EXPECT_TRUE(GD_StageList::ParseSheet(empty, 1).m_SetDateList.empty());
    EXPECT_TRUE(GD_StageList::ParseSheet(broken, 2).m_FlowerDataList.empty());
    EXPECT_EQ(log.texts(eng::LogLevel::Error),
              (std::vector<std::string>{"stage sheet 2 (S/Empty.csv) has no rows; its stage is empty",
                                        "stage sheet 3 (S/Broken.csv) could not be read; its stage is empty"}));
}

// --- loading the workbook through a world ---

TEST_F(GD_StageListTest, LoadParsesEverySheetOfTheWorkbookInOrder) {
    datatest::DataWorld w;
    eng::LogCapture log;
    eng::RoutineHandle load = GD_StageList::StartLoad(*w.host);
    // StartLoad runs the routine up to its first wait, so the list exists, still empty, before the
    // world is stepped.
    ASSERT_TRUE(GD_StageList::m_Datas.has_value()) << "Load runs Setup at once";
    EXPECT_TRUE(GD_StageList::m_Datas->empty());
    w.world.step();
    EXPECT_TRUE(GD_StageList::m_Datas->empty()) << "the workbook arrives in a later frame";
    w.world.stepUntil([&] { return load.hasEnded(); }, 10);
    ASSERT_TRUE(load.hasEnded());

    const auto& list = GD_StageList::GetDataLists();
    // A sheet that is empty or cannot be read still gets an entry. Leaving it out would move the
    // later sheets to other stage indices.
    ASSERT_EQ(list.size(), 8u);
    // Stage01: BOM, CRLF and a multi-line quoted comment do not shift the rows.
    EXPECT_EQ(cellsOf(list[0]),
              (std::vector<Cell>{{29, 1, 0}, {1, 0, 1}, {20, 0, 1}, {2, 2, 1}, {25, 1, 2}, {20, 1, 2}, {24, 2, 2}, {21, 0, 3}}));
    ASSERT_EQ(list[0].m_FlowerDataList.size(), 2u);
    EXPECT_EQ(list[0].m_FlowerDataList[1].m_FlowerId, F::Dahlia_Pink);
    EXPECT_EQ(list[0].m_FlowerDataList[1].m_FlowerColor, C::Blue);
    // StartFirst: a one-row stage; its blue dahlia share is a pink gerbera.
    EXPECT_EQ(cellsOf(list[1]), (std::vector<Cell>{{3, 0, 0}, {21, 1, 0}, {20, 1, 0}, {2, 2, 0}}));
    ASSERT_EQ(list[1].m_FlowerDataList.size(), 1u);
    EXPECT_EQ(list[1].m_FlowerDataList[0].m_FlowerId, F::Gerbera_Pink);
    EXPECT_EQ(list[1].m_FlowerDataList[0].m_FlowerColor, C::Purpule);
    // NoStart ends at its last row; Empty, Missing and Broken keep their places, empty.
    EXPECT_EQ(cellsOf(list[2]), (std::vector<Cell>{{0, 0, 0}, {20, 1, 2}}));
    for (int i : {3, 4, 5}) {
        EXPECT_TRUE(list[std::size_t(i)].m_SetDateList.empty()) << i;
        EXPECT_TRUE(list[std::size_t(i)].m_FlowerDataList.empty()) << i;
    }
    // BadRatio: the unreadable share counts as none.
    EXPECT_EQ(ratiosOf(list[6]), std::vector<float>{10});
    // The row with the unreadable share adds no flower, so the first entry comes from a later row.
    EXPECT_EQ(list[6].m_FlowerDataList[0].m_FlowerId, F::Dahlia_Pink);
    EXPECT_EQ(cellsOf(list[7]), (std::vector<Cell>{{21, 2, 0}}));

    // The texts come from several steps: reading the files, parsing the shares and checking the
    // workbook's size. Sheet numbers count from 1, so list[2] is reported as stage sheet 3. Only a
    // part of each text is compared.
    for (const char* expected :
         {"stage sheet 3 (StageList_BR/NoStart.csv) has no START cell", "stage sheet 4 (StageList_BR/Empty.csv) has no rows",
          "StageList_BR/Missing.csv: the sheet cannot be read", "StageList_BR/Broken.csv:2: a quoted cell is never closed",
          "StageList_BR/BadRatio.csv:2: FlowerRatio \"abc\" is not a number",
          "!!! 花の比率が設定されていません : Stage1 (StageList_BR/BadRatio.csv:2)",
          "_GameData/StageList_BR: the workbook has 8 sheets but the game plays 30 stages; the stages after 8 play "
          "earlier sheets again"})
        EXPECT_TRUE(log.contains(expected)) << expected;
    // The regular sheet is read without a word but for its row below START.
    EXPECT_EQ(log.count("Stage01.csv"), 1);
    EXPECT_TRUE(log.contains("StageList_BR/Stage01.csv: 1 row below the START row"));
}

TEST_F(GD_StageListTest, SecondLoadChangesNothing) {
    datatest::DataWorld w;
    eng::RoutineHandle first_load = GD_StageList::StartLoad(*w.host);
    w.world.stepUntil([&] { return first_load.hasEnded(); }, 10);
    ASSERT_EQ(GD_StageList::GetDataLists().size(), 8u);
    // The pointer leads into the list itself, so it also shows whether a second load replaced the
    // entries, not just whether their content is equal.
    const Game::StagePatternData* first = GD_StageList::GetDataList(0);
    const std::vector<Cell> before = cellsOf(*first);

    eng::LogCapture log;
    eng::RoutineHandle again = GD_StageList::StartLoad(*w.host);
    EXPECT_TRUE(again.hasEnded()) << "a filled list ends the load at once";
    // A few frames more give a load that was wrongly started the time to change the list or to log
    // something.
    w.world.stepFrames(3);
    EXPECT_EQ(GD_StageList::GetDataLists().size(), 8u);
    EXPECT_EQ(GD_StageList::GetDataList(0), first);
    EXPECT_EQ(cellsOf(*first), before);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GD_StageListTest, OverlappingLoadsFillTheListOnce) {
    datatest::DataWorld w;
    eng::RoutineHandle a = GD_StageList::StartLoad(*w.host);
    // The second load starts while the list is still empty, so it cannot end at once as it would
    // with a filled one. Whichever finishes later must find the list filled and add nothing;
    // otherwise there would be 16 entries.
    eng::RoutineHandle b = GD_StageList::StartLoad(*w.host);
    w.world.stepUntil([&] { return a.hasEnded() && b.hasEnded(); }, 10);
    EXPECT_EQ(GD_StageList::GetDataLists().size(), 8u);
}

TEST_F(GD_StageListTest, MissingWorkbookLeavesTheListEmpty) {
    datatest::DataWorld w((std::filesystem::path(datatest::fixturesDir()) / "no-such-assets").string());
    eng::LogCapture log;
    eng::RoutineHandle load = GD_StageList::StartLoad(*w.host);
    w.world.stepUntil([&] { return load.hasEnded(); }, 10);
    EXPECT_TRUE(load.hasEnded());
    // The list is set up even though nothing could be read, so a caller finds an empty list and
    // not an absent one.
    ASSERT_TRUE(GD_StageList::m_Datas.has_value());
    EXPECT_TRUE(GD_StageList::m_Datas->empty());
    EXPECT_FALSE(log.contains("stage sheet")) << "the stage list itself says nothing";
}

TEST_F(GD_StageListTest, IndexOutsideTheListIsAnErrorAndNull) {
    // Setup alone makes an empty list, so a single pattern can be put in by hand without a world
    // or a load. Index 0 is then valid, 1 is just past the end and -1 is below it.
    GD_StageList::Setup();
    GD_StageList::m_Datas->push_back(Game::StagePatternData());
    eng::LogCapture log;
    EXPECT_NE(GD_StageList::GetDataList(0), nullptr);
    EXPECT_EQ(GD_StageList::GetDataList(1), nullptr);
    EXPECT_EQ(GD_StageList::GetDataList(-1), nullptr);
    // Counted before Release, so only the two calls outside the list are included. After Release
    // there is no list, and index 0 gives null as well.
    EXPECT_EQ(log.count("GD_StageList.GetDataList: stage index"), 2);
    GD_StageList::Release();
    EXPECT_EQ(GD_StageList::GetDataList(0), nullptr);
}

}  // namespace

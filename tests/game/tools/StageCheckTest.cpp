#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/BuiltAssetsDir.h"
#include "game/data/StageCheck.h"
#include "game/data/StageWorkbook.h"

namespace {

namespace fs = std::filesystem;
using Game::StageReport;

// A stage sheet in the designers' shorthand, in sheet order (goal end first, START last):
// five characters per row for Lane1 Line1 Lane2 Line2 Lane3. R P Y G are the flower kinds
// 0 to 3, X a signboard, J a jump stand, | a wall, H and E the first and end row of a jump
// hole, > < ? the three gates, S the START cell, . an empty cell.
struct Sheet {
    std::vector<std::vector<std::string>> cells;  // five words per row
    std::vector<std::pair<std::string, std::string>> recipe;  // FlowerId, FlowerRatio

    static Sheet of(const std::vector<std::string>& rows) {
        static const std::map<char, std::string> words = {
            {'R', "ダリア赤"},   {'P', "ダリアピンク"},      {'Y', "ダリア黄"},   {'G', "ガーベラピンク"},
            {'X', "通行止め"},   {'J', "ジャンプ台"},        {'|', "壁"},         {'H', "ジャンプ穴"},
            {'E', "ジャンプ穴_エンド"}, {'>', "ゲート"},     {'<', "ゲート右マイナス"}, {'?', "ランダムゲート"},
            {'S', "START"},      {'.', ""},
        };
        Sheet s;
        for (const std::string& r : rows) {
            std::vector<std::string> row;
            for (char c : r) row.push_back(words.at(c));
            s.cells.push_back(row);
        }
        s.recipe = {{"ダリア赤", "5"}, {"ダリアピンク", "5"}};
        return s;
    }

    std::string csv() const {
        std::string out = "No,Lane1,Line1,Lane2,Line2,Lane3,FlowerId,FlowerRatio,Cmt\n";
        const std::size_t n = std::max(cells.size(), recipe.size());
        for (std::size_t i = 0; i < n; ++i) {
            out += std::to_string(i + 1);
            for (std::size_t c = 0; c < 5; ++c) out += "," + (i < cells.size() ? cells[i][c] : std::string());
            if (i < recipe.size()) out += "," + recipe[i].first + "," + recipe[i].second + ",\n";
            else out += ",,,\n";
        }
        return out;
    }
};

// A course that a skilful runner clears greatly: red and pink alternate in every lane.
std::vector<std::string> evenRows(int pairs) {
    std::vector<std::string> rows;
    for (int i = 0; i < pairs; ++i) {
        rows.push_back("R.P.R");
        rows.push_back("P.R.P");
    }
    return rows;
}

Sheet goodSheet() {
    std::vector<std::string> rows = {".....", "....."};
    for (const std::string& r : evenRows(34)) rows.push_back(r);
    rows.push_back("..S..");
    return Sheet::of(rows);
}

// Writes a workbook of the given sheets (and, optionally, raw sheet texts) to a folder of
// its own and reads it back as the stage checker does.
class StageCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("stagecheck_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "_GameData" / "StageList_BR");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<StageReport> check(const std::vector<std::string>& sheetTexts) {
        std::string manifest = "{\"sheets\": [";
        for (std::size_t i = 0; i < sheetTexts.size(); ++i) {
            const std::string name = "Stage" + std::to_string(i + 1);
            std::ofstream(dir_ / "_GameData" / "StageList_BR" / (name + ".csv")) << sheetTexts[i];
            manifest += (i ? ", " : "") + std::string("\"StageList_BR/") + name + ".csv\"";
        }
        std::ofstream(dir_ / "_GameData" / "StageList_BR.json") << manifest << "]}";
        const Game::StageWorkbook book = Game::LoadStageWorkbook(dir_.string());
        EXPECT_TRUE(book.manifestRead);
        return Game::CheckWorkbook(book);
    }

    StageReport checkOne(const Sheet& sheet) {
        auto reports = check({sheet.csv()});
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? StageReport() : reports.front();
    }

    fs::path dir_;
};

std::string problemsOf(const StageReport& r) {
    std::string all;
    for (const std::string& p : r.problems) all += p + "\n";
    return all;
}

TEST_F(StageCheckTest, AGoodSheetHasNoProblemAndASummary) {
    const StageReport r = checkOne(goodSheet());
    EXPECT_TRUE(r.ok()) << problemsOf(r);
    EXPECT_EQ(r.summary.length, 70);
    EXPECT_EQ(r.summary.flowers[0], 102);
    EXPECT_EQ(r.summary.flowers[1], 102);
    EXPECT_EQ(Game::SummaryLine(r),
              "length 70, flowers Dahlia_Red 102 Dahlia_Pink 102, gates 0, signboards 0, holes 0, walls 0, obstacles 0.0 per "
              "100 rows, best route 100 (68+68), best single lane 100 (lane 1)");
}

// Each rule on a sheet that breaks it: the problem names the fault and the place.
struct BrokenCase {
    const char* name;
    void (*breakIt)(Sheet&);
    const char* expected;
};

// Sheet rows of goodSheet(): 0 and 1 are empty, 2..69 the flowers, 70 the START row.
const BrokenCase kBroken[] = {
    {"no START", [](Sheet& s) { s.cells.back()[2] = ""; }, "Stage1.csv: no START cell"},
    {"shares not adding to 10", [](Sheet& s) { s.recipe[1].second = "4"; }, "flower shares add up to 9, not 10"},
    {"unknown cell word", [](Sheet& s) { s.cells[5][2] = "ダリ"; }, "Stage1.csv:7 Lane2: unknown cell word \"ダリ\""},
    {"wall followed by a space", [](Sheet& s) { s.cells[5][1] = "壁 "; }, ":7 Line1: unknown cell word \"壁 \""},
    {"unknown flower name", [](Sheet& s) { s.recipe[0].first = "チューリップ"; }, ":2 FlowerId: unknown flower name"},
    {"more than four kinds",
     [](Sheet& s) {
         s.recipe = {{"ダリア赤", "2"}, {"ダリアピンク", "2"}, {"ダリア黄", "2"}, {"ガーベラピンク", "2"}, {"ダリア青", "2"}};
     },
     "5 flower kinds; at most 4"},
    {"recipe kind above 3", [](Sheet& s) { s.recipe[1].first = "バラ赤"; }, ":3 FlowerId: flower kind Rose_Red is above 3"},
    {"course flower above 3", [](Sheet& s) { s.cells[4][0] = "コスモスオレンジ"; },
     ":6 Lane1: flower kind Set_Cosmos_Orange is above 3"},
    {"kind listed twice", [](Sheet& s) { s.recipe = {{"ダリア赤", "5"}, {"ダリア赤", "5"}}; }, "Dahlia_Red is listed twice"},
    {"flowers off the recipe", [](Sheet& s) { s.cells[4][0] = "ダリア黄"; },
     "the course holds 1 Set_Dahlia_Yellow, which the recipe does not ask for"},
    {"recipe kind missing from the course",
     [](Sheet& s) {
         for (auto& row : s.cells)
             for (auto& c : row)
                 if (c == "ダリアピンク") c = "ダリア赤";
     },
     "the recipe asks for Dahlia_Pink but the course has none"},
    {"six gates",
     [](Sheet& s) {
         for (int row : {6, 16, 26, 36, 46, 56}) s.cells[std::size_t(row)] = {"", "", "ランダムゲート", "", ""};
     },
     "6 present gates; at most 5"},
    {"two gates on a row", [](Sheet& s) { s.cells[6] = {"ゲート", "", "ゲート", "", ""}; }, ":8: 2 gates on one row"},
    {"all lanes closed", [](Sheet& s) { s.cells[10] = {"通行止め", "", "通行止め", "", "通行止め"}; },
     ":12: signboards close all three lanes"},
    {"a hole without a stand",
     [](Sheet& s) {
         s.cells[20] = {"", "", "ジャンプ穴_エンド", "", ""};
         s.cells[24] = {"", "", "ジャンプ穴", "", ""};
     },
     ":26: a jump hole with no jump stand in the two rows before it"},
    {"a stand too far before its hole",
     [](Sheet& s) {
         s.cells[20] = {"", "", "ジャンプ穴_エンド", "", ""};
         s.cells[24] = {"", "", "ジャンプ穴", "", ""};
         s.cells[27] = {"ジャンプ台", "", "ジャンプ台", "", "ジャンプ台"};
     },
     ":26: a jump hole with no jump stand in the two rows before it"},
    {"a hole that never ends", [](Sheet& s) { s.cells[24] = {"", "", "ジャンプ穴", "", ""}, s.cells[25][0] = "ジャンプ台"; },
     ":26: a jump hole that never ends"},
    {"a hole end without a hole", [](Sheet& s) { s.cells[24] = {"", "", "ジャンプ穴_エンド", "", ""}; },
     ":26: a jump hole ends here but none began"},
    {"a signboard over a hole",
     [](Sheet& s) {
         s.cells[20] = {"", "", "ジャンプ穴_エンド", "", ""};
         s.cells[22] = {"通行止め", "", "", "", ""};
         s.cells[24] = {"", "", "ジャンプ穴", "", ""};
         s.cells[25] = {"ジャンプ台", "", "ジャンプ台", "", "ジャンプ台"};
     },
     ":24: Set_Gimmick_Signboard over a jump hole"},
    {"a wall in a lane", [](Sheet& s) { s.cells[8][4] = "壁"; }, ":10 Lane3: a wall in a lane"},
    {"a flower on a line", [](Sheet& s) { s.cells[8][3] = "ダリア赤"; }, ":10 Line2: \"ダリア赤\" on a line"},
    {"every lane closed somewhere between walls",
     [](Sheet& s) {
         for (int row = 30; row <= 40; ++row) s.cells[std::size_t(row)][1] = s.cells[std::size_t(row)][3] = "壁";
         s.cells[32][0] = s.cells[35][2] = s.cells[38][4] = "通行止め";
     },
     "no way through"},
    {"too few flowers for a great success",
     [](Sheet& s) {
         for (std::size_t row = 12; row + 1 < s.cells.size(); ++row) s.cells[row] = {"", "", "", "", ""};
     },
     "the best route found earns a heart of 60; a great success needs 80"},
    {"a ratio that is not a number", [](Sheet& s) { s.recipe[0].second = "five"; }, ":2: FlowerRatio"},
    // A lone stand in lane 1 and a wall on line 1 up to it: lanes 2 and 3 are shut away.
    {"a hole whose stand walls shut away",
     [](Sheet& s) {
         s.cells[20] = {"", "", "ジャンプ穴_エンド", "", ""};
         s.cells[24] = {"", "", "ジャンプ穴", "", ""};
         s.cells[25] = {"ジャンプ台", "", "", "", ""};
         for (int row = 26; row <= 31; ++row) s.cells[std::size_t(row)][1] = "壁";
     },
     ":26: the jump hole here cannot be reached from lane 2 with 4 rows (0.5 s) to steer"},
    {"flowers leading into a lane shut away",
     [](Sheet& s) {
         s.cells[20] = {"", "", "ジャンプ穴_エンド", "", ""};
         s.cells[24] = {"", "", "ジャンプ穴", "", ""};
         s.cells[25] = {"ジャンプ台", "", "", "", ""};
         for (int row = 26; row <= 31; ++row) s.cells[std::size_t(row)][1] = "壁";
     },
     // Walls on lines 28 to 33; the wall beside a transit row locks steering, so he cannot
     // get out of lane 3 from line 35 on.
     ":35 Lane3: 8 flowers (lines 35 to 28) lead into a lane cut off from the jump hole at StageList_BR/Stage1.csv:26"},
    {"a hole the steering time is too short for",
     [](Sheet& s) {
         s.cells[20] = {"", "", "ジャンプ穴_エンド", "", ""};
         s.cells[24] = {"", "", "ジャンプ穴", "", ""};
         s.cells[25] = {"ジャンプ台", "", "", "", ""};
         s.cells[27][1] = "壁";  // three rows before the stand: a change from lane 2 needs four
     },
     ":26: the jump hole here cannot be reached from lane 2"},
};

TEST_F(StageCheckTest, EachRuleReportsItsFault) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.name);
        Sheet sheet = goodSheet();
        c.breakIt(sheet);
        const StageReport r = checkOne(sheet);
        EXPECT_NE(problemsOf(r).find(c.expected), std::string::npos) << problemsOf(r);
    }
}

// Every lane of the good sheet alternates the two kinds: fine for the first stages, a
// fault from stage 4 on, where one lane held throughout must not earn a great success.
TEST_F(StageCheckTest, FromStageFourOnNoSingleLaneMayWin) {
    const std::string good = goodSheet().csv();
    const auto reports = check({good, good, good, good});
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_TRUE(reports[2].ok()) << problemsOf(reports[2]);
    EXPECT_EQ(reports[2].bestHold.heart, 100);
    EXPECT_NE(problemsOf(reports[3]).find("Stage4.csv: holding lane 1 from START to the goal earns a heart of 100; "
                                          "from stage 4 on no single lane may reach 80"),
              std::string::npos)
        << problemsOf(reports[3]);
}

TEST_F(StageCheckTest, UnreadableAndEmptySheetsAreProblemsAndKeepTheirPlace) {
    const std::string good = goodSheet().csv();
    const auto reports = check({"No,Lane1,Lane2\n1,,\n", "No,Lane1,Line1,Lane2,Line2,Lane3,FlowerId,FlowerRatio\n", good});
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(problemsOf(reports[0]).find("could not be read"), std::string::npos) << problemsOf(reports[0]);
    EXPECT_NE(problemsOf(reports[0]).find("no column"), std::string::npos) << problemsOf(reports[0]);
    EXPECT_NE(problemsOf(reports[1]).find("has no rows"), std::string::npos) << problemsOf(reports[1]);
    EXPECT_TRUE(reports[2].ok()) << problemsOf(reports[2]);
}

// What the game would read differently from what the author wrote is a problem of the sheet.
TEST_F(StageCheckTest, SheetsTheGameWouldMisreadAreProblems) {
    std::ifstream sjis(fs::path(__FILE__).parent_path().parent_path() / "data" / "fixtures" / "Encodings" /
                           "Stage01_ShiftJis.csv",
                       std::ios::binary);
    std::ostringstream shiftJis;
    shiftJis << sjis.rdbuf();
    const std::string good = goodSheet().csv();
    // The good sheet comes first: from stage 4 on it would break the single-lane rule.
    const auto reports = check({good, shiftJis.str(), good + "9,ダリア赤,,,,,,,\n", good + std::string(1u << 20, ' ')});
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_TRUE(reports[0].ok()) << problemsOf(reports[0]);
    EXPECT_NE(problemsOf(reports[1]).find("StageList_BR/Stage2.csv:2: not UTF-8 (byte 0x83)"), std::string::npos)
        << problemsOf(reports[1]);
    EXPECT_NE(problemsOf(reports[2]).find("StageList_BR/Stage3.csv: 1 row below the START row"), std::string::npos)
        << problemsOf(reports[2]);
    EXPECT_NE(problemsOf(reports[3]).find("bytes, more than the 1048576 bytes such a file may have; refused"),
              std::string::npos)
        << problemsOf(reports[3]);
}

TEST_F(StageCheckTest, AWorkbookWithFewerSheetsThanStagesIsAProblem) {
    check({goodSheet().csv(), goodSheet().csv()});
    const Game::StageWorkbook book = Game::LoadStageWorkbook(dir_.string());
    const std::vector<std::string> problems = Game::WorkbookProblems(book);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("StageList_BR.json: 2 sheets for 30 stages; stages 3 to 30 would play earlier sheets "
                               "again"),
              std::string::npos)
        << problems[0];
}

TEST_F(StageCheckTest, GatesSignboardsAndHolesAreCounted) {
    Sheet sheet = goodSheet();
    sheet.cells[6] = {"", "", "ゲート", "", ""};
    sheet.cells[7] = {"", "", "ゲート右マイナス", "", ""};
    sheet.cells[8] = {"", "", "ランダムゲート", "", ""};
    sheet.cells[12][0] = "通行止め";
    sheet.cells[20] = {"", "", "ジャンプ穴_エンド", "", ""};
    sheet.cells[24] = {"", "", "ジャンプ穴", "", ""};
    sheet.cells[25] = {"ジャンプ台", "", "ジャンプ台", "", "ジャンプ台"};
    const StageReport r = checkOne(sheet);
    EXPECT_TRUE(r.ok()) << problemsOf(r);
    EXPECT_EQ(r.summary.gates, 3);
    EXPECT_EQ(r.summary.signboards, 1);
    EXPECT_EQ(r.summary.holes, 1);
    EXPECT_EQ(r.summary.jumpStands, 3);
}

// ---- the route model ----

Game::Course courseOf(const std::vector<std::string>& sheetRows, std::vector<Game::FlowerData> recipe) {
    Game::StagePatternData pattern;
    std::vector<Game::SetStageData> list;
    static const std::map<char, Game::StageSetId> kinds = {
        {'R', Game::StageSetId::Set_Dahlia_Red}, {'P', Game::StageSetId::Set_Dahlia_Pink},
        {'X', Game::StageSetId::Set_Gimmick_Signboard}, {'J', Game::StageSetId::Set_JumpSet},
        {'|', Game::StageSetId::Set_Wall}, {'H', Game::StageSetId::Set_JumpHoll},
        {'E', Game::StageSetId::Set_JumpHoll_End}, {'S', Game::StageSetId::Set_Start},
    };
    for (std::size_t y = 0; y < sheetRows.size(); ++y)
        for (std::size_t c = 0; c < 5; ++c)
            if (auto it = kinds.find(sheetRows[y][c]); it != kinds.end())
                list.emplace_back(std::int32_t(it->second), int(c / 2), int(y));
    pattern.SetDataList(list);
    pattern.SetFlowerDataList(recipe);
    return Game::BuildCourse(pattern, {});
}

const std::vector<Game::FlowerData> kRedPink = {
    {Game::FlowerId::Dahlia_Red, 5, Game::FlowerColor::Red},
    {Game::FlowerId::Dahlia_Pink, 5, Game::FlowerColor::Blue},
};

struct RouteCase {
    const char* name;
    std::vector<std::string> rows;  // sheet order: the goal row first, START last
    bool complete;
    int flowers;  // on the best route
};

const RouteCase kRoutes[] = {
    {"lanes change over a free row", {".....", "P....", ".....", "....R", "..S.."}, true, 2},
    // Leaving lane 3 over the red row, he sweeps it on his way to lane 1's pink.
    {"a lane change sweeps the lanes it crosses", {".....", "P....", "....R", "..S.."}, true, 2},
    {"walls hold the runner in his lane", {".....", "P....", ".|...", "..R..", "..S.."}, true, 1},
    // The red's wall stands beside the only free row, and the signboard stops the later sweep.
    {"a wall beside the transit row locks steering", {".....", "X...P", ".....", "R|...", "..S.."}, true, 1},
    {"a signboard is stepped around", {".....", "..R..", "....X", ".....", "....R", "..S.."}, true, 2},
    {"the goal row is not collected", {"R.P.R", "..S.."}, true, 0},
    // A hole of length 3 (running rows 2 to 5) jumped from stands on row 1: he lands
    // 1 + 3 + 2.5 ahead and takes his lane's flowers on the way: red, red, pink in lane 2.
    {"a jump collects its lane's arch", {".....", "..P..", "R.E..", "..R..", "R.R..", "R.H..", "J.J.J", "..S.."}, true, 3},
    {"without a stand the hole is a fall", {".....", "..P..", "..E..", "..R..", "..H..", "..S.."}, false, 0},
    {"a stand three rows before its hole falls short",
     {".....", "..E..", ".....", "..H..", ".....", ".....", "J.J.J", "..S.."}, false, 0},
};

TEST(StageRouteTest, RouteModel) {
    for (const RouteCase& c : kRoutes) {
        SCOPED_TRACE(c.name);
        const Game::CourseRoute route = Game::FindBestRoute(courseOf(c.rows, kRedPink));
        EXPECT_EQ(route.complete, c.complete);
        if (c.complete) {
            EXPECT_EQ(route.total, c.flowers);
        }
    }
}

// A held lane runs into its signboards (three of each kind lost) and falls at a hole with
// no stand in it.
TEST(StageLaneHoldTest, SignboardsCostFlowersAndHolesWithoutAStandEndTheLane) {
    // START row 0, goal row 10: lane 1 red, red, red, a signboard, a stand, and red under
    // the jump's landing; the stands stand in lanes 1 and 2 only.
    const Game::Course course = courseOf(
        {".....", ".....", "R....", "..E..", "..H..", "J.J..", "X....", "R....", "R....", "R....", "..S.."}, kRedPink);
    const Game::LaneHold left = Game::HoldLane(course, 0);
    EXPECT_TRUE(left.complete);
    EXPECT_EQ(left.counts, (std::vector<int>{1, 0}));  // three red, three lost, one in the air
    EXPECT_TRUE(Game::HoldLane(course, 1).complete);
    EXPECT_FALSE(Game::HoldLane(course, 2).complete);
}

TEST(StageRouteTest, TheTraceFollowsTheRoute) {
    // START row 0 .. goal row 5; a pink flower on the left, red on the right two rows on,
    // and a signboard in the middle beyond it: he sweeps the red on a change to lane 3.
    const Game::Course course = courseOf({".....", "..X..", "....R", ".....", "P....", "..S.."}, kRedPink);
    const Game::CourseRoute route = Game::FindBestRoute(course);
    ASSERT_TRUE(route.complete);
    EXPECT_EQ(route.counts, (std::vector<int>{1, 1}));
    ASSERT_EQ(route.position.size(), 6u);
    EXPECT_EQ(route.position[1], 0);  // lane 1 for the pink
    EXPECT_EQ(route.steps[2], Game::RouteStep::Ground);
    EXPECT_EQ(route.steps[3], Game::RouteStep::Transit);
    EXPECT_EQ(route.position[3], 2);  // crossing to lane 3 over the middle lane
    EXPECT_EQ(route.position[4], 4);
}

// ---- scoring ----

struct HeartCase {
    std::vector<float> shares;
    std::vector<int> counts;
    int heart;
};

TEST(StageHeartTest, HeartPointFollowsTheGoalScoring) {
    const HeartCase cases[] = {
        {{5, 5}, {20, 20}, 80},        // 20 + 30 + 30 + 10 = 90, capped at 80 below 60 flowers
        {{5, 5}, {31, 29}, 88},        // q 1.033 and 0.967 fall just outside the exact band
        {{5, 5}, {30, 30}, 100},
        {{5, 5}, {36, 24}, 70},        // q 1.2 and 0.8: half marks
        {{5, 5}, {60, 0}, 25},         // one kind of two: variety at its lowest (5), amount 20
        {{4, 3, 3}, {24, 18, 18}, 100},
        {{4, 3, 3}, {26, 17, 17}, 82},  // q 1.083 and 0.944: 10 + 16 + 16
        {{3, 3, 2, 2}, {18, 18, 12, 12}, 100},
        {{3, 3, 2, 2}, {18, 18, 12, 0}, 36},  // three of four kinds (5), q 1.25 three times (7), 0, amount 10
        {{5, 5}, {4, 4}, 40},          // under ten flowers: no amount, capped at 40
        {{5, 5}, {0, 0}, 0},
    };
    for (const HeartCase& c : cases) {
        std::vector<Game::FlowerData> recipe;
        for (float s : c.shares) recipe.emplace_back(Game::FlowerId::Dahlia_Red, s, Game::FlowerColor::Red);
        EXPECT_EQ(Game::HeartPoint(recipe, c.counts), c.heart) << ::testing::PrintToString(c.counts);
    }
}

// ---- the shipped workbook ----

TEST(ShippedStagesTest, EveryStagePassesTheChecker) {
    const char* env = std::getenv("PETAL_ASSETS");
    const Game::StageWorkbook book = Game::LoadStageWorkbook(env && *env ? env : eng::builtAssetsDir());
    ASSERT_TRUE(book.manifestRead);
    ASSERT_GE(book.sheets.size(), 31u);
    EXPECT_TRUE(Game::WorkbookProblems(book).empty());
    const auto reports = Game::CheckWorkbook(book);
    bool gates[3] = {};
    std::size_t mostKinds = 0;
    for (const StageReport& r : reports) {
        EXPECT_TRUE(r.ok()) << r.name << "\n" << problemsOf(r);
        for (const Game::CourseRow& row : r.course.rows)
            if (row.gate != Game::StageSetId::Set_None)
                gates[std::int32_t(row.gate) - std::int32_t(Game::StageSetId::Set_PresentGate_LPlus)] = true;
        mostKinds = std::max(mostKinds, r.course.recipe.size());
    }
    // The first stage is the gentle one: two kinds, no hole, no gate.
    EXPECT_EQ(reports[0].course.recipe.size(), 2u);
    EXPECT_EQ(reports[0].summary.holes, 0);
    EXPECT_EQ(reports[0].summary.gates, 0);
    EXPECT_TRUE(gates[0] && gates[1] && gates[2]);
    EXPECT_EQ(mostKinds, 4u);
}

}  // namespace

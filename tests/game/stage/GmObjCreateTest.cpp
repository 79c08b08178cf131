/*
 * Checks the course builder, which turns the cells of a table into floor sections, walls, jump
 * stands, gates, signboards, flowers and a goal. A test typically fills a `Course`, hands it to
 * `useStages`, creates a `StageWorld`, calls `build` with a stage index and reads the placed
 * objects back by name or from the builder's lists. Row r of a course with START row s lies at z =
 * s - r, so the runner heads for row 0, where the goal stands. The stage list is global state: it
 * has to be filled before the build, and the fixture empties it afterwards. The closing tests send
 * the shipped stages through the same builder.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "GmObjCreateTestWorld.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/stage/GmSinkWhenPassed.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "game/stage/GmFlowerCtrl.h"
#include "game/stage/GmJumpSetCtrl.h"
#include "game/stage/GmPresentGateCtrl.h"

namespace {

using namespace objcreatetest;
using Game::GmObjCreate;

// Tolerance in world units. The shipped-stage check also treats floors whose edges are closer than
// this as touching, so a larger value could hide a narrow gap.
constexpr float Eps = 1e-4f;
// A wall of n cells is expected at z scale 0.5 + n, so this has to follow the fixture file when
// that changes.
constexpr float WallTemplateLength = 0.5f;  // z scale of the fixture wall
constexpr float FlowerTemplateY = 0.3f;     // y of the fixture flowers

class GmObjCreateTest : public testing::Test {
protected:
    // The stage list is static and would outlive the test. Without this, a test that does not call
    // `useStages` could build the course of the one before it.
    void TearDown() override { Game::GD_StageList::Release(); }
};

// --- floor sections, strips and goal ---

struct CourseCase {
    // Row of the START cell, which is also the course length: the stage floor runs from z = 0 to
    // this value.
    int startRow;
    float offsetY;  // texture offset of the stage section: 0.5 for an odd length
    float scaleY;   // texture scale: whole fifths of the length
};
// Test names show the case, not its bytes.
void PrintTo(const CourseCase& c, std::ostream* os) { *os << "start row " << c.startRow; }

// Deriving from the fixture as well as the parameter interface keeps its `TearDown`, so the stage
// list is emptied between parameter cases too.
class GmObjCreateCourseTest : public GmObjCreateTest, public testing::WithParamInterface<CourseCase> {};

TEST_P(GmObjCreateCourseTest, SectionsStripsAndGoalSpanTheCourse) {
    const CourseCase c = GetParam();
    const float s = float(c.startRow);
    useStages({Course(c.startRow)});
    StageWorld w;
    w.build(0);

    // Without a jump hole there are just two floors: the run-up from z = -30 to 0 and the stage
    // from 0 to s.
    auto sections = w.sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->name(), "Stage_0");
    EXPECT_EQ(sections[1]->name(), "Stage_1");
    EXPECT_EQ(sections[0]->parent(), w.stageRoot);
    EXPECT_EQ(sections[1]->parent(), sections[0]);  // each section hangs under the one before
    const float from[] = {-30.f, 0.f}, to[] = {0.f, s};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sections[i]->name());
        const Range r = floorRange(*sections[i]);
        EXPECT_NEAR(r.from, from[i], Eps);
        EXPECT_NEAR(r.to, to[i], Eps);
        // The local z is half the floor's length, 15 for the run-up and s / 2 for the stage, which
        // puts the section's origin at the floor's near edge.
        const eng::SceneObject* floor = sections[i]->find("Floor1");
        EXPECT_NEAR(floor->localPosition().z, (to[i] - from[i]) / 2, Eps);
        EXPECT_NEAR(floor->localPosition().y, -0.5f, Eps);  // the template's own height stays
        EXPECT_NEAR(floor->localScale().x, GmObjCreate::StageWidth, Eps);
        EXPECT_NEAR(sections[i]->find("Floor_FrontSide")->position().z, from[i], Eps);
    }
    // The run-up is 30 long (even, six fifths); the stage section follows the table.
    auto* stageMaterial = sections[1]->child(0)->getComponent<eng::MeshRenderer>()->material();
    // A stage 37 long has offset 0.5 and scale 7, the whole part of 37 / 5. One that is 4 long has
    // scale 0, since no whole step of five fits.
    EXPECT_NEAR(stageMaterial->mainTextureOffset.y, c.offsetY, Eps);
    EXPECT_NEAR(stageMaterial->mainTextureScale.y, c.scaleY, Eps);
    EXPECT_NEAR(stageMaterial->mainTextureScale.x, 0, Eps);
    auto* runUpMaterial = sections[0]->child(0)->getComponent<eng::MeshRenderer>()->material();
    EXPECT_NEAR(runUpMaterial->mainTextureOffset.y, 0, Eps);
    EXPECT_NEAR(runUpMaterial->mainTextureScale.y, 6, Eps);
    // The two tilings can only exist side by side in separate materials; in a single one, the
    // section written last would decide the look of both floors.
    EXPECT_NE(stageMaterial, runUpMaterial);

    for (bool right : {true, false}) {
        eng::SceneObject* strip = w.stageListEntry(right ? "StageOut_Right" : "StageOut_Left");
        ASSERT_NE(strip, nullptr);
        SCOPED_TRACE(strip->name());
        // The strips mirror each other: the sign flips the x position and the x scale, so the left
        // one is at -27.4 with scale -50.
        const float sign = right ? 1.f : -1.f;
        EXPECT_EQ(strip->parent(), sections[1]);
        EXPECT_NEAR(strip->position().x, sign * 27.4f, Eps);
        EXPECT_NEAR(strip->localScale().x, sign * 50.f, Eps);
        // Both ends are worked out from centre and length. For s = 40 the strip reaches from -30
        // to 93, so it is 123 long and centred at 31.5.
        const float length = strip->localScale().z;
        EXPECT_NEAR(strip->position().z - length / 2, -30.f, Eps);
        EXPECT_NEAR(strip->position().z + length / 2, s + 53.f, Eps);
        EXPECT_NEAR(strip->position().y, -0.6f, Eps);
    }

    // The goal stands on the far edge of the last floor and hangs under that section; the
    // builder's own value for the goal has to agree with the object.
    auto goals = w.placed("Goal");
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_NEAR(goals[0]->position().z, s, Eps);
    EXPECT_EQ(goals[0]->parent(), sections[1]);
    EXPECT_NEAR(w.builder->GetGoalPosZ(), s, Eps);
}

// 40 is even and divides by five, 37 is odd and leaves a remainder, and 4 is too short for one
// whole step of five.
INSTANTIATE_TEST_SUITE_P(StartRows, GmObjCreateCourseTest,
                         testing::Values(CourseCase{40, 0.f, 8.f}, CourseCase{37, 0.5f, 7.f}, CourseCase{4, 0.f, 0.f}));

// --- walls ---

TEST_F(GmObjCreateTest, WallCellsOfAColumnMergeIntoOneWallOverTheRun) {
    const int s = 20;
    Course course(s);
    // With s = 20 these rows lie at z 10, 11 and 12. They become one wall centred at z 11, with z
    // scale 0.5 + 3 = 3.5.
    course.set(10, Line1, "壁").set(9, Line1, "壁").set(8, Line1, "壁");  // one run in column 0
    // Row 4 between them is empty, so they stay separate walls at z 15 and 17, each with z scale
    // 1.5.
    course.set(5, Line2, "壁").set(3, Line2, "壁");                      // a gap: two walls
    course.set(14, Lane3, "壁");                                          // a lane wall
    // Cells merge along a column only: these neighbours in one row stay two walls, at x -0.8 and
    // 0.8.
    course.set(12, Line1, "壁").set(12, Line2, "壁");                     // two columns, one row
    useStages({course});
    StageWorld w;
    w.build(0);

    // `length` counts cells; the template's own 0.5 is added where the scale is checked.
    struct Expected {
        float x, z, length;
    };
    // Placing order runs from the START row towards the goal, right to left within a row.
    const std::vector<Expected> expected = {
        {2.4f, s - 14.f, 1}, {0.8f, s - 12.f, 1}, {-0.8f, s - 12.f, 1},
        {-0.8f, s - 9.f, 3}, {0.8f, s - 5.f, 1},  {0.8f, s - 3.f, 1},
    };
    auto walls = w.placed("Wall");
    // Has to stop the test on a mismatch, because the loop uses the wall's index to read
    // `expected`.
    ASSERT_EQ(walls.size(), expected.size());
    for (std::size_t i = 0; i < walls.size(); ++i) {
        SCOPED_TRACE("wall " + std::to_string(i));
        EXPECT_NEAR(walls[i]->position().x, expected[i].x, Eps);
        EXPECT_NEAR(walls[i]->position().z, expected[i].z, Eps);
        EXPECT_NEAR(walls[i]->position().y, 0.5f, Eps);
        EXPECT_NEAR(walls[i]->localScale().z, WallTemplateLength + expected[i].length, Eps);
        EXPECT_NEAR(walls[i]->localScale().x, 0.2f, Eps);
    }
}

// --- jump stands and holes ---

TEST_F(GmObjCreateTest, JumpHoleSplitsTheFloorAndArchesItsFlowers) {
    const int s = 30;
    Course course(s);
    course.set(19, Lane1, "ジャンプ台").set(19, Lane3, "ジャンプ台");  // z = 11, lanes 0 and 2
    course.set(18, Lane2, "ジャンプ穴");                               // hole from z = 12
    course.set(17, Lane1, "ダリア赤");                                 // z = 13
    course.set(15, Lane2, "ダリアピンク");                             // z = 15, mid-hole
    course.set(12, Lane2, "ジャンプ穴_エンド");                        // to z = 18
    course.set(10, Lane3, "ダリア黄");                                 // z = 20, on the floor
    course.set(25, Lane3, "ダリア青");                                 // z = 5, before the hole
    useStages({course});
    StageWorld w;
    w.build(0);

    auto sections = w.sections();
    // The start marker ends one floor at z 12 and the end marker begins the next at z 18, so with
    // the run-up there are three sections instead of two.
    ASSERT_EQ(sections.size(), 3u);
    const float from[] = {-30, 0, 18}, to[] = {0, 12, 30};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(sections[i]->name());
        EXPECT_EQ(sections[i]->name(), "Stage_" + std::to_string(i));
        EXPECT_NEAR(floorRange(*sections[i]).from, from[i], Eps);
        EXPECT_NEAR(floorRange(*sections[i]).to, to[i], Eps);
    }

    // Both stands are on row 19 and therefore share a single jump set, in which only the lanes
    // that have a stand are switched on.
    auto sets = w.placed("JumpSet");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NEAR(sets[0]->position().z, 11, Eps);
    auto* jumpSet = sets[0]->getComponent<Game::GmJumpSetCtrl>();
    ASSERT_NE(jumpSet, nullptr);
    // The jump distance is the length of the hole, 18 - 12 = 6, and not the way from the stand at
    // z 11 to the far edge.
    EXPECT_NEAR(jumpSet->m_JumpDist, 6, Eps);
    EXPECT_TRUE(sets[0]->find("JumpSet_0")->activeSelf());
    EXPECT_FALSE(sets[0]->find("JumpSet_1")->activeSelf());
    EXPECT_TRUE(sets[0]->find("JumpSet_2")->activeSelf());

    struct Lift {
        float z, dy;
    };
    // The lift follows 2.25 * sin(pi * (z - 12) / 6). One unit into the hole it is 1.125, so that
    // flower hangs at y 0.3 + 1.125 = 1.425; in the middle it is the full 2.25. Flowers outside
    // the hole get none.
    const std::vector<Lift> lifts = {{13, 2.25f * 0.5f}, {15, 2.25f}, {20, 0}, {5, 0}};  // sin(pi/6), sin(pi/2)
    auto flowers = w.placed("Flower");
    ASSERT_EQ(flowers.size(), lifts.size());
    for (const Lift& lift : lifts) {
        SCOPED_TRACE("flower at z " + std::to_string(lift.z));
        // Flowers are looked up by z because they are placed row by row from the start, which is
        // not the order of `lifts`.
        auto it = std::find_if(flowers.begin(), flowers.end(),
                               [&](eng::SceneObject* f) { return std::abs(f->position().z - lift.z) < Eps; });
        ASSERT_NE(it, flowers.end());
        EXPECT_NEAR((*it)->position().y, FlowerTemplateY + lift.dy, Eps);
        // Its item root ends up in the section that carries (or, over the hole, follows) it.
        EXPECT_EQ((*it)->parent()->parent(), lift.z < 12 ? sections[1] : sections[2]);
    }
}

TEST_F(GmObjCreateTest, StandsOnDifferentRowsGetTheirOwnJumpSets) {
    Course course(20);
    // Row 15 is z 5 and row 14 is z 6. Stands are grouped by row, so the middle lane has one in
    // both sets although the rows are neighbours.
    course.set(15, Lane2, "ジャンプ台").set(14, Lane1, "ジャンプ台").set(14, Lane2, "ジャンプ台");
    useStages({course});
    StageWorld w;
    w.build(0);

    auto sets = w.placed("JumpSet");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NEAR(sets[0]->position().z, 5, Eps);
    EXPECT_NEAR(sets[1]->position().z, 6, Eps);
    // Indexed by set, then by lane from left to right; the sets come in placing order, so the one
    // nearer the start is first.
    const bool on[2][3] = {{false, true, false}, {true, true, false}};
    for (int i = 0; i < 2; ++i)
        for (int lane = 0; lane < 3; ++lane)
            EXPECT_EQ(sets[i]->find("JumpSet_" + std::to_string(lane))->activeSelf(), on[i][lane]) << i << " " << lane;
    // No hole follows either row.
    for (auto* set : sets) EXPECT_NEAR(set->getComponent<Game::GmJumpSetCtrl>()->m_JumpDist, 0, Eps);
}

// A faulty sequence of hole markers and the floors it must still give. Rows count down towards the
// goal, so the cells are listed in the order the runner would meet them.
struct BrokenHoleCase {
    const char* name;
    std::vector<std::pair<int, const char*>> cells;  // row, word in the middle lane
    std::vector<Range> floors;                       // after the run-up
    // Part of the text that the builder has to log for this fault.
    const char* warning;
};
// Test names show the case, not its bytes.
void PrintTo(const BrokenHoleCase& c, std::ostream* os) { *os << c.name; }

class GmObjCreateBrokenHoleTest : public GmObjCreateTest, public testing::WithParamInterface<BrokenHoleCase> {};

// A hole marker without its partner would otherwise leave the runner without a floor (or
// lay two floors over each other): the floor stays continuous and the sheet is reported.
TEST_P(GmObjCreateBrokenHoleTest, FloorStaysContinuous) {
    const BrokenHoleCase& c = GetParam();
    Course course(20);
    for (const auto& [row, word] : c.cells) course.set(row, Lane2, word);
    useStages({course});
    StageWorld w;
    // The capture has to exist before the build, since that is when the warning is logged.
    eng::LogCapture log;
    w.build(0);

    EXPECT_TRUE(log.contains(c.warning)) << c.name;
    auto sections = w.sections();
    // The additional section is the run-up, which `floors` leaves out; hence the `i + 1` in the
    // loop.
    ASSERT_EQ(sections.size(), c.floors.size() + 1);
    for (std::size_t i = 0; i < c.floors.size(); ++i) {
        EXPECT_NEAR(floorRange(*sections[i + 1]).from, c.floors[i].from, Eps) << c.name << " floor " << i;
        EXPECT_NEAR(floorRange(*sections[i + 1]).to, c.floors[i].to, Eps) << c.name << " floor " << i;
    }
}

// In a course of 20, row 15 is z 5, row 12 is z 8 and row 10 is z 10. A lone end marker changes
// nothing. A start without an end splits the floor at 8 but leaves no gap. Of two starts the first
// one counts, so the hole runs from 5 to 10.
INSTANTIATE_TEST_SUITE_P(
    Markers, GmObjCreateBrokenHoleTest,
    testing::Values(BrokenHoleCase{"end without start", {{12, "ジャンプ穴_エンド"}}, {{0, 20}}, "no hole is open"},
                    BrokenHoleCase{"start without end", {{12, "ジャンプ穴"}}, {{0, 8}, {8, 20}}, "has no end"},
                    BrokenHoleCase{"two starts", {{15, "ジャンプ穴"}, {12, "ジャンプ穴"}, {10, "ジャンプ穴_エンド"}},
                                   {{0, 5}, {10, 20}}, "still open"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "two starts"
        // becomes "two_starts". The names also have to differ from each other after the
        // replacement.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// --- gates, signboards, flowers ---

TEST_F(GmObjCreateTest, GateKindsDecideTheGoodSide) {
    // The fixed gates end up at z 10, 15 and 20 and the random ones at z 24 to 39. No two share a
    // z, which is what lets `gateAt` tell them apart.
    Course course(40);
    course.set(30, Lane2, "ゲート右マイナス");  // 28: good present on the left
    course.set(25, Lane2, "ゲート");            // 29: good present on the right
    course.set(20, Lane2, "ゲート左マイナス");  // 29 as well
    for (int row = 1; row <= 16; ++row) course.set(row, Lane1, "ランダムゲート");  // 30
    useStages({course});
    StageWorld w;
    w.build(0);

    auto gates = w.placed("PresentGate");
    ASSERT_EQ(gates.size(), 19u);
    // Searches by z, so the checks do not depend on the order in which the gates were placed;
    // gives null if no gate stands there.
    auto gateAt = [&](float z) -> Game::GmPresentGateCtrl* {
        for (auto* g : gates)
            if (std::abs(g->position().z - z) < Eps) return g->getComponent<Game::GmPresentGateCtrl>();
        return nullptr;
    };
    // The random gates were set in the left lane and the others in the middle one, so this also
    // shows that the cell's column has no influence.
    for (auto* g : gates) EXPECT_NEAR(g->position().x, 0, Eps);  // a gate spans the course from its centre
    ASSERT_NE(gateAt(10), nullptr);
    EXPECT_FALSE(gateAt(10)->IsGateRPlus());
    EXPECT_TRUE(gateAt(15)->IsGateRPlus());
    EXPECT_TRUE(gateAt(20)->IsGateRPlus());
    // Sixteen gates make a one-sided result very unlikely: if both sides are equally likely, the
    // chance is 2 in 65536.
    int right = 0;
    for (int row = 1; row <= 16; ++row) right += gateAt(40.f - float(row))->IsGateRPlus() ? 1 : 0;
    EXPECT_GT(right, 0);  // the random gates decide for themselves: both sides occur
    EXPECT_LT(right, 16);
}

TEST_F(GmObjCreateTest, FlowersAndSignboardsStandOnTheirLanes) {
    const int s = 10;
    Course course(s);
    // All three share row 2 and so z 8; only x and the kind tell them apart.
    course.set(2, Lane1, "ダリア赤").set(2, Lane2, "ダリアピンク").set(2, Lane3, "ガーベラピンク");
    course.set(4, Lane1, "通行止め").set(4, Lane3, "通行止め");
    course.set(6, Lane1, "左").set(6, Lane3, "右");  // curve markers place nothing
    useStages({course});
    StageWorld w;
    w.build(0);

    auto flowers = w.placed("Flower");
    ASSERT_EQ(flowers.size(), 3u);
    // Right to left within the row (the list is walked backwards).
    const float xs[] = {1.6f, 0.f, -1.6f};
    // The ids in the same right-to-left order: ガーベラピンク is 3, ダリアピンク is 1 and ダリア赤 is 0.
    const int kinds[] = {3, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(flowers[i]->position().x, xs[i], Eps);
        EXPECT_NEAR(flowers[i]->position().z, s - 2.f, Eps);
        EXPECT_EQ(flowers[i]->getComponent<Game::GmFlowerCtrl>()->GetFlowerId(), kinds[i]);
        EXPECT_EQ(flowers[i]->parent()->name(), "ItemRoot");
    }
    // Signboards follow the same walk, so the one in the right lane comes first.
    auto boards = w.placed("Gimmick_Signboard");
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_NEAR(boards[0]->position().x, 1.6f, Eps);
    EXPECT_NEAR(boards[1]->position().x, -1.6f, Eps);
    EXPECT_NEAR(boards[0]->position().y, 0.75f, Eps);
    EXPECT_EQ(boards[0]->parent()->name(), "GimmickRoot");

    // Bouquet, three flowers, two signboards, the goal: nothing for START and the curves.
    EXPECT_EQ(w.builder->GetStageSetObjectList().size(), 7u);
}

TEST_F(GmObjCreateTest, OneFlowerInFiveIsTheSecondVariantDrawnFromTheWorldsRandom) {
    const int s = 100;
    Course course(s);
    // Two flowers on each of 100 rows give 200 draws, enough to judge a share of one in five.
    for (int row = 0; row < s; ++row) course.set(row, Lane1, "ダリア赤").set(row, Lane3, "ダリア黄");
    useStages({course});
    StageWorld w;
    w.world.random().seed(4242);
    // Repeats the world's random numbers from the same seed. This works only while `build` takes
    // exactly one draw per flower, in placing order, and draws for nothing else; one more draw
    // would shift the two sequences against each other.
    eng::Random draws(4242);
    w.build(0);

    auto flowers = w.placed("Flower");
    ASSERT_EQ(flowers.size(), 200u);
    int variant2 = 0;
    for (std::size_t i = 0; i < flowers.size(); ++i) {
        // A draw below 20 selects the second template, which the fixture marks with a child named
        // "Variant2".
        const bool expected = draws.range(0, 100) < 20;
        const bool got = flowers[i]->find("Variant2") != nullptr;
        ASSERT_EQ(got, expected) << "flower " << i;
        variant2 += got ? 1 : 0;
    }
    // One in five of 200 is 40. The comparison above would also pass with lopsided random numbers,
    // so these bounds check that the share itself is about right.
    EXPECT_GT(variant2, 20);
    EXPECT_LT(variant2, 60);
}

// --- runner, start bouquet, materials ---

TEST_F(GmObjCreateTest, RunnerStartsBeforeTheStartRow) {
    useStages({Course(10)});
    StageWorld w;
    // Called without `build`, as the runner does not need a course to stand on. At z -7.5 he is on
    // the stretch the run-up will cover, from -30 to 0.
    eng::SceneObject* player = w.builder->CreatePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Player");
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), GmObjCreate::PlayerLayer);
    EXPECT_EQ(player->parent(), w.setRoot);
    EXPECT_NEAR(player->position().x, 0, Eps);
    EXPECT_NEAR(player->position().y, 0, Eps);
    EXPECT_NEAR(player->position().z, -7.5f, Eps);
    EXPECT_NE(player->find("Body"), nullptr);
}

TEST_F(GmObjCreateTest, StartBouquetFacesTheBackgroundCameraAndFlowerMaterialsComeFromTheFlower) {
    Course course(10);
    course.rows[0].FlowerRatio = 6;
    course.rows[1].FlowerId = "ダリアピンク";
    course.rows[1].FlowerRatio = 4;
    useStages({course});
    StageWorld w;
    w.setRoot->setPosition(eng::Vec3(0, 0, 5));  // the bouquet's place is local to "SetRoot"
    w.build(0);

    auto* bouquet = w.builder->GetStBouquet();
    ASSERT_NE(bouquet, nullptr);
    eng::SceneObject& b = bouquet->object();
    EXPECT_EQ(b.parent(), w.setRoot);
    // With the root moved to z 5, the camera's position plus the offset has to appear as the local
    // position. Had it been set as a world position, the local z would come out 5 too small.
    const eng::Vec3 expected = w.bgCamera->position() + eng::Vec3(0, -3, 18);
    EXPECT_NEAR(b.localPosition().x, expected.x, Eps);
    EXPECT_NEAR(b.localPosition().y, expected.y, Eps);
    EXPECT_NEAR(b.localPosition().z, expected.z, Eps);
    EXPECT_NEAR(b.localEuler().y, 180, 1e-3);
    EXPECT_NEAR(b.localScale().x, 10, Eps);
    EXPECT_NEAR(b.localScale().z, 10, Eps);
    // The bouquet is the first entry of the list, ahead of the objects of the course.
    EXPECT_EQ(w.builder->GetStageSetObjectList().front().get(), &b);
    // Only the background camera shows it: the whole bouquet is on its layer.
    eng::Camera* bgCamera = w.bgCamera->getComponent<eng::Camera>();
    ASSERT_NE(bgCamera, nullptr);
    b.forEachInTree([&](eng::SceneObject& o) { EXPECT_TRUE(bgCamera->drawsLayer(o.layer())) << o.name(); });

    // Materials are compared by pointer: the builder has to hand out the template's own shared
    // ones, in the order of the model's children, and not copies.
    const eng::SceneObject* model = w.world.resources().loadTemplate(GmObjCreate::Flower1Path)->find("model");
    ASSERT_EQ(w.builder->GetFlowerMatList().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        auto material = w.builder->GetFlowerMat(i);
        ASSERT_NE(material, nullptr) << i;
        EXPECT_EQ(material, model->child(std::size_t(i))->getComponent<eng::MeshRenderer>()->sharedMaterial()) << i;
    }
    // 4 is one past the last material and -1 lies before the first. Both have to give null and log
    // one line each, which makes the count 2.
    eng::LogCapture log;
    EXPECT_EQ(w.builder->GetFlowerMat(4), nullptr);
    EXPECT_EQ(w.builder->GetFlowerMat(-1), nullptr);
    EXPECT_EQ(log.count("no flower material"), 2);
}

TEST_F(GmObjCreateTest, EveryFloorGetsTheFirstFloorMaterial) {
    Course course(20);
    // The hole, from z 10 to 12, adds a third floor, so the check covers the run-up and the floors
    // on both sides of a gap.
    course.set(10, Lane2, "ジャンプ穴").set(8, Lane2, "ジャンプ穴_エンド");
    useStages({course});
    StageWorld w;
    w.build(0);
    w.builder->ProcReset();
    w.build(0);  // the materials are loaded again for the next stage

    auto first = eng::Material::loadShared(w.world.resources(), "Prefab/Stage/Mat_Stage_Change_001");
    ASSERT_NE(first, nullptr);
    // `sharedMaterial()` has to remain the loaded asset although the sections differ in tiling;
    // offset and scale belong to a section's own `material()`.
    for (auto* section : w.sections())
        EXPECT_EQ(section->find("Floor1")->getComponent<eng::MeshRenderer>()->sharedMaterial(), first) << section->name();
}

// --- passed obstacles ---

// A gate or signboard the runner has left behind sinks into the floor and goes, so that it
// never fills the low running camera's view; the ones ahead stand.
TEST_F(GmObjCreateTest, PassedGatesAndSignboardsSinkAway) {
    Course course(30);
    course.set(10, Lane2, "ゲート").set(5, Lane3, "通行止め");  // z = 20 and z = 25
    useStages({course});
    StageWorld w;
    eng::SceneObject* runner = w.builder->CreatePlayer();
    ASSERT_NE(runner, nullptr);
    // The runner is registered before the course is built and stepped. The registration is global,
    // so the test clears it at the end, before the world and the runner in it go away.
    Game::MainGameTestStaticInfo::SetPlayer(runner);
    w.build(0);
    auto gates = w.placed("PresentGate");
    auto boards = w.placed("Gimmick_Signboard");
    ASSERT_EQ(gates.size(), 1u);
    ASSERT_EQ(boards.size(), 1u);
    // The references are read again after the obstacles have sunk; a sunk obstacle is switched off
    // but still there, so `activeSelf` can be asked.
    eng::Ref<eng::SceneObject> gate = gates[0], board = boards[0];
    // Sinking shows as a shrinking y scale, which the checks below measure against this starting
    // value.
    const float gateHeight = gate->localScale().y;

    // This position and the next lie 0.1 before and 0.1 beyond the margin, which pins the
    // threshold between them.
    runner->setPosition({0, 0, 20 + Game::GmSinkWhenPassed::PassMargin - 0.1f});
    w.world.stepFrames(5);
    EXPECT_TRUE(gate->activeSelf()) << "the runner is still under the arch";
    EXPECT_NEAR(gate->localScale().y, gateHeight, Eps);

    runner->setPosition({0, 0, 20 + Game::GmSinkWhenPassed::PassMargin + 0.1f});
    // Three frames are enough to see the height drop, but too few for the gate to be gone.
    w.world.stepFrames(3);
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_LT(gate->localScale().y, gateHeight) << "sinking";
    // `SinkTime` is in seconds and the world runs 60 frames a second. Together with the three
    // frames already stepped, this goes past the whole sinking time.
    w.world.stepFrames(int(Game::GmSinkWhenPassed::SinkTime * 60) + 1);
    EXPECT_FALSE(gate->activeSelf()) << "gone once sunk";
    EXPECT_TRUE(board->activeSelf()) << "the signboard ahead stands";

    // z 27 is 2 beyond the signboard at z 25, so this step relies on `PassMargin` staying below 2.
    runner->setPosition({1.6f, 0, 27});
    w.world.stepFrames(int(Game::GmSinkWhenPassed::SinkTime * 60) + 2);
    EXPECT_FALSE(board->activeSelf());
    Game::MainGameTestStaticInfo::SetPlayer(nullptr);
}

// --- tear-down and rebuild ---

TEST_F(GmObjCreateTest, TearDownLeavesNothingAndARebuildStartsAgainUnderStageRoot) {
    Course course(30);
    // Rows 20 and 19 join into one wall, and the hole from row 17 to row 13 is 4 long; the rebuilt
    // course is checked against both at the end.
    course.set(20, Line1, "壁").set(19, Line1, "壁").set(18, Lane2, "ジャンプ台");
    course.set(17, Lane2, "ジャンプ穴").set(15, Lane1, "ダリア赤").set(13, Lane2, "ジャンプ穴_エンド");
    course.set(10, Lane2, "ゲート").set(5, Lane3, "通行止め").set(3, Lane1, "ダリアピンク");
    useStages({course});
    StageWorld w;
    eng::SceneObject* player = w.builder->CreatePlayer();
    w.build(0);

    // A `Ref` turns false once its object has been destroyed, which a plain pointer could not
    // show.
    std::vector<eng::Ref<eng::SceneObject>> old;
    for (const auto& o : w.builder->GetStageSetObjectList()) old.push_back(o);
    for (const auto& o : w.builder->GetStageList()) old.push_back(o);
    // Rules out short or empty lists, with which the loop after the tear-down would prove little
    // or nothing.
    ASSERT_GT(old.size(), 10u);

    // The lists and the bouquet have to be empty at once, whereas the objects themselves are given
    // until the next `step` to disappear.
    w.builder->ProcReset();
    EXPECT_TRUE(w.builder->GetStageSetObjectList().empty());
    EXPECT_TRUE(w.builder->GetStageList().empty());
    EXPECT_EQ(w.builder->GetStBouquet(), nullptr);
    w.world.step();
    for (const auto& o : old) EXPECT_FALSE(o) << "a placed object outlived the tear-down";
    EXPECT_EQ(w.stageRoot->childCount(), 0u);
    ASSERT_EQ(w.setRoot->childCount(), 1u);  // the runner is its own behaviour's to remove
    EXPECT_EQ(w.setRoot->child(0), player);

    // Rebuild in the same frame as a second tear-down: the queued course must not leak in.
    w.build(0);
    w.builder->ProcReset();
    w.build(0);
    w.world.step();
    auto sections = w.sections();
    // These are the run-up and the floors on both sides of the hole. Only the first hangs directly
    // under the stage root, so a leftover course would show there as a second child.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0]->name(), "Stage_0");
    EXPECT_EQ(sections[0]->parent(), w.stageRoot);
    EXPECT_EQ(w.stageRoot->childCount(), 1u);
    EXPECT_EQ(w.placed("Wall").size(), 1u);
    EXPECT_EQ(w.placed("Goal").size(), 1u);
    // The hole now runs from z 13 to z 17 again, as in the first build.
    EXPECT_NEAR(w.placed("JumpSet")[0]->getComponent<Game::GmJumpSetCtrl>()->m_JumpDist, 4, Eps);
}

TEST_F(GmObjCreateTest, StageObjectDisableDeactivatesTheWholeCourse) {
    Course course(10);
    course.set(3, Lane1, "ダリア赤").set(5, Line2, "壁");
    useStages({course});
    StageWorld w;
    w.build(0);
    // Disabling switches the objects off but is not a tear-down, so the test walks the builder's
    // lists afterwards to find them.
    w.builder->ProcStageObjDisable();
    for (const auto& o : w.builder->GetStageSetObjectList()) EXPECT_FALSE(o->activeSelf()) << o->name();
    for (const auto& o : w.builder->GetStageList()) EXPECT_FALSE(o->activeSelf()) << o->name();
}

// --- the current stage ---

TEST_F(GmObjCreateTest, BuildsTheStageTheGameFlowPicks) {
    // The lengths differ so that the goal's z tells which entry was built: index 1 gives 20, and
    // index 5 gives 5 % 3 = 2 and so 30.
    useStages({Course(10), Course(20), Course(30)});
    StageWorld w;
    w.build(1);  // stage number 2
    EXPECT_NEAR(w.builder->GetGoalPosZ(), 20, Eps);
    w.builder->ProcReset();
    w.build(5);  // stage 6 of a three-stage list wraps to entry 2
    EXPECT_NEAR(w.builder->GetGoalPosZ(), 30, Eps);
}

TEST_F(GmObjCreateTest, WithoutAPatternNothingIsBuilt) {
    // Empties the list explicitly, so that the case does not depend on what ran before it.
    Game::GD_StageList::Release();
    StageWorld w;
    eng::LogCapture log;
    w.build(0);
    EXPECT_TRUE(log.contains("no course is built"));
    EXPECT_TRUE(w.builder->GetStageList().empty());
    EXPECT_EQ(w.stageRoot->childCount(), 0u);
}

TEST_F(GmObjCreateTest, MissingSceneRootsAreReportedAndTheCourseStillBuilds) {
    useStages({Course(10)});
    StageWorld w;
    w.world.destroy(w.stageRoot);
    // The camera goes together with its parent. The step that follows lets both removals take
    // effect before the build looks for these objects.
    w.world.destroy(w.bgCamera->parent());
    w.world.step();
    eng::LogCapture log;
    w.build(0);
    EXPECT_TRUE(log.contains("\"StageRoot\""));
    EXPECT_TRUE(log.contains("\"BGRoot/BGCamera\""));
    auto sections = w.sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->parent(), nullptr);  // at the scene's top instead
    // The bouquet normally takes its place from the camera. Without one it still has to be
    // created; where it then stands is left unchecked.
    EXPECT_NE(w.builder->GetStBouquet(), nullptr);
    EXPECT_EQ(w.placed("Goal").size(), 1u);
}

// --- missing templates ---

struct MissingCase {
    const char* file;  // under the fixtures folder, without ".json"
    const char* absent;  // what is not built (a placed name, "Stage_", "Player" or "Bouquet")
};
// Test names show the case, not its bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.file; }

class GmObjCreateMissingTest : public GmObjCreateTest, public testing::WithParamInterface<MissingCase> {
protected:
    // Works on a private copy of the fixtures from which one template is deleted, so that the
    // originals stay whole for the other tests.
    void SetUp() override {
        // The process id separates test runs that go on at the same time, and the hash of the
        // template's name separates the cases within one run.
        dir_ = std::filesystem::temp_directory_path() /
               ("gmobjcreate_" + std::to_string(::getpid()) + "_" + std::to_string(std::hash<std::string>{}(GetParam().file)));
        // An aborted run may have left the folder behind, and `copy` fails on files that already
        // exist.
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(fixturesDir(), dir_, std::filesystem::copy_options::recursive);
        std::filesystem::remove(dir_ / (std::string(GetParam().file) + ".json"));
    }
    void TearDown() override {
        // The folder goes first, then the base version is called by hand: this override replaces
        // it, and without the call the stage list would survive the test.
        std::filesystem::remove_all(dir_);
        GmObjCreateTest::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_P(GmObjCreateMissingTest, IsReportedAndTheRestStillBuilds) {
    const MissingCase& c = GetParam();
    Course course(20);
    // One object of each kind, so that a count below is either 1 or 0. The hole from row 5 to row
    // 3 splits the floor, which with the run-up makes three sections.
    course.set(15, Line1, "壁").set(12, Lane1, "ダリア赤").set(10, Lane2, "ゲート").set(8, Lane3, "通行止め");
    course.set(6, Lane2, "ジャンプ台").set(5, Lane2, "ジャンプ穴").set(3, Lane2, "ジャンプ穴_エンド");
    useStages({course});
    // Templates are read from the reduced copy, not from the fixtures folder.
    StageWorld w(dir_.string());
    eng::LogCapture log;
    eng::SceneObject* player = w.builder->CreatePlayer();
    w.build(0);

    EXPECT_TRUE(log.contains(std::string(c.file))) << "no line names " << c.file;
    const std::string absent = c.absent;
    // These checks work in both directions: what lost its template must be absent, and in the
    // other cases the same thing must be present.
    EXPECT_EQ(player == nullptr, absent == "Player");
    EXPECT_EQ(w.builder->GetStBouquet() == nullptr, absent == "Bouquet");
    EXPECT_EQ(w.sections().size(), absent == "Stage_" ? 0u : 3u);
    for (const char* name : {"Wall", "Flower", "PresentGate", "Gimmick_Signboard", "JumpSet", "Goal"})
        EXPECT_EQ(w.placed(name).size(), absent == name ? 0u : 1u) << name;
    // The goal's z comes from the course and not from the placed object, so it is 20 even when the
    // goal's template is missing.
    EXPECT_NEAR(w.builder->GetGoalPosZ(), 20, Eps);
}

INSTANTIATE_TEST_SUITE_P(Templates, GmObjCreateMissingTest,
                         testing::Values(MissingCase{"Prefab/Gimmick/Prefab_Wall_001", "Wall"},
                                         MissingCase{"Prefab/Gimmick/Gate_001", "PresentGate"},
                                         MissingCase{"Prefab/Gimmick/Gimmick_Jump_001", "JumpSet"},
                                         MissingCase{"Prefab/Stage/StageTest_001", "Stage_"},
                                         MissingCase{"Prefab/Goal/Goal_001", "Goal"},
                                         MissingCase{"Prefab/Flower/Bouquet_001", "Bouquet"},
                                         MissingCase{"Prefab/Human/Human_Boy_001", "Player"}));

}  // namespace

// --- the shipped stages ---

// Builds every stage of the shipped workbook with the templates of `assetsDir` and checks
// that the course is whole: the floor runs from the run-up to the goal, broken only by jump
// holes that the jump set before them measures, and every cell's object is in place.
void CheckShippedCourses(const std::string& assetsDir) {
    const int count = useShippedStages();
    // Without a lower limit, a workbook that loaded only in part would pass, because the loop
    // would simply check fewer stages.
    ASSERT_GE(count, 30);
    for (int index = 0; index < count; ++index) {
        SCOPED_TRACE("stage index " + std::to_string(index));
        const Game::StagePatternData& pattern = *Game::GD_StageList::GetDataList(index);
        // A pattern without cells has no last cell, from which the course length is read further
        // down.
        if (pattern.m_SetDateList.empty()) continue;
        StageWorld w(assetsDir);
        eng::LogCapture log;
        w.build(index);
        // Only lines that name the builder count as failures; messages from elsewhere in the world
        // are tolerated.
        for (const std::string& line : log.texts(eng::LogLevel::Error))
            EXPECT_EQ(line.find("GmObjCreate"), std::string::npos) << line;
        for (const std::string& line : log.texts(eng::LogLevel::Warning))
            EXPECT_EQ(line.find("GmObjCreate"), std::string::npos) << line;

        eng::Resources& resources = w.world.resources();
        // Sizes are read from the templates in use, because this function runs with two different
        // asset folders and cannot rely on the fixture constants.
        const float wallTemplateLength = resources.loadTemplate(GmObjCreate::WallPath)->localScale().z;
        const float flowerY[] = {resources.loadTemplate(GmObjCreate::Flower1Path)->localPosition().y,
                                 resources.loadTemplate(GmObjCreate::Flower2Path)->localPosition().y};

        // The last cell belongs to the START row, so its row number is the length of the course.
        const float s = pattern.m_SetDateList.back().m_MassNo.y;
        int flowers = 0, walls = 0, gates = 0, boards = 0;
        // Counts the cells of the table by kind, to be compared with the placed objects. Walls are
        // the exception: cells merge, so their lengths are compared instead of their number.
        for (const auto& cell : pattern.m_SetDateList) {
            const auto kind = Game::StageSetId(cell.m_ObjNo);
            flowers += Game::IsFlower(kind) ? 1 : 0;
            walls += kind == Game::StageSetId::Set_Wall ? 1 : 0;
            // The gate kinds have neighbouring ids: 28 and 29 have a fixed good side, 30 is the
            // random gate.
            gates += cell.m_ObjNo >= 28 && cell.m_ObjNo <= 30 ? 1 : 0;
            boards += kind == Game::StageSetId::Set_Gimmick_Signboard ? 1 : 0;
        }
        EXPECT_EQ(int(w.placed("Flower").size()), flowers);
        EXPECT_EQ(int(w.placed("PresentGate").size()), gates);
        EXPECT_EQ(int(w.placed("Gimmick_Signboard").size()), boards);
        EXPECT_NEAR(w.builder->GetGoalPosZ(), s, Eps);

        // Walls: their extra lengths add up to the wall cells, and every cell lies on one.
        float wallLength = 0;
        auto placedWalls = w.placed("Wall");
        // A wall's scale is the template's plus its number of cells, so a scale of 3.5 over a
        // template of 0.5 stands for 3 cells. The looser tolerance below allows for rounding that
        // adds up over many walls.
        for (auto* wall : placedWalls) wallLength += wall->localScale().z - wallTemplateLength;
        EXPECT_NEAR(wallLength, float(walls), 1e-3f);
        for (const auto& cell : pattern.m_SetDateList) {
            if (Game::StageSetId(cell.m_ObjNo) != Game::StageSetId::Set_Wall) continue;
            // Turns a cell into its world position: column 0 gives x -0.8, column 1 gives 0.8 and
            // column 2 gives 2.4.
            const float x = -1.6f + 1.6f * (cell.m_MassNo.x + 0.5f), z = s - cell.m_MassNo.y;
            EXPECT_TRUE(std::any_of(placedWalls.begin(), placedWalls.end(), [&](eng::SceneObject* wall) {
                // Half the distance between the first and the last cell centre. A three-cell wall
                // at z 11 has 1 and covers the cells at z 10 to 12; a single cell has 0.
                const float half = (wall->localScale().z - wallTemplateLength - 1) / 2;
                return std::abs(wall->position().x - x) < Eps && z >= wall->position().z - half - Eps &&
                       z <= wall->position().z + half + Eps;
            })) << "wall cell at x " << x << " z " << z;
        }

        // Floors: from -30 to the goal; each gap is a hole the last jump set before it spans.
        auto sections = w.sections();
        // The run-up and one stage floor are the least there can be; the calls of `front` and
        // `back` below need a list that is not empty.
        ASSERT_GE(sections.size(), 2u);
        EXPECT_NEAR(floorRange(*sections.front()).from, -30, Eps);
        EXPECT_NEAR(floorRange(*sections.back()).to, s, Eps);
        auto sets = w.placed("JumpSet");
        std::vector<Range> holes;
        // Compares each floor with the one before it, which works because the sections are listed
        // from the run-up towards the goal.
        for (std::size_t i = 1; i < sections.size(); ++i) {
            const Range before = floorRange(*sections[i - 1]), after = floorRange(*sections[i]);
            EXPECT_GE(after.from, before.to - Eps) << sections[i]->name() << " overlaps the floor before it";
            // Edges that meet, as those of the run-up and the stage do at z 0, are no hole.
            if (after.from - before.to < Eps) continue;
            holes.push_back({before.to, after.from});
            const Game::GmJumpSetCtrl* last = nullptr;
            // Starts far below any position on the course, so that the first set found before the
            // hole is taken and later ones replace it only if they are closer to the hole.
            float lastZ = -1e9f;
            for (auto* set : sets)
                if (set->position().z < before.to && set->position().z > lastZ) {
                    lastZ = set->position().z;
                    last = set->getComponent<Game::GmJumpSetCtrl>();
                }
            ASSERT_NE(last, nullptr) << "no jump set before the hole at " << before.to;
            // The distance stored in that set has to match the gap, for example 6 for a hole from
            // z 12 to 18.
            EXPECT_NEAR(last->m_JumpDist, after.from - before.to, Eps);
        }
        // Flowers over a hole are lifted, the others stand at their template's height.
        for (auto* flower : w.placed("Flower")) {
            const float z = flower->position().z, y = flower->position().y;
            // The edges do not count as over the hole: the sine lift is 0 at both ends, so a
            // flower there stands at its template's height.
            const bool overHole = std::any_of(holes.begin(), holes.end(),
                                              [&](const Range& h) { return z > h.from + Eps && z < h.to - Eps; });
            // Which of the two variants was drawn is not known here, so the height of either one
            // is accepted.
            const bool atTemplateHeight = std::abs(y - flowerY[0]) < Eps || std::abs(y - flowerY[1]) < Eps;
            // Exactly one of the two has to hold. A lifted flower over solid floor fails, and so
            // does one left at floor height over a hole.
            EXPECT_NE(overHole, atTemplateHeight) << "flower at z " << z << ", y " << y;
            // What a flower stands in (its pot or grass) shows on the floor only, never in mid-air.
            if (const eng::SceneObject* base = flower->find(GmObjCreate::FlowerBaseName)) {
                EXPECT_EQ(base->activeSelf(), !overHole) << "flower at z " << z << ", y " << y;
            }
        }
    }
}

// Runs the shipped course tables with the fixture templates. If this passes and the next test
// fails, the shipped templates are the first place to look, not the tables.
TEST_F(GmObjCreateTest, ShippedStagesBuildIntoWholeCourses) { CheckShippedCourses(fixturesDir()); }

// The shipped templates carry every child and material the builder looks for.
TEST_F(GmObjCreateTest, ShippedStagesBuildWithTheShippedTemplates) { CheckShippedCourses(eng::builtAssetsDir()); }

// What the bot reads off a built stage is the stage's sheet as the stage checker lays it
// out: the same flowers, signboards, stands, walls, holes and gates on the same rows.
#include <gtest/gtest.h>

#include <string>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "engine/scene/World.h"
#include "game/autoplay/BotCourse.h"
#include "game/data/GD_StageList.h"
#include "game/data/StageCheck.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/stage/GmObjCreate.h"

namespace {

using namespace Game;
using namespace Game::AutoPlay;

// The parameter is the stage number counted from one; the test turns it into the zero-based index
// that the game uses.
class ScannedCourse : public testing::TestWithParam<int> {
protected:
    // The stage list is reached through static calls and so outlives the world of a case; letting
    // it go here keeps one stage's data from being seen by the next case.
    void TearDown() override { GD_StageList::Release(); }
};

// Both overloads write a cell in the same alphabet, so a scanned lane and a sheet lane can be
// compared as text. A digit is the flower's place in the recipe, which stays a single character
// for up to ten kinds; 'o' is a flower outside the recipe.
char CellOf(const LaneCell& c) {
    switch (c.what) {
        case Cell::Empty: return '.';
        case Cell::Signboard: return 'X';
        case Cell::Stand: return 'J';
        case Cell::Flower: return c.recipeIndex >= 0 ? char('0' + c.recipeIndex) : 'o';
    }
    return '?';
}

// The sheet holds set ids, so the recipe index has to be searched for here. An id that is no
// signboard, stand or flower becomes '.'; gates are compared apart from the lanes.
char CellOf(StageSetId id, const std::vector<FlowerData>& recipe) {
    if (id == StageSetId::Set_Gimmick_Signboard) return 'X';
    if (id == StageSetId::Set_JumpSet) return 'J';
    if (!IsFlower(id)) return '.';
    for (std::size_t i = 0; i < recipe.size(); ++i)
        if (std::int32_t(recipe[i].m_FlowerId) == std::int32_t(id)) return char('0' + i);
    return 'o';
}

TEST_P(ScannedCourse, MatchesTheSheet) {
    // Stage 5 is index 4. The index, the debug flag and the emptied list must be in place before
    // the boot below.
    AppCommon::m_StageNo = GetParam() - 1;
    AppCommon::DebugIsDebugStage = false;
    GD_StageList::Release();
    eng::World world;
    ASSERT_TRUE(Qos::BootMainGame(world));
    // The pointers are tested in order before they are followed. A list that is not empty only
    // shows that building has begun, hence the extra frames after the wait.
    auto built = [] {
        GmOperator* op = MainGameTestStaticInfo::GetOperator();
        return op && op->m_ObjOperator && op->m_ObjOperator->GetPlayerCtrl() && op->m_IsTitleSceneActive &&
               !op->m_ObjOperator->GetCreateMethod()->GetStageSetObjectList().empty();
    };
    ASSERT_GT(world.stepUntil(built, 120), 0);
    world.stepFrames(3);  // the build's last frames

    GmOperator* op = MainGameTestStaticInfo::GetOperator();
    const StagePatternData* pattern = GD_StageList::GetDataList(op->GetStageListNo());
    ASSERT_NE(pattern, nullptr);
    // Ids and shares go in recipe order, so the scanner's recipeIndex means the same flower as the
    // position found in m_FlowerDataList.
    std::vector<std::int32_t> ids;
    std::vector<float> shares;
    for (const FlowerData& f : pattern->m_FlowerDataList) {
        ids.push_back(std::int32_t(f.m_FlowerId));
        shares.push_back(f.m_FlowerRatio);
    }
    const BotCourse scanned = ScanBuiltCourse(*op->m_ObjOperator->GetCreateMethod(), ids, shares);
    const Course sheet = BuildCourse(*pattern, GDM_StageDataBR::Sheet{});

    // The scan may hold more rows than the sheet but not fewer. For a sheet of 100 rows the goal
    // row is 99, and lastRow must be 94.
    ASSERT_GE(int(scanned.rows.size()), sheet.length());
    // The goal ends the run five rows before the goal row.
    EXPECT_EQ(scanned.lastRow, sheet.length() - 6);
    for (int z = 0; z < sheet.length(); ++z) {
        const CourseRow& want = sheet.rows[std::size_t(z)];
        const BotRow& got = scanned.row(z);
        std::string w, g;
        for (int lane = 0; lane < LaneCount; ++lane) {
            w += CellOf(want.lanes[std::size_t(lane)], pattern->m_FlowerDataList);
            g += CellOf(got.lanes[std::size_t(lane)]);
        }
        EXPECT_EQ(g, w) << "row " << z;
        EXPECT_EQ(got.walls, want.walls) << "row " << z;
        EXPECT_EQ(got.overHole, want.overHole) << "row " << z;
        // Only the presence of a gate is compared, not which side is the good one.
        EXPECT_EQ(got.gate != GateSide::None, want.gate != StageSetId::Set_None) << "row " << z;
    }
}

// Holes, many signboards and gates, the longest.
INSTANTIATE_TEST_SUITE_P(Shipped, ScannedCourse, testing::Values(5, 8, 30),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace

/*
 * Pins down the numeric values and names of the game's enums, and the copy and reset behaviour of
 * the stage records. The enum tests cast plain integers and compare names, so a value added or
 * shifted in one enum shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/GameDefs.h"
#include "game/data/GameRecords.h"

namespace {

using namespace Game;

TEST(GameDefsTest, EveryValueHasItsOwnName) {
    auto unique = [](auto first, auto last, auto make) {
        std::set<std::string> names;
        // Both bounds are inclusive, which is why the StringId call passes StringIdCount - 1.
        for (int v = first; v <= last; ++v) {
            std::string name(ToString(make(v)));
            EXPECT_FALSE(name.empty()) << v;
            // insert reports false in second when the name is already in the set, which catches
            // two values sharing a name.
            EXPECT_TRUE(names.insert(name).second) << name;
        }
    };
    unique(-1, 31, [](int v) { return StageSetId(v); });
    unique(-1, 20, [](int v) { return FlowerId(v); });
    unique(0, 3, [](int v) { return FlowerColor(v); });
    unique(0, StringIdCount - 1, [](int v) { return StringId(v); });
    // One past the last value gives an empty name, so the non-empty check above also catches a
    // range that runs too far.
    EXPECT_EQ(ToString(StageSetId(32)), "");
    EXPECT_EQ(ToString(FlowerId(21)), "");
}

TEST(GameDefsTest, TheTwoFlowerNumberingsPartAtFour) {
    // Names line up with values where the numberings differ.
    EXPECT_EQ(ToString(FlowerId(4)), "Flower_Id_Max");
    // Flower_Id_Max takes 4 among the flower ids, so later flowers sit one higher than in
    // StageSetId: orange cosmos is 5 here and 4 there, purple pansy 20 and 19. A plain cast
    // between the two is right only for 0 to 3.
    EXPECT_EQ(ToString(FlowerId(5)), "Cosmos_Orange");
    EXPECT_EQ(ToString(StageSetId(4)), "Set_Cosmos_Orange");
    EXPECT_EQ(ToString(FlowerId(20)), "Pansy__Purple");
    EXPECT_EQ(ToString(StageSetId(19)), "Set_Pansy_Purple");
    for (int v = 0; v <= 3; ++v)
        EXPECT_EQ("Set_" + std::string(ToString(FlowerId(v))), ToString(StageSetId(v))) << v;
    EXPECT_TRUE(IsFlower(StageSetId::Set_Dahlia_Red));
    EXPECT_TRUE(IsFlower(StageSetId::Set_Pansy_Purple));
    EXPECT_FALSE(IsFlower(StageSetId::Set_None));
    EXPECT_FALSE(IsFlower(StageSetId::Set_Wall));
}

TEST(GameRecordsTest, SetStageDataHoldsKindAndCellUntilReset) {
    SetStageData data(20, 1, 7);
    EXPECT_EQ(data.m_ObjNo, 20);
    EXPECT_EQ(data.m_MassNo, eng::Vec2(1.f, 7.f));
    data.Reset();
    EXPECT_EQ(data.m_ObjNo, -1);
    EXPECT_EQ(data.m_MassNo, eng::Vec2(0.f, 0.f));
}

TEST(GameRecordsTest, PatternKeepsItsOwnCopiesOfTheLists) {
    StagePatternData pattern{GDM_StageDataBR::Param{}};
    std::vector<SetStageData> objects{{21, 0, 3}};
    std::vector<FlowerData> flowers{{FlowerId::Dahlia_Red, 10, FlowerColor::Red}};
    pattern.SetDataList(objects);
    pattern.SetFlowerDataList(flowers);
    objects.clear();
    // The sources change after being handed over; a pattern that only referred to them would now
    // show no objects and a ratio of 3 instead of 10.
    flowers.front().m_FlowerRatio = 3;
    ASSERT_EQ(pattern.m_SetDateList.size(), 1u);
    EXPECT_EQ(pattern.m_SetDateList[0].m_ObjNo, 21);
    EXPECT_EQ(pattern.m_FlowerDataList[0].m_FlowerRatio, 10.f);
    pattern.m_PatternNo = 4;
    pattern.Reset();
    EXPECT_EQ(pattern.m_PatternNo, -1);
    EXPECT_TRUE(pattern.m_SetDateList.empty());
    EXPECT_TRUE(pattern.m_FlowerDataList.empty());
}

}  // namespace

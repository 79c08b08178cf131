/*
 * Checks the three stands of a jump set and the jump distance it carries. SetInfo switches the
 * stands off, and SetActiveJumpSet then switches on single lanes, so SetInfo has to come first.
 * The distance is separate from this and can be reached through the field or its accessors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/stage/GmJumpSetCtrl.h"

using Game::GmJumpSetCtrl;

namespace {

GmJumpSetCtrl* MakeJumpSet(eng::World& world) {
    eng::SceneObject* set = world.createObject("JumpSet");
    for (int i = 0; i < 3; ++i) world.createObject("JumpSet_" + std::to_string(i), set);
    return set->addComponent<GmJumpSetCtrl>();
}

// Each stand is found by name and used at once, so all three must exist under the set.
std::vector<bool> Stands(const GmJumpSetCtrl& set) {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(set.object().find("JumpSet_" + std::to_string(i))->activeSelf());
    return out;
}

}  // namespace

TEST(GmJumpSetCtrlTest, OnlyTheStandsOfTheRowsCellsAreOn) {
    struct Case {
        std::vector<int> lanes;
        std::vector<bool> on;
    };
    // The empty row shows that SetInfo alone clears the stands; the last row shows that the order
    // of the lanes does not matter.
    const Case cases[] = {
        {{}, {false, false, false}},
        {{1}, {false, true, false}},
        {{0, 2}, {true, false, true}},
        {{2, 0, 1}, {true, true, true}},
    };
    for (const Case& c : cases) {
        eng::World world;
        GmJumpSetCtrl* set = MakeJumpSet(world);
        set->SetInfo();
        for (int lane : c.lanes) set->SetActiveJumpSet(lane);
        EXPECT_EQ(Stands(*set), c.on) << c.lanes.size() << " stands";
        EXPECT_FLOAT_EQ(set->GetJumpDist(), 0) << "no hole after it yet";
    }
}

TEST(GmJumpSetCtrlTest, JumpDistanceWrittenByTheBuilderIsReadByTheRunner) {
    eng::World world;
    GmJumpSetCtrl* set = MakeJumpSet(world);
    set->m_JumpDist = 26.f - 20.f;
    EXPECT_FLOAT_EQ(set->GetJumpDist(), 6);
    set->SetJumpDist(3.5f);
    EXPECT_FLOAT_EQ(set->m_JumpDist, 3.5f);

    // A copy of a set keeps its distance (templates and course copies alike).
    eng::SceneObject* copy = world.instantiate(set->object());
    EXPECT_FLOAT_EQ(copy->getComponent<GmJumpSetCtrl>()->GetJumpDist(), 3.5f);
}

TEST(GmJumpSetCtrlTest, AStandNumberWithoutAStandIsLogged) {
    eng::World world;
    GmJumpSetCtrl* set = MakeJumpSet(world);
    set->SetInfo();
    eng::LogCapture log;
    // Lanes run from 0 to 2, so 3 is the first number without a stand. The call must leave the
    // others as they are.
    set->SetActiveJumpSet(3);
    EXPECT_TRUE(log.contains("\"JumpSet_3\""));
    EXPECT_EQ(Stands(*set), (std::vector<bool>{false, false, false}));
}

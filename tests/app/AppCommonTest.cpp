/*
 * Checks three helpers of AppCommon: the stage number as shown, the analytics events built from
 * it, and the search for a root object by scene and name. The first two depend on the static
 * counter m_StageNo, while the last builds a small scene of its own.
 */
#include "app/AppCommon.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

namespace {

// m_StageNo is static and outlives a test, so it is reset on both sides to keep tests from
// affecting each other.
class AppCommonTest : public ::testing::Test {
protected:
    void SetUp() override { AppCommon::m_StageNo = 0; }
    void TearDown() override { AppCommon::m_StageNo = 0; }
};

TEST_F(AppCommonTest, StageNumberIsOneBasedAndStopsAt99) {
    struct Case {
        int stageNo;
        int shown;
    };
    // The counter is zero-based, so 97 shows 98. 98 is the last value that still gains one; from
    // 99 on the result stays 99, and the largest int must not overflow on the way.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{97, 98}, Case{98, 99}, Case{99, 99}, Case{150, 99},
                   Case{2147483647, 99}}) {
        AppCommon::m_StageNo = c.stageNo;
        EXPECT_EQ(AppCommon::GetStageNo(), c.shown) << "m_StageNo " << c.stageNo;
    }
    // The counter itself keeps counting past the shown limit.
    AppCommon::m_StageNo = 98;
    AppCommon::AddStageNo();
    AppCommon::AddStageNo();
    EXPECT_EQ(AppCommon::m_StageNo, 100);
    EXPECT_EQ(AppCommon::GetStageNo(), 99);
}

TEST_F(AppCommonTest, ProgressionEventsCarryTheStageNumber) {
    eng::World world;
    auto* analytics = eng::headless<eng::HeadlessAnalytics>(world.services().analytics);
    ASSERT_NE(analytics, nullptr);
    AppCommon::SetAnalyticsProgression_Start();
    AppCommon::SetAnalyticsProgression_Fail();
    AppCommon::m_StageNo = 6;
    AppCommon::SetAnalyticsProgression_Clear();
    AppCommon::m_StageNo = 150;
    AppCommon::SetAnalyticsProgression_Start();

    std::vector<std::string> seen;
    for (const auto& e : analytics->events()) seen.push_back(std::string(eng::toString(e.status)) + " " + e.progression);
    // Counter 0 gives Level_1 twice, 6 gives Level_7, and 150 is held at Level_99. The clear call
    // is reported under the status "Complete".
    EXPECT_EQ(seen, (std::vector<std::string>{"Start Level_1", "Fail Level_1", "Complete Level_7", "Start Level_99"}));
}

TEST_F(AppCommonTest, RootLookupTakesTheLastMatchAndCanDropOtherMainCameras) {
    eng::World world;
    eng::Scene& scene = world.createScene("Overlay");
    world.setActiveScene(&scene);
    world.createObject("Main Camera");
    eng::SceneObject* first = world.createObject("AppCanvas");
    world.createObject("Main Camera");
    eng::SceneObject* last = world.createObject("AppCanvas");
    (void)first;

    // Two roots share the name, and the later one is expected.
    EXPECT_EQ(AppCommon::GetRootCanvas("Overlay", "AppCanvas", false), last);
    EXPECT_EQ(AppCommon::GetRootCanvas("Overlay", "Nothing", false), nullptr);
    EXPECT_EQ(AppCommon::GetRootCanvas("NoSuchScene", "AppCanvas", true), nullptr);
    world.step();
    // With false nothing is removed: both cameras and both canvases remain.
    EXPECT_EQ(scene.rootObjects().size(), 4u);

    EXPECT_EQ(AppCommon::GetRootCanvas("Overlay", "AppCanvas", true), last);
    // The roots are read after a step, as in the check above, so both counts are taken at the same
    // point.
    world.step();
    std::vector<std::string> names;
    for (eng::SceneObject* root : scene.rootObjects()) names.push_back(root->name());
    EXPECT_EQ(names, (std::vector<std::string>{"AppCanvas", "AppCanvas"}));
    // Asking for the cameras themselves keeps the one it returns.
    world.createObject("Main Camera");
    eng::SceneObject* camera = world.createObject("Main Camera");
    // Of the two new cameras the later one is returned, by the same last-match rule as for the
    // canvases.
    EXPECT_EQ(AppCommon::GetRootCanvas("Overlay", "Main Camera", true), camera);
}

}  // namespace

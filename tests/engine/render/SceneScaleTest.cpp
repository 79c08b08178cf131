/*
 * Checks the size a scene is drawn at for a given screen, first under the default pixel budget and
 * then with a fixed factor per side. Each case is a single call of sceneSizeFor, with no state
 * carried from one to the next.
 */
#include "engine/render/SceneScale.h"

#include <gtest/gtest.h>

namespace {

using eng::SceneScale;
using eng::SceneSize;
using eng::sceneSizeFor;

TEST(SceneScaleTest, ThePixelBudgetScalesOnlyScreensBeyondIt) {
    struct Case {
        int width, height;
        SceneSize expected;
    } cases[] = {
        {540, 960, {540, 960}},      // the desktop window: as it is
        {1080, 1388, {1080, 1388}},  // just under 1.5 M pixels
        {1170, 2532, {833, 1802}},   // a tall phone: about 1.5 M pixels, the same aspect
        {1440, 3200, {822, 1826}},
        {0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const SceneSize s = sceneSizeFor(c.width, c.height, SceneScale{});
        EXPECT_EQ(s, c.expected) << c.width << "x" << c.height << " gave " << s.width << "x" << s.height;
        if (c.width > 0) {
            // The extra 0.2 percent makes room for rounding each side to whole pixels: 833 * 1802
            // is 1,501,066, slightly over 1.5 million but under the 1,503,000 allowed.
            EXPECT_LE(double(s.width) * s.height, 1.5e6 * 1.002) << c.width << "x" << c.height;
        }
    }
}

TEST(SceneScaleTest, AFactorScalesEachSideAndNeverEnlarges) {
    EXPECT_EQ(sceneSizeFor(1170, 2532, SceneScale{0.5f}), (SceneSize{585, 1266}));
    EXPECT_EQ(sceneSizeFor(540, 960, SceneScale{1.f}), (SceneSize{540, 960})) << "1: the screen's size, budget or not";
    EXPECT_EQ(sceneSizeFor(540, 960, SceneScale{3.f}), (SceneSize{540, 960}));
    EXPECT_EQ(sceneSizeFor(3, 3, SceneScale{0.01f}), (SceneSize{1, 1})) << "at least a pixel a side";
    EXPECT_EQ(sceneSizeFor(540, 960, SceneScale{0, 0}), (SceneSize{540, 960})) << "no budget: full size";
}

}  // namespace

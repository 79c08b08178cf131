#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/TestLoadingImage.h"
#include "menu/TestLoadingText.h"

namespace {

eng::WorldOptions withStep(float step) {
    eng::WorldOptions options;
    options.fixedFrameStep = step;
    return options;
}

// Quarter-second frames make the ring's times exact: fill 2 frames, hold 1, empty 2, hold 1.
TEST(TestLoadingImageTest, RingFillsHoldsAndReversesAtEachEnd) {
    eng::World world(withStep(0.125f));
    eng::SceneObject* go = world.createObject("Ring");
    auto* image = go->addComponent<eng::Image>();
    go->addComponent<TestLoadingImage>();
    struct Expect {
        float fill;
        bool clockwise;
    };
    // Per frame: 4 frames of filling (0.125 .. 0.5, then the step past 0.5 clamps to full),
    // two more of holding until the hold passes 0.25 s, then emptying the other way.
    const std::vector<Expect> frames{
        {0.25f, true}, {0.5f, true}, {0.75f, true}, {1.f, true},   // fill in
        {1.f, true},                                                // past 0.5 s: full, hold
        {1.f, true}, {1.f, true}, {1.f, false},                     // hold 0.375 s > 0.25: flip
        {0.75f, false}, {0.5f, false}, {0.25f, false}, {0.f, false}, // fill out
        {0.f, false},                                                // below 0: empty, hold
        {0.f, false}, {0.f, false}, {0.f, true},                     // hold, flip back
        {0.25f, true},                                               // and fill in again
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        world.step();
        EXPECT_FLOAT_EQ(image->fillAmount(), frames[i].fill) << "frame " << i + 1;
        EXPECT_EQ(image->fillClockwise(), frames[i].clockwise) << "frame " << i + 1;
    }
}

// Frames of 1/32 s: 0.1 s is passed on every fourth frame.
TEST(TestLoadingTextTest, RebuildsTheTextTenTimesASecond) {
    eng::World world(withStep(1.f / 32));
    eng::SceneObject* go = world.createObject("Loading");
    go->addComponent<eng::Text>();
    auto* loading = go->addComponent<TestLoadingText>();
    world.stepFrames(64);
    EXPECT_EQ(loading->m_RebuildCount, 16);
    loading->m_IsUpdate = false;
    world.stepFrames(64);
    EXPECT_EQ(loading->m_RebuildCount, 16);
}

}  // namespace

/*
 * Checks a slider's value rules and how it drives the anchors of its fill and handle rects. SetUp
 * builds one hierarchy under a canvas, and most tests then attach a slider with makeSlider, which
 * creates the component from the registry and reads its JSON before adding it to the object. The
 * fill is named by a path relative to the slider's own object, so the same fields work on a clone
 * of the hierarchy.
 */
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using eng::Slider;
using eng::Vec2;
using uitest::RectSpec;

// A 400 x 40 slider: "Fill Area" stretched over it, "Fill" inside, and a handle.
class SliderTest : public uitest::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        canvas = makeCanvas("Canvas");
        root = makeRect(canvas, "Slider", {.pivot = {0, 0}, .sizeDelta = {400, 40}});
        // Anchors on the parent's corners with no offset and no extra size make a rect as large as
        // its parent, so the fill's anchors alone decide how much of the 400 units it covers.
        const RectSpec stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        eng::SceneObject* area = makeRect(root, "Fill Area", stretch);
        makeRect(area, "Fill", stretch)->addComponent<eng::Image>();
        makeRect(root, "Handle", {.sizeDelta = {20, 40}});
    }

    // The JSON is read before the component has an object, so the paths can only be resolved after
    // addComponent. A value of 25 between 0 and 100 normalises to 0.25.
    Slider* makeSlider(eng::SceneObject* on) {
        auto made = eng::ComponentRegistry::global().create("Slider");
        made->readJson({{"fillRect", "Fill Area/Fill"}, {"handleRect", "Handle"}, {"maxValue", 100}, {"value", 25}});
        return static_cast<Slider*>(on->addComponent(std::move(made)));
    }
    eng::UiRect& fill(eng::SceneObject* slider) { return rectOf(slider->find("Fill Area/Fill")); }

    eng::SceneObject* canvas = nullptr;
    eng::SceneObject* root = nullptr;
};

TEST_F(SliderTest, ValueIsClampedRoundedAndReported) {
    Slider* s = makeSlider(root);
    std::vector<float> heard;
    s->addValueChangedListener([&](float v) { heard.push_back(v); });
    struct Step {
        float set;
        bool whole;
        float value;
    };
    // 140 clamps to 100 and -5 to 0; whole numbers round to the nearest, so 33.6 gives 34. The
    // last step lands on 34 again and must add no report.
    const Step steps[] = {{40, false, 40}, {140, false, 100}, {-5, false, 0}, {33.4f, true, 33}, {33.6f, true, 34}, {34.2f, true, 34}};
    std::vector<float> expected;
    float last = s->value();
    for (const auto& k : steps) {
        s->setWholeNumbers(k.whole);
        s->setValue(k.set);
        EXPECT_FLOAT_EQ(s->value(), k.value) << "set " << k.set;
        if (k.value != last) expected.push_back(k.value);
        last = k.value;
    }
    EXPECT_EQ(heard, expected);  // only changes are reported
    s->setValueWithoutNotify(10);
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_EQ(heard, expected);
    // Narrowing the range pulls the value in, and says so.
    s->setMaxValue(5);
    EXPECT_FLOAT_EQ(s->value(), 5);
    EXPECT_EQ(heard.back(), 5);
    // Both ends of the range are now 5, and the normalised value has to be 0 instead of 0 divided
    // by 0.
    s->setMinValue(5);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0);
}

TEST_F(SliderTest, FillAndHandleAnchorsFollowTheNormalisedValue) {
    Slider* s = makeSlider(root);
    struct Case {
        Slider::Direction direction;
        Vec2 fillMin, fillMax, handle;
    };
    // Reversed directions measure from the far side, 1 - 0.25 = 0.75. The handle sits on the
    // fill's moving edge.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
        {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
        {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}},
        {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.direction));
        s->setDirection(c.direction);
        EXPECT_EQ(fill(root).anchorMin(), c.fillMin);
        EXPECT_EQ(fill(root).anchorMax(), c.fillMax);
        EXPECT_EQ(rectOf(root->find("Handle")).anchorMin(), c.handle);
    }
    // The fill's image covers the left quarter of the bar on the screen.
    s->setDirection(Slider::Direction::LeftToRight);
    uitest::expectRect(fill(root).screenRect(), {540, 960, 100, 40});
    // 400 * 0.8 gives a width of 320; the left edge stays put.
    s->setValue(80);
    uitest::expectRect(fill(root).screenRect(), {540, 960, 320, 40});
}

TEST_F(SliderTest, CopiesDriveTheirOwnFill) {
    Slider* original = makeSlider(root);
    eng::SceneObject* copy = world.instantiate(*root, canvas);
    auto* copied = copy->getComponent<Slider>();
    ASSERT_NE(copied->fillRect(), nullptr);
    EXPECT_EQ(copied->fillRect()->owner(), copy->find("Fill Area/Fill"));
    // Had the clone kept the original's fill, this would stretch the wrong bar.
    copied->setValue(100);
    EXPECT_EQ(fill(copy).anchorMax(), Vec2(1, 1));
    EXPECT_EQ(fill(root).anchorMax(), Vec2(0.25f, 1));
    EXPECT_FLOAT_EQ(original->value(), 25);

    // A fill given directly is remembered by its path too.
    original->setFillRect(&fill(root));
    eng::SceneObject* again = world.instantiate(*root, canvas);
    EXPECT_EQ(again->getComponent<Slider>()->fillRect()->owner(), again->find("Fill Area/Fill"));
}

TEST_F(SliderTest, MissingFillIsLoggedAndTheSliderStillWorks) {
    eng::LogCapture capture;
    // Added without makeSlider, so the default range applies, in which 0.5 normalises to 0.5.
    auto* s = root->addComponent<Slider>();
    s->setFillRectPath("Fill Area/Nope");
    EXPECT_TRUE(capture.contains("Fill Area/Nope"));
    EXPECT_TRUE(capture.contains("Canvas/Slider"));
    EXPECT_EQ(s->fillRect(), nullptr);
    s->setValue(0.5f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
}

}  // namespace

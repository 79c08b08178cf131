/*
 * Compares the easing functions with known values, then checks the rules that hold for the whole
 * set: exact end points, clamped progress and the shape between them. The table fixes single
 * points, while the last test samples 99 inner points to catch a curve that dips or overshoots
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/tween/Easing.h"

namespace {

using eng::Easing;

constexpr Easing kAll[] = {Easing::Linear, Easing::EaseOutQuad, Easing::EaseOutCirc, Easing::EaseOutQuint,
                           Easing::EaseOutBack};

TEST(EasingTest, CurveValuesAtQuarterPoints) {
    struct Row {
        Easing easing;
        float t;
        float expected;
    };
    // For example, EaseOutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375, and
    // EaseOutCirc at 0.25 is the square root of that same 0.4375, 0.6614378.
    const Row rows[] = {
        {Easing::Linear, 0.25f, 0.25f},          {Easing::Linear, 0.5f, 0.5f},
        {Easing::EaseOutQuad, 0.25f, 0.4375f},   {Easing::EaseOutQuad, 0.5f, 0.75f},
        {Easing::EaseOutQuad, 0.75f, 0.9375f},   {Easing::EaseOutCirc, 0.25f, 0.6614378f},
        {Easing::EaseOutCirc, 0.5f, 0.8660254f}, {Easing::EaseOutCirc, 0.75f, 0.9682458f},
        {Easing::EaseOutQuint, 0.25f, 0.7626953f}, {Easing::EaseOutQuint, 0.5f, 0.96875f},
        {Easing::EaseOutQuint, 0.75f, 0.9990234f}, {Easing::EaseOutBack, 0.25f, 0.8174097f},
        {Easing::EaseOutBack, 0.5f, 1.0876975f}, {Easing::EaseOutBack, 0.75f, 1.0641366f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(eng::easingName(r.easing)) + " at " + std::to_string(r.t));
        EXPECT_NEAR(eng::ease(r.easing, r.t), r.expected, 1e-6f);
    }
}

TEST(EasingTest, EndpointsAreExactAndProgressIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Easing e : kAll) {
        SCOPED_TRACE(std::string(eng::easingName(e)));
        EXPECT_EQ(eng::ease(e, 0.f), 0.f);
        EXPECT_EQ(eng::ease(e, 1.f), 1.f);
        EXPECT_EQ(eng::ease(e, -0.5f), 0.f);
        EXPECT_EQ(eng::ease(e, 3.f), 1.f);
        // NaN compares false with everything, so a plain range check would let it through; it has
        // to count as no progress.
        EXPECT_EQ(eng::ease(e, nan), 0.f);
    }
}

TEST(EasingTest, EaseOutCurvesLeadLinearAndOnlyBackOvershoots) {
    for (Easing e : kAll) {
        SCOPED_TRACE(std::string(eng::easingName(e)));
        float previous = 0.f, peak = 0.f;
        bool monotonic = true;
        // The end points stay out because there each curve equals t and the strict comparison
        // below would fail.
        for (int i = 1; i < 100; ++i) {
            const float t = float(i) / 100.f;
            const float v = eng::ease(e, t);
            if (e == Easing::Linear)
                EXPECT_FLOAT_EQ(v, t);
            else
                EXPECT_GT(v, t);  // an ease-out curve is ahead of linear everywhere inside
            // One falling step makes this false for the rest of the curve.
            monotonic = monotonic && v >= previous;
            previous = v;
            peak = std::fmax(peak, v);
        }
        if (e == Easing::EaseOutBack) {
            EXPECT_GT(peak, 1.09f);  // about 10% past the end with the usual overshoot
            EXPECT_LT(peak, 1.11f);
            EXPECT_FALSE(monotonic);
        } else {
            EXPECT_LE(peak, 1.f);
            EXPECT_TRUE(monotonic);
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

namespace {

using eng::ProgressionStatus;
using eng::TrackingAuthorization;

TEST(AnalyticsTest, ProgressionEventsAreRecordedInOrderWithTheirStatusAndText) {
    eng::World world;
    // Gives the concrete recorder behind the service pointer, so calls made through the interface
    // below can be read back here.
    auto* analytics = eng::headless<eng::HeadlessAnalytics>(world.services().analytics);
    ASSERT_NE(analytics, nullptr);

    eng::LogCapture log;
    world.services().analytics->initialize();
    world.services().analytics->progressionEvent(ProgressionStatus::Start, "Level_3");
    world.services().analytics->progressionEvent(ProgressionStatus::Fail, "Level_3");
    world.services().analytics->progressionEvent(ProgressionStatus::Complete, "Level_3");

    ASSERT_EQ(analytics->events().size(), 3u);
    EXPECT_EQ(analytics->events()[0].status, ProgressionStatus::Start);
    EXPECT_EQ(analytics->events()[1].status, ProgressionStatus::Fail);
    EXPECT_EQ(analytics->events()[2].status, ProgressionStatus::Complete);
    for (const auto& e : analytics->events()) {
        EXPECT_EQ(e.progression, "Level_3");
        EXPECT_TRUE(e.afterInitialize);
    }
    EXPECT_TRUE(log.contains("analytics: Complete Level_3"));
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

TEST(AnalyticsTest, EventBeforeInitialiseIsMarkedAndWarned) {
    // The early event is still recorded; only its flag and one warning set it apart from the later
    // one.
    eng::HeadlessAnalytics analytics;
    eng::LogCapture log;
    analytics.progressionEvent(ProgressionStatus::Start, "Level_1");
    analytics.initialize();
    // A repeated initialise is counted but adds no warning, since the whole run may log just one.
    analytics.initialize();
    analytics.progressionEvent(ProgressionStatus::Start, "Level_1");

    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_FALSE(analytics.events()[0].afterInitialize);
    EXPECT_TRUE(analytics.events()[1].afterInitialize);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(analytics.initializeCalls(), 2);
}

TEST(AnalyticsTest, TrackingRequestAnswersOnceWithTheSetAnswer) {
    for (auto answer : {TrackingAuthorization::NotDetermined, TrackingAuthorization::Restricted,
                        TrackingAuthorization::Denied, TrackingAuthorization::Authorized}) {
        eng::HeadlessAnalytics analytics;
        analytics.setTrackingAnswer(answer);
        // Collecting into a list catches a callback that fires twice as well as one that never
        // fires. It is compared straight after the request, so the answer has to arrive before the
        // call returns.
        std::vector<TrackingAuthorization> heard;
        analytics.requestTrackingAuthorization([&](TrackingAuthorization a) { heard.push_back(a); });
        EXPECT_EQ(heard, std::vector<TrackingAuthorization>{answer}) << eng::toString(answer);
        EXPECT_EQ(analytics.trackingRequests(), 1);
    }
}

TEST(SocialSdkTest, ActivationCountsOnlyOnceInitialised) {
    eng::HeadlessSocialSdk sdk;
    eng::LogCapture log;
    sdk.activateApp();
    EXPECT_EQ(sdk.activations(), 0);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);

    // The usual start-up: initialise, and in the completion handler switch logging on and activate.
    sdk.initialize([&] {
        sdk.setAutoLogAppEventsEnabled(true);
        sdk.setAdvertiserIdCollectionEnabled(true);
        sdk.activateApp();
    });
    // The completion handler must have run by now, inside initialize. The count of 1 also shows
    // that the early, refused activation is not made up for later.
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(sdk.activations(), 1);
    EXPECT_TRUE(sdk.autoLogAppEvents());
    EXPECT_TRUE(sdk.advertiserIdCollection());
}

}  // namespace

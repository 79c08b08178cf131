/*
 * Tests the rules for scheduling local notifications: a channel has to be registered before
 * anything can be scheduled on it. The headless service keeps channels by id and scheduled
 * notifications in a list, and it counts registrations and cancels, which the tests read back.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessNotifications.h"

namespace {

// Builds a complete notification for the given channel. The fire time counts from the clock's
// epoch, one day (86400 seconds) by default, so results do not depend on when the test runs.
eng::Notification reminder(std::string channel, std::chrono::seconds after = std::chrono::seconds(86400)) {
    eng::Notification n;
    n.title = "Come back";
    n.text = "Your flowers are waiting.";
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.fireTime = std::chrono::system_clock::time_point() + after;
    n.channelId = std::move(channel);
    return n;
}

TEST(LocalNotificationsTest, ScheduleNeedsARegisteredChannel) {
    eng::HeadlessNotifications notifications;
    eng::LogCapture log;
    // Refused, not queued until the channel appears: the list is still empty afterwards.
    EXPECT_FALSE(notifications.schedule(reminder("main")));
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_TRUE(log.contains("\"main\" is not registered"));

    notifications.registerChannel({"main", "Default", "Reminders", 4});
    ASSERT_TRUE(notifications.schedule(reminder("main")));
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    EXPECT_EQ(notifications.scheduled()[0].largeIcon, "icon_1");
    EXPECT_EQ(notifications.scheduled()[0].fireTime.time_since_epoch(), std::chrono::seconds(86400));
}

TEST(LocalNotificationsTest, ReRegisteringReplacesTheChannelAndCancelClearsTheSchedule) {
    eng::HeadlessNotifications notifications;
    notifications.registerChannel({"main", "Default", "Reminders", 3});
    // The same id overwrites the first entry, so one channel remains with importance 4, while the
    // registration counter still goes to 2.
    notifications.registerChannel({"main", "Renamed", "Reminders", 4});
    EXPECT_EQ(notifications.channels().size(), 1u);
    EXPECT_EQ(notifications.channels().at("main").importance, 4);
    EXPECT_EQ(notifications.channelRegistrations(), 2);

    notifications.schedule(reminder("main"));
    // Differs only in its fire time and does not replace the first, so two are waiting.
    notifications.schedule(reminder("main", std::chrono::seconds(60)));
    notifications.cancelAllDisplayed();
    EXPECT_EQ(notifications.scheduled().size(), 2u) << "cancelling shown notifications leaves the waiting ones";
    notifications.cancelAllScheduled();
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_EQ(notifications.displayedCancels(), 1);
    EXPECT_EQ(notifications.scheduledCancels(), 1);
}

}  // namespace

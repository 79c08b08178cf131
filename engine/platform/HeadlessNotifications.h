#pragma once
// Local notifications of a headless run: channels and scheduled notifications are kept in
// memory for a test to read. Nothing ever fires.
#include <map>

#include "engine/platform/LocalNotifications.h"

namespace eng {

class HeadlessNotifications : public LocalNotifications {
public:
    void registerChannel(const NotificationChannel& channel) override;
    bool schedule(const Notification& notification) override;
    void cancelAllDisplayed() override { ++displayedCancels_; }
    void cancelAllScheduled() override;
    std::vector<Notification> scheduled() const override { return scheduled_; }

    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
    int channelRegistrations() const { return registrations_; }
    int displayedCancels() const { return displayedCancels_; }
    int scheduledCancels() const { return scheduledCancels_; }

private:
    std::map<std::string, NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
    int registrations_ = 0;
    int displayedCancels_ = 0;
    int scheduledCancels_ = 0;
};

}  // namespace eng

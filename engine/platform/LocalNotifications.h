#pragma once
// Notifications the device shows at a set time, even when the app is not running. A
// notification goes out on a channel the app registered first.
#include <chrono>
#include <string>
#include <vector>

namespace eng {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 (none) to 4 (high)
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
    std::string channelId;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Registering an id again replaces that channel's settings.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // False (with a log line) when the channel is not registered.
    virtual bool schedule(const Notification& notification) = 0;
    virtual void cancelAllDisplayed() = 0;
    virtual void cancelAllScheduled() = 0;
    // Notifications still waiting for their time.
    virtual std::vector<Notification> scheduled() const = 0;
};

}  // namespace eng

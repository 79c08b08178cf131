#pragma once
// Local notifications on the app's own channel "QosChannelId_rwbk73", registered once with
// the notification service before the first use.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class LocalNotifications;
}

class QosLocalNotification {
public:
    static constexpr std::string_view ChannelId = "QosChannelId_rwbk73";

    // Registers the channel on the first call of the process.
    static void InitializeIfNeed();
    static bool IsInitialized() { return _isInitialized; }
    // Title and body, small icon "icon_0", large icon "icon_1", fired `afterSec` seconds from now.
    static void ReserveNotification(const std::string& title, const std::string& body, std::int32_t afterSec);
    static void CancelAllDisplayedNotifications();
    static void CancelAllScheduledNotifications();
    static void CancelNotificationIcon(bool _isFocus);
    // Back to a fresh process (tests).
    static void Reset() { _isInitialized = false; }

private:
    static eng::LocalNotifications* service();
    static void registerChannel(eng::LocalNotifications& notifications);
    static bool _isInitialized;
};

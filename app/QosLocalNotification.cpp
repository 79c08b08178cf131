/*
 * Schedules and cancels local notifications through the current world's notification service,
 * which is fetched anew on each call. The public calls that reach the service first go through
 * InitializeIfNeed, which registers the channel once and remembers that in a static flag. Without
 * a world or a service they do nothing.
 */
#include "app/QosLocalNotification.h"

#include <chrono>

#include "engine/scene/SceneObject.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

bool QosLocalNotification::_isInitialized = false;

eng::LocalNotifications* QosLocalNotification::service() {
    eng::World* world = eng::World::current();
    return world ? world->services().notifications.get() : nullptr;
}

void QosLocalNotification::InitializeIfNeed() {
    eng::LocalNotifications* notifications = service();
    // The service is tested before the flag is set, so a call made too early leaves the flag false
    // and a later call still registers the channel.
    if (!notifications || _isInitialized) return;
    _isInitialized = true;
    registerChannel(*notifications);
}

void QosLocalNotification::registerChannel(eng::LocalNotifications& notifications) {
    eng::NotificationChannel channel;
    channel.id = std::string(ChannelId);
    channel.name = "Default ChannelName";
    channel.description = "Channel Description";
    channel.importance = 4;
    notifications.registerChannel(channel);
}

void QosLocalNotification::ReserveNotification(const std::string& title, const std::string& body, std::int32_t afterSec) {
    InitializeIfNeed();
    eng::LocalNotifications* notifications = service();
    if (!notifications) return;
    eng::Notification n;
    n.title = title;
    n.text = body;
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    // The delay counts from this call on the system clock; 60 gives a time one minute ahead.
    n.fireTime = std::chrono::system_clock::now() + std::chrono::seconds(afterSec);
    n.channelId = std::string(ChannelId);
    // A service that never saw the channel (a second world in one process) gets it now.
    if (!notifications->schedule(n)) {
        // Goes round the flag, which is already set by now. The second attempt is the last one;
        // its result is not looked at.
        registerChannel(*notifications);
        notifications->schedule(n);
    }
}

void QosLocalNotification::CancelAllDisplayedNotifications() {
    InitializeIfNeed();
    if (eng::LocalNotifications* n = service()) n->cancelAllDisplayed();
}

void QosLocalNotification::CancelAllScheduledNotifications() {
    InitializeIfNeed();
    if (eng::LocalNotifications* n = service()) n->cancelAllScheduled();
}

void QosLocalNotification::CancelNotificationIcon(bool _isFocus) {
    (void)_isFocus;
    InitializeIfNeed();
}

/*
 * Keeps channels and accepted notifications in memory and counts the calls. A channel has to be
 * registered before schedule takes a notification for it; cancelAllScheduled empties the list but
 * leaves the channels registered.
 */
#include "engine/platform/HeadlessNotifications.h"

#include "engine/core/Log.h"

namespace eng {

void HeadlessNotifications::registerChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        log::error("notifications: a channel needs an id");
        return;
    }
    // Counts calls, not channels: registering one id twice gives 2 here and one map entry.
    ++registrations_;
    channels_[channel.id] = channel;
    log::info("notifications: channel " + channel.id + " registered");
}

bool HeadlessNotifications::schedule(const Notification& notification) {
    if (!channels_.count(notification.channelId)) {
        log::error("notifications: \"" + notification.title + "\" not scheduled: channel \"" +
                   notification.channelId + "\" is not registered");
        return false;
    }
    log::info("notifications: \"" + notification.title + "\" scheduled on " + notification.channelId);
    scheduled_.push_back(notification);
    return true;
}

void HeadlessNotifications::cancelAllScheduled() {
    ++scheduledCancels_;
    scheduled_.clear();
}

}  // namespace eng

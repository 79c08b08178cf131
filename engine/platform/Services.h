#pragma once
// The platform services a world reaches: one of each, behind a small interface. A default
// Services holds the headless implementations (they record what they were asked, for
// tests); a platform replaces them with its own before the game starts (on the desktop,
// eng::sdl::useDesktopServices).
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/Vibration.h"

namespace eng {

struct Services {
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    std::unique_ptr<FileSystem> files;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<Reachability> reachability;
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<ScreenCapture> screenCapture;
    std::unique_ptr<PlatformInfo> platform;
    std::unique_ptr<AudioDevice> audio;
};

// The headless implementation behind a service, for a test to read or set; null when the
// platform has replaced it.
//   auto* analytics = headless<HeadlessAnalytics>(world.services().analytics);
template <class T, class Interface>
T* headless(const std::unique_ptr<Interface>& service) {
    return dynamic_cast<T*>(service.get());
}

}  // namespace eng

/*
 * Fills each service slot with its headless implementation, so a default Services starts without
 * null pointers and a platform can swap single members afterwards.
 */
#include "engine/platform/Services.h"

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessBrowser.h"
#include "engine/platform/HeadlessDevice.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/platform/HeadlessNotifications.h"

namespace eng {

Services::Services()
    : files(std::make_unique<HeadlessFileSystem>()),
      browser(std::make_unique<HeadlessBrowser>()),
      reachability(std::make_unique<HeadlessReachability>()),
      vibration(std::make_unique<HeadlessVibration>()),
      notifications(std::make_unique<HeadlessNotifications>()),
      analytics(std::make_unique<HeadlessAnalytics>()),
      social(std::make_unique<HeadlessSocialSdk>()),
      screenCapture(std::make_unique<HeadlessScreenCapture>()),
      platform(std::make_unique<HeadlessPlatformInfo>()),
      audio(std::make_unique<HeadlessAudioDevice>()) {}

// Members go in reverse order of declaration: audio first, files last, so files outlives the other
// services held here.
Services::~Services() = default;

}  // namespace eng

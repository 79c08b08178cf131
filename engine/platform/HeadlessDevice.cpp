/*
 * Stands in for device hardware by appending accepted vibrations and all capture paths to lists,
 * in call order, that the header's getters expose.
 */
#include "engine/platform/HeadlessDevice.h"

#include "engine/core/Log.h"

namespace eng {

std::string_view toString(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "Android";
        case PlatformKind::IOS: return "iOS";
        case PlatformKind::Desktop: return "Desktop";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "?";
}

void HeadlessVibration::vibrate(std::int64_t milliseconds) {
    if (milliseconds <= 0) {
        log::warning("vibration: refused a length of " + std::to_string(milliseconds) + " ms");
        return;
    }
    if (logEach_) log::info("vibration: " + std::to_string(milliseconds) + " ms");
    vibrations_.push_back(milliseconds);
}

// Only counts; lengths already recorded stay in vibrations_.
void HeadlessVibration::cancel() { ++cancels_; }

bool HeadlessScreenCapture::captureNextFrame(const std::string& pngPath) {
    // Recorded before the refusal, so requests() lists paths that got false.
    requests_.push_back(pngPath);
    log::warning("screen capture: no rendered frame in a headless run; " + pngPath + " not written");
    return false;
}

}  // namespace eng

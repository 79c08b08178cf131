/*
 * Stands in for the analytics service and the social SDK by counting, recording and logging calls.
 * Both keep an initialised flag that decides how later calls are treated: an early progression
 * event is still recorded, with a warning, while an early activation is dropped.
 */
#include "engine/platform/HeadlessAnalytics.h"

#include "engine/core/Log.h"

namespace eng {

std::string_view toString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Fail: return "Fail";
        case ProgressionStatus::Complete: return "Complete";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string_view toString(TrackingAuthorization answer) {
    switch (answer) {
        case TrackingAuthorization::NotDetermined: return "NotDetermined";
        case TrackingAuthorization::Restricted: return "Restricted";
        case TrackingAuthorization::Denied: return "Denied";
        case TrackingAuthorization::Authorized: return "Authorized";
    }
    return "?";
}

// Every call is counted, but only the first is logged.
void HeadlessAnalytics::initialize() {
    ++initializeCalls_;
    if (!initialized_) log::info("analytics: initialised");
    initialized_ = true;
}

void HeadlessAnalytics::requestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) {
    ++trackingRequests_;
    log::info("analytics: tracking authorisation " + std::string(toString(trackingAnswer_)));
    // Runs before this method returns, so the caller's state must be ready beforehand. An empty
    // function is accepted.
    if (answer) answer(trackingAnswer_);
}

void HeadlessAnalytics::progressionEvent(ProgressionStatus status, const std::string& progression) {
    events_.push_back({status, progression, initialized_});
    std::string line = "analytics: " + std::string(toString(status)) + " " + progression;
    if (initialized_)
        log::info(line);
    else
        log::warning(line + " sent before the service was initialised");
}

void HeadlessSocialSdk::initialize(std::function<void()> onInitialized) {
    ++initializeCalls_;
    // Set before the callback, so an activateApp() made inside it is counted.
    initialized_ = true;
    log::info("social sdk: initialised");
    if (onInitialized) onInitialized();
}

// Activate, initialise, activate leaves activations() at 1.
void HeadlessSocialSdk::activateApp() {
    if (!initialized_) {
        log::warning("social sdk: app activation before the SDK was initialised");
        return;
    }
    ++activations_;
    log::info("social sdk: app activated");
}

}  // namespace eng

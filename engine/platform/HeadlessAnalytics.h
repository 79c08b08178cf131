#pragma once
// Analytics and social SDK of a headless run: the answers are settable and every call is
// recorded (and logged) for a test to read. Callbacks are called at once.
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/SocialSdk.h"

namespace eng {

struct ProgressionEvent {
    ProgressionStatus status;
    std::string progression;
    bool afterInitialize;  // false: sent before initialize(), which a real service drops
};

class HeadlessAnalytics : public Analytics {
public:
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void requestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) override;
    void progressionEvent(ProgressionStatus status, const std::string& progression) override;

    // The answer the user gives to the tracking request.
    void setTrackingAnswer(TrackingAuthorization answer) { trackingAnswer_ = answer; }
    const std::vector<ProgressionEvent>& events() const { return events_; }
    int initializeCalls() const { return initializeCalls_; }
    int trackingRequests() const { return trackingRequests_; }

private:
    bool initialized_ = false;
    int initializeCalls_ = 0;
    int trackingRequests_ = 0;
    TrackingAuthorization trackingAnswer_ = TrackingAuthorization::Authorized;
    std::vector<ProgressionEvent> events_;
};

class HeadlessSocialSdk : public SocialSdk {
public:
    bool isInitialized() const override { return initialized_; }
    void initialize(std::function<void()> onInitialized) override;
    // Counted only once initialised; before that it is a warning, as a real SDK refuses it.
    void activateApp() override;
    void setAutoLogAppEventsEnabled(bool enabled) override { autoLogAppEvents_ = enabled; }
    void setAdvertiserIdCollectionEnabled(bool enabled) override { advertiserIdCollection_ = enabled; }

    int initializeCalls() const { return initializeCalls_; }
    int activations() const { return activations_; }
    bool autoLogAppEvents() const { return autoLogAppEvents_; }
    bool advertiserIdCollection() const { return advertiserIdCollection_; }

private:
    bool initialized_ = false;
    int initializeCalls_ = 0;
    int activations_ = 0;
    bool autoLogAppEvents_ = false;
    bool advertiserIdCollection_ = false;
};

}  // namespace eng

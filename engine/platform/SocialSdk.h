#pragma once
// The social network's SDK: app activation reports and its automatic event logging.
#include <functional>

namespace eng {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool isInitialized() const = 0;
    // `onInitialized` is called once the SDK is ready.
    virtual void initialize(std::function<void()> onInitialized) = 0;
    virtual void activateApp() = 0;
    virtual void setAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void setAdvertiserIdCollectionEnabled(bool enabled) = 0;
};

}  // namespace eng

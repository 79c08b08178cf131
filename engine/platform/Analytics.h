#pragma once
// The analytics service: progression events (a level started, failed or completed) and, on
// iOS, the tracking-authorisation request that comes before initialising it.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class ProgressionStatus { Start, Fail, Complete };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

std::string_view toString(ProgressionStatus status);
std::string_view toString(TrackingAuthorization answer);

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    // Asks the user; `answer` is called once with what they chose.
    virtual void requestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) = 0;
    // `progression` names the level, as "Level_3".
    virtual void progressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

}  // namespace eng

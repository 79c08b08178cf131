#pragma once
// Small device services of a headless run: settable answers, and a record of what was asked.
#include <cstdint>
#include <vector>

#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Vibration.h"

namespace eng {

class HeadlessReachability : public Reachability {
public:
    NetworkReachability status() const override { return status_; }
    void setStatus(NetworkReachability status) { status_ = status; }

private:
    NetworkReachability status_ = NetworkReachability::LocalArea;
};

class HeadlessVibration : public Vibration {
public:
    bool hasVibrator() const override { return hasVibrator_; }
    void setHasVibrator(bool has) { hasVibrator_ = has; }
    // Recorded, and logged when asked to (a debug run); a length of zero or less is refused
    // with a warning.
    void vibrate(std::int64_t milliseconds) override;
    void setLogEach(bool on) { logEach_ = on; }
    void cancel() override;

    const std::vector<std::int64_t>& vibrations() const { return vibrations_; }
    int cancels() const { return cancels_; }

private:
    bool hasVibrator_ = true;
    bool logEach_ = false;
    std::vector<std::int64_t> vibrations_;
    int cancels_ = 0;
};

// There is no rendered frame headless: every capture is refused with a log line.
class HeadlessScreenCapture : public ScreenCapture {
public:
    bool captureNextFrame(const std::string& pngPath) override;
    const std::vector<std::string>& requests() const { return requests_; }

private:
    std::vector<std::string> requests_;
};

class HeadlessPlatformInfo : public PlatformInfo {
public:
    explicit HeadlessPlatformInfo(PlatformKind kind = PlatformKind::Desktop, std::string appVersion = "1.0.0")
        : kind_(kind), appVersion_(std::move(appVersion)) {}
    PlatformKind kind() const override { return kind_; }
    std::string appVersion() const override { return appVersion_; }
    void setKind(PlatformKind kind) { kind_ = kind; }
    void setAppVersion(std::string version) { appVersion_ = std::move(version); }

private:
    PlatformKind kind_;
    std::string appVersion_;
};

}  // namespace eng

#pragma once
// The device's vibration motor.
#include <cstdint>

namespace eng {

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual bool hasVibrator() const = 0;
    virtual void vibrate(std::int64_t milliseconds) = 0;
    virtual void cancel() = 0;
};

}  // namespace eng

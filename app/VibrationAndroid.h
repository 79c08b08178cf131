#pragma once
// Makes the device vibrate for a number of milliseconds through the world's vibration
// service (on the desktop and headless it logs and records the request). Callers check the
// player's switch and the device's support first (AppCommon).
#include <cstdint>

class VibrationAndroid {
public:
    static void Vibrate(std::int64_t milliseconds);
    static bool isAndroid() { return true; }
    static void VivrateiOS(int prisetNo) { (void)prisetNo; }
};

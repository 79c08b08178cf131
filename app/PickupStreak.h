#pragma once
// The pitch of the pickup sound along a streak: every pickup soon after the one before goes
// one step up a major pentatonic scale, so a row of flowers climbs instead of repeating one
// note; past the top it starts the climb again. A pause ends the streak.
namespace Qos {

class PickupStreak {
public:
    static constexpr double StreakGap = 0.45;  // seconds between pickups that still count as a row
    static constexpr int Steps = 8;

    // The playback rate of a pickup at `now` seconds (1 for the first of a streak).
    float Next(double now);
    int Step() const { return m_Step; }
    // Semitones above the base note of step `step`.
    static int Semitones(int step);

private:
    double m_Last = -1e9;
    int m_Step = -1;
};

}  // namespace Qos

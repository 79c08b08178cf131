/*
 * Turns pickup times into playback rates along a repeating eight-step scale.
 */
#include "app/PickupStreak.h"

#include <cmath>

namespace Qos {

int PickupStreak::Semitones(int step) {
    static constexpr int scale[Steps] = {0, 2, 4, 7, 9, 12, 14, 16};
    // The second modulo keeps negative steps in range: -1 becomes 7, giving 16.
    return scale[((step % Steps) + Steps) % Steps];
}

float PickupStreak::Next(double now) {
    const bool inRow = m_Step >= 0 && now - m_Last <= StreakGap && now >= m_Last;
    m_Step = inRow ? (m_Step + 1) % Steps : 0;
    m_Last = now;
    return float(std::pow(2.0, Semitones(m_Step) / 12.0));
}

}  // namespace Qos

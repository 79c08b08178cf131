/*
 * Scores a held bouquet against the stage's flower list. GetClearPoint adds the variety, the mix
 * of each kind and the amount, and its only randomness is in the variety part. Capped,
 * PresentPoint and ResultOf are separate steps that the caller applies to the score.
 */
#include "game/player/GmClearPoint.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Game::GmClearPoint {

namespace {

int VarietyPoint(int kinds, int picked, eng::Random& random) {
    if (picked == 0 || kinds == 0) return 0;
    if (picked == kinds) return 20;
    // Doubling avoids integer division, so an odd number of kinds never counts as half picked: 1
    // of 3 gets 5..14.
    if (picked * 2 == kinds) return random.range(5, 10);  // 5..9
    return random.range(5, 15);                           // 5..14
}

// One kind's share held over its target share, scored in three bands around 1.
int MixPoint(int count, int total, float ratio, int d) {
    if (total <= 0 || ratio <= 0) return 0;  // 0/0 and x/0 match no band
    // The cast drops fractions: d = 15 gives 12 and 7.
    const int d80 = int(double(d) * 0.8);
    const int d50 = int(double(d) * 0.5);
    // For a ratio of 3, 9 of 30 flowers give 0.3 / 0.3 = 1 and full points, while 10 of 30 give
    // about 1.11 and d50. The bands are nested, so the narrowest is tested first.
    const float q = (float(count) / float(total)) / (ratio / 10.f);
    if (q >= 0.97f && q <= 1.03f) return d;
    if (q >= 0.93f && q <= 1.07f) return d80;
    if (q >= 0.7f && q <= 1.3f) return d50;
    return 0;
}

int AmountPoint(int total) {
    if (total >= 60) return 20;
    if (total >= 30) return 10;
    if (total >= 10) return 5;
    return 0;
}

}  // namespace

int GetClearPoint(const std::vector<FlowerData>& list, const std::array<int, 4>& counts, int total,
                  eng::Random& random) {
    const int n = int(std::min(list.size(), counts.size()));
    int picked = 0;
    for (int k = 0; k < n; ++k) picked += counts[std::size_t(k)] >= 1;
    int point = VarietyPoint(n, picked, random);
    // Two, three or four kinds share 60 points (2 x 30, 3 x 20, 4 x 15), so with 20 for variety
    // and 20 for amount the top score is 100.
    const int d = n == 2 ? 30 : n == 3 ? 20 : 15;
    for (int k = 0; k < n; ++k)
        point += MixPoint(counts[std::size_t(k)], total, list[std::size_t(k)].m_FlowerRatio, d);
    return point + AmountPoint(total);
}

int CapOf(int total) {
    if (total >= 60) return 100;
    if (total >= 30) return 80;
    if (total >= 10) return 60;
    return 40;
}

int Capped(int point, int total) { return std::min(point, CapOf(total)); }

int PresentPoint(const PresentData& present) { return present.m_IsPlus ? 10 : -5; }

ProposeResult ResultOf(int point) {
    if (point >= 80) return ProposeResult::GreatSuccess;
    if (point >= 60) return ProposeResult::Success;
    return ProposeResult::Fail;
}

}  // namespace Game::GmClearPoint

/*
 * Files colliders under the world cells their bounds touch, so a query looks only near its box.
 * The cell range and large_ flag stored on a collider at entry are what removal uses to find it
 * again, since its bounds may have changed by then. insert() and remove() keep inGrid_ and count_
 * in step, and update() refiles a collider when its range changes.
 */
#include "engine/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kCellLimit = 1e6f;  // cell coordinates stay within 21 bits

// Fills the gap with the last entry, so the order of the list is not kept.
void eraseOne(std::vector<Collider*>& list, Collider* c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

StaticGrid::StaticGrid(float cellSize, int maxCells) : cellSize_(cellSize), maxCells_(maxCells) {}

std::uint64_t StaticGrid::key(int x, int y, int z) {
    // The bias makes negative cells positive: -1 becomes 1048575 and 0 becomes 1048576, so
    // neighbours keep distinct keys.
    constexpr std::uint64_t bias = 1u << 20, mask = (1u << 21) - 1;
    return ((std::uint64_t(x) + bias) & mask) | (((std::uint64_t(y) + bias) & mask) << 21) |
           (((std::uint64_t(z) + bias) & mask) << 42);
}

bool StaticGrid::cellRange(const Aabb& box, glm::ivec3& lo, glm::ivec3& hi) const {
    for (int i = 0; i < 3; ++i) {
        float a = std::floor(box.min[i] / cellSize_), b = std::floor(box.max[i] / cellSize_);
        // Tested before the conversion to int, which is undefined for NaN.
        if (!std::isfinite(a) || !std::isfinite(b)) return false;
        lo[i] = int(std::clamp(a, -kCellLimit, kCellLimit));
        hi[i] = int(std::clamp(b, -kCellLimit, kCellLimit));
    }
    return true;
}

void StaticGrid::addToCells(Collider& c) {
    glm::ivec3 lo, hi;
    bool finite = cellRange(c.bounds_, lo, hi);
    // Counted in 64 bits: the clamped range can reach 2000001 cells a side, whose cube still fits.
    std::int64_t span = finite ? std::int64_t(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1) : 0;
    c.large_ = !finite || span > maxCells_;
    c.cellMin_ = lo;
    c.cellMax_ = hi;
    if (c.large_) {
        large_.push_back(&c);
        return;
    }
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) cells_[key(x, y, z)].push_back(&c);
}

void StaticGrid::removeFromCells(Collider& c) {
    if (c.large_) {
        eraseOne(large_, &c);
        return;
    }
    for (int x = c.cellMin_.x; x <= c.cellMax_.x; ++x)
        for (int y = c.cellMin_.y; y <= c.cellMax_.y; ++y)
            for (int z = c.cellMin_.z; z <= c.cellMax_.z; ++z) {
                auto it = cells_.find(key(x, y, z));
                if (it == cells_.end()) continue;
                eraseOne(it->second, &c);
                // Empty cells are dropped because query() weighs its span against the number of
                // cells in the map.
                if (it->second.empty()) cells_.erase(it);
            }
}

void StaticGrid::insert(Collider& c) {
    if (c.inGrid_) return;
    c.inGrid_ = true;
    ++count_;
    addToCells(c);
}

void StaticGrid::update(Collider& c) {
    if (!c.inGrid_) return insert(c);
    glm::ivec3 lo, hi;
    // The same cells need no refiling. A large collider is always refiled, as it may now fit.
    if (!c.large_ && cellRange(c.bounds_, lo, hi) && lo == c.cellMin_ && hi == c.cellMax_) return;
    removeFromCells(c);
    addToCells(c);
}

void StaticGrid::remove(Collider& c) {
    if (!c.inGrid_) return;
    removeFromCells(c);
    c.inGrid_ = false;
    --count_;
}

}  // namespace eng

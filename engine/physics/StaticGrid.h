#pragma once
// Broad phase for static colliders: a hash grid of world cells. Each collider is entered in
// every cell its bounds touch; one that would cover too many cells (a long floor) goes on a
// short list that every query visits instead.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class StaticGrid {
public:
    explicit StaticGrid(float cellSize = 2.f, int maxCells = 64);

    // Use the collider's cached bounds.
    void insert(Collider& c);
    void update(Collider& c);  // after its bounds changed
    void remove(Collider& c);
    std::size_t size() const { return count_; }

    // Calls visit(Collider&) once for each collider that may meet `box`.
    template <class F>
    void query(const Aabb& box, F&& visit) {
        ++stamp_;
        auto once = [&](Collider* c) {
            if (c->queryStamp_ == stamp_) return;
            c->queryStamp_ = stamp_;
            visit(*c);
        };
        for (Collider* c : large_) visit(*c);
        glm::ivec3 lo, hi;
        if (!cellRange(box, lo, hi)) return;
        std::int64_t span = std::int64_t(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
        if (span > std::int64_t(cells_.size())) {
            for (auto& [key, list] : cells_)
                for (Collider* c : list) once(c);
            return;
        }
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) {
                    auto it = cells_.find(key(x, y, z));
                    if (it == cells_.end()) continue;
                    for (Collider* c : it->second) once(c);
                }
    }

private:
    static std::uint64_t key(int x, int y, int z);
    // False for bounds that are not finite (such a collider goes on the large list).
    bool cellRange(const Aabb& box, glm::ivec3& lo, glm::ivec3& hi) const;
    void addToCells(Collider& c);
    void removeFromCells(Collider& c);

    float cellSize_;
    int maxCells_;
    std::unordered_map<std::uint64_t, std::vector<Collider*>> cells_;
    std::vector<Collider*> large_;
    std::uint64_t stamp_ = 0;
    std::size_t count_ = 0;
};

}  // namespace eng

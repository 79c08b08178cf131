/*
 * Moves each glyph of a text as a whole, then colours it with ApplyGradation, each time the mesh
 * is rebuilt.
 */
#include "game/hud/LuTextVertexController.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/World.h"
#include "game/hud/GradationController.h"

namespace Game {

void LuTextVertexController::readJson(const nlohmann::json& fields) {
    MeshEffect::readJson(fields);
    eng::readField(fields, "colorTop", colorTop);
    eng::readField(fields, "colorBottom", colorBottom);
    eng::readField(fields, "m_IsWave", m_IsWave);
}

void LuTextVertexController::modifyMesh(eng::VertexStream& stream) {
    std::vector<eng::UiVertex> list = stream.triangleList();
    VertexProc(list);
    stream.setTriangleList(std::move(list));
}

void LuTextVertexController::VertexProc(std::vector<eng::UiVertex>& vertices) {
    // Integer division: vertices left over after the last full six are not moved, though they are
    // still coloured.
    const std::size_t groups = vertices.size() / 6;
    for (std::size_t g = 0; g < groups; ++g) {
        eng::Vec2 offset(0, 0);
        if (m_IsWave) {
            // The index cycles through -4..4, so from its initial 0 the offsets run 0, 20, 40, 60,
            // 80, 80, 60, and so on, with a period of nine glyphs.
            offset = eng::Vec2(0, float(std::abs(m_VertexIdx)) * WaveStep);
            m_VertexIdx += 1;
            if (m_VertexIdx >= 5) m_VertexIdx = -4;
        } else {
            eng::World* w = world() ? world() : eng::World::current();
            // One angle per glyph keeps its shape; without a world the angle is 0, a shift of 5
            // along x.
            const int a = w ? w->random().range(0, 360) : 0;
            const float rad = float(a) * 3.14159265f / 180.f;
            offset = eng::Vec2(JitterRadius * std::cos(rad), JitterRadius * std::sin(rad));
        }
        for (std::size_t i = g * 6; i < g * 6 + 6; ++i) vertices[i].position += offset;
    }
    ApplyGradation(vertices, colorTop, colorBottom);
}

}  // namespace Game

/*
 * Recolours a UI graphic's triangle list as its mesh is rebuilt: the vertices are copied out of
 * the stream, coloured by their place in each group of six, and written back. ApplyGradation is a
 * free function because LuTextVertexController colours its text with it too.
 */
#include "game/hud/GradationController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonFields.h"

namespace Game {

eng::Color QuantizeColor(const eng::Color& c) {
    // Clamping first keeps alphas that AddAlpha pushed outside 0..1 valid; 0.5 becomes 128/255.
    auto q = [](float v) { return std::round(std::clamp(v, 0.f, 1.f) * 255.f) / 255.f; };
    return eng::Color(q(c.r), q(c.g), q(c.b), q(c.a));
}

void ApplyGradation(std::vector<eng::UiVertex>& vertices, const eng::Color& top, const eng::Color& bottom) {
    const eng::Color t = QuantizeColor(top), b = QuantizeColor(bottom);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const std::size_t k = i % 6;
        vertices[i].color = (k == 0 || k == 1 || k == 5) ? t : b;
    }
}

void GradationController::readJson(const nlohmann::json& fields) {
    MeshEffect::readJson(fields);
    eng::readField(fields, "colorTop", colorTop);
    eng::readField(fields, "colorBottom", colorBottom);
}

void GradationController::modifyMesh(eng::VertexStream& stream) {
    std::vector<eng::UiVertex> list = stream.triangleList();
    Gradation(list);
    stream.setTriangleList(std::move(list));
}

}  // namespace Game

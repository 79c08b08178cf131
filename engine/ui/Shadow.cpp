/*
 * Doubles a graphic's mesh so that a shifted, recoloured copy lies under it; the setters only
 * store a setting and ask the graphic for a rebuild, which brings modifyMesh a stream to work on.
 */
#include "engine/ui/Shadow.h"

#include "engine/resources/JsonFields.h"

namespace eng {

void Shadow::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readField(j, "effectColor", effectColor_);
    readField(j, "effectDistance", effectDistance_);
    readField(j, "useGraphicAlpha", useGraphicAlpha_);
}

void Shadow::setEffectColor(const Color& c) {
    effectColor_ = c;
    setGraphicDirty();
}

void Shadow::setEffectDistance(Vec2 d) {
    effectDistance_ = d;
    setGraphicDirty();
}

void Shadow::setUseGraphicAlpha(bool on) {
    useGraphicAlpha_ = on;
    setGraphicDirty();
}

void Shadow::modifyMesh(VertexStream& stream) {
    const auto count = std::uint32_t(stream.vertices.size());
    std::vector<UiVertex> vertices;
    vertices.reserve(std::size_t(count) * 2);
    for (const UiVertex& v : stream.vertices) {
        UiVertex s = v;
        s.position += effectDistance_;
        s.color = effectColor_;
        // The alphas multiply: an effect alpha of 0.5 on a vertex of alpha 0.5 gives 0.25.
        if (useGraphicAlpha_) s.color.a *= v.color.a;
        vertices.push_back(s);
    }
    vertices.insert(vertices.end(), stream.vertices.begin(), stream.vertices.end());
    std::vector<std::uint32_t> indices(stream.indices);
    indices.reserve(stream.indices.size() * 2);
    // The originals now sit behind the copies, so with 4 vertices index 2 becomes 6, while the
    // copy's triangles keep 2.
    for (std::uint32_t i : stream.indices) indices.push_back(i + count);
    stream.vertices = std::move(vertices);
    stream.indices = std::move(indices);
}

}  // namespace eng

#pragma once
// A drop shadow for a UI graphic: a copy of its geometry, moved by the effect distance (local
// units, y up) and coloured with the effect colour, drawn under the original. The copy comes
// first in the stream (vertices and triangles), the original after it, each in its own order.
#include "engine/ui/MeshEffect.h"

namespace eng {

class Shadow : public MeshEffectOf<Shadow> {
public:
    std::string_view typeName() const override { return "Shadow"; }
    // Fields: "effectColor", "effectDistance" [x, y], "useGraphicAlpha".
    void readJson(const nlohmann::json& fields) override;
    void modifyMesh(VertexStream& stream) override;

    Color effectColor() const { return effectColor_; }
    void setEffectColor(const Color& c);
    Vec2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vec2 d);
    // The shadow's alpha is scaled by each vertex's own alpha (a fading text fades its shadow).
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool on);

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vec2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace eng

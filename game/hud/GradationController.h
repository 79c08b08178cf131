#pragma once
// A vertical two-colour gradient over a UI graphic's glyphs or quads: the top edge of every
// quad takes colorTop, the bottom edge colorBottom. A mesh effect: it acts when the graphic
// rebuilds its mesh, and a colour change shows at the next rebuild.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace Game {

// The vertex colour as an 8-bit colour stores it.
eng::Color QuantizeColor(const eng::Color& c);
// Colours each vertex of a triangle-list stream by its place in its group of six: 0, 1 and 5
// (the quad's top corners) take `top`, 2, 3 and 4 take `bottom`.
void ApplyGradation(std::vector<eng::UiVertex>& vertices, const eng::Color& top, const eng::Color& bottom);

class GradationController : public eng::MeshEffectOf<GradationController> {
public:
    std::string_view typeName() const override { return "GradationController"; }
    // Fields: "colorTop", "colorBottom".
    void readJson(const nlohmann::json& fields) override;
    void modifyMesh(eng::VertexStream& stream) override;
    void ModifyMesh(eng::VertexStream& vh) { modifyMesh(vh); }
    void Gradation(std::vector<eng::UiVertex>& vertices) const { ApplyGradation(vertices, colorTop, colorBottom); }

    void SetColor(const eng::Color& top, const eng::Color& btm) {
        colorTop = top;
        colorBottom = btm;
    }
    eng::Color GetColorTop() const { return colorTop; }
    eng::Color GetColorBottom() const { return colorBottom; }
    void SetAlpha(float alpha) { colorTop.a = colorBottom.a = alpha; }
    void AddAlpha(float alpha) {
        colorTop.a += alpha;
        colorBottom.a += alpha;
    }

    eng::Color colorTop = eng::Color::white();
    eng::Color colorBottom = eng::Color::white();
};

}  // namespace Game

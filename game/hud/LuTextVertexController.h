#pragma once
// A text effect: the gradient of GradationController plus a per-glyph displacement, either a
// random jitter of 5 units (shaking text) or a stepped wave in which successive glyphs rise
// by 80, 60, 40, 20, 0, 20, 40, 60, 80 units, repeating. The wave step carries over from one
// mesh rebuild to the next. Glyph streams come in groups of six vertices.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace Game {

class LuTextVertexController : public eng::MeshEffectOf<LuTextVertexController> {
public:
    static constexpr float WaveStep = 20;
    static constexpr float JitterRadius = 5;

    std::string_view typeName() const override { return "LuTextVertexController"; }
    // Fields: "colorTop", "colorBottom", "m_IsWave".
    void readJson(const nlohmann::json& fields) override;
    void modifyMesh(eng::VertexStream& stream) override;
    void ModifyMesh(eng::VertexStream& vh) { modifyMesh(vh); }
    void VertexProc(std::vector<eng::UiVertex>& vertices);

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
    std::int32_t m_VertexIdx = 0;
    bool m_IsWave = false;
};

}  // namespace Game

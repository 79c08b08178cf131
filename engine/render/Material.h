#pragma once
// A material: which shader draws a surface and the named values it is drawn with. Materials
// are shared assets: every renderer that uses a material sees a change to it (a scrolling
// texture on a shared material scrolls everywhere). A renderer's own copy, made on first
// access to MeshRenderer::material(), changes that renderer alone.
//
// Shaders the renderer knows: "Lit", "Unlit", "Transparent", "UnlitTransparent", "Sky",
// "BouquetWrap", "Particle", "UI". Property names follow the usual shader conventions:
// "_Color" is the main colour; "BouquetWrap" reads "_AddColor1".."_AddColor4" and the world-x
// band limits "_NotColorPos1".."_NotColorPos4"; "Sky" reads "_Tint".
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

class Resources;

namespace renderqueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace renderqueue

class Material {
public:
    explicit Material(std::string shader = "Lit", std::string name = "");
    // A copy carries every value; it is a separate material from then on.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static bool isKnownShader(std::string_view shader);
    // The queue a shader draws in unless a material says otherwise.
    static int defaultRenderQueue(std::string_view shader);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    // Also resets the render queue to the shader's default.
    void setShader(std::string shader);

    // --- named properties (a missing one reads as zero, as an unset shader uniform does) ---
    void setColor(std::string_view name, const Color& color);
    Color getColor(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setVector(std::string_view name, const Vec4& value);
    Vec4 getVector(std::string_view name) const;
    bool hasProperty(std::string_view name) const;
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }

    // --- main colour and texture ---
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& color) { setColor("_Color", color); }
    std::shared_ptr<const Texture> mainTexture;  // null: the renderer samples white
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    // uv as the shader computes it: uv * scale + offset.
    Vec2 transformUv(const Vec2& uv) const { return uv * mainTextureScale + mainTextureOffset; }

    // --- drawing order ---
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    // Blended and drawn back to front after the opaque queues.
    bool isTransparent() const { return renderQueue_ > renderqueue::AlphaTest; }

    // Reads a material file:
    //   {"shader": "Lit", "color": [r, g, b, a], "texture": "Textures/Petal",
    //    "textureOffset": [x, y], "textureScale": [x, y], "renderQueue": 3000,
    //    "floats": {"_Glossiness": 0.5}, "colors": {"_AddColor1": "#ff0000"},
    //    "vectors": {"_Wind": [1, 0, 0, 0]}}
    // Textures are loaded through `resources` (absent when it is null or the file is missing).
    // Throws FieldError naming the field on a bad value; an unknown shader is a warning.
    static std::shared_ptr<Material> fromJson(const nlohmann::json& j, const std::string& name, Resources* resources);

    // The shared material at a resource path, writable: changes reach every user (that is
    // what a shared material is). Null when missing or broken (logged).
    static std::shared_ptr<Material> loadShared(Resources& resources, std::string_view path);

private:
    std::string name_;
    std::string shader_;
    int renderQueue_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
};

}  // namespace eng

#pragma once
// A light. Directional lights shine along their object's forward from infinitely far; spot
// lights from their object's position along its forward within a cone of `spotAngle` degrees
// (full angle) up to `range`; point lights in every direction up to `range`.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class LightType { Directional, Spot, Point };

class Light : public Cloneable<Light> {
public:
    std::string_view typeName() const override { return "Light"; }
    ListKey listKey() const override { return listKeyOf<Light>(); }
    // Fields: "lightType" ("Directional" | "Spot" | "Point"), "color", "intensity", "range",
    // "spotAngle".
    void readJson(const nlohmann::json& fields) override;

    LightType type() const { return type_; }
    void setType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    float range() const { return range_; }
    void setRange(float r) { range_ = r; }
    float spotAngle() const { return spotAngle_; }
    void setSpotAngle(float degrees) { spotAngle_ = degrees; }

    // Where it shines (world space): its object's forward.
    Vec3 direction() const;
    // colour x intensity, what a shader multiplies by.
    Color radiance() const { return color_ * intensity_; }

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1;
    float range_ = 10;
    float spotAngle_ = 30;
};

}  // namespace eng

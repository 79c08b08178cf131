#pragma once
// The lighting settings of a world that are not tied to one object: ambient light, the sky
// (an optional material drawn behind everything, tinted) and fog. One per world.
#include <memory>

#include "engine/core/Math.h"

namespace eng {

class Material;
class World;

struct RenderSettings {
    Color ambientLight = Color::white();
    // Multiplies the sky's colour; the sky is drawn only when a camera clears with the sky.
    Color skyTint = Color(0.5f, 0.5f, 0.5f, 0.5f);
    std::shared_ptr<Material> skyMaterial;  // optional; the renderer draws a plain sky without one
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    float fogStart = 0;
    float fogEnd = 300;

    // The settings of `world` (created with default values on first use).
    static RenderSettings& of(World& world);
};

}  // namespace eng

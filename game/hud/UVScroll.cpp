/*
 * Adds up frame time and turns it into a texture offset, written to the shared material on every
 * update.
 */
#include "game/hud/UVScroll.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void UVScroll::readJson(const nlohmann::json& fields) {
    Behaviour::readJson(fields);
    eng::readField(fields, "scrollSpeedX", scrollSpeedX);
    eng::readField(fields, "scrollSpeedY", scrollSpeedY);
}

// Subtracting the floor also wraps negative speeds: time 1 at speed -0.25 gives -0.25 - (-1) =
// 0.75.
float UVScroll::OffsetAt(double time, float speed) {
    const double x = time * double(speed);
    return float(x - std::floor(x));
}

void UVScroll::onStart() {
    // The offset lives in the shared material, so it is reset along with the clock.
    m_Time = 0;
    if (auto* r = object().getComponent<eng::MeshRenderer>())
        if (auto m = r->sharedMaterial()) m->mainTextureOffset = eng::Vec2(0, 0);
}

void UVScroll::onUpdate() {
    m_Time += deltaTime();
    if (auto* r = object().getComponent<eng::MeshRenderer>())
        if (auto m = r->sharedMaterial()) m->mainTextureOffset = eng::Vec2(OffsetAt(m_Time, scrollSpeedX), OffsetAt(m_Time, scrollSpeedY));
}

}  // namespace Game

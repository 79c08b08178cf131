/*
 * Fills a light from its component's JSON, base class fields first, and takes its direction from
 * the object that owns it.
 */
#include "engine/render/Light.h"

#include "engine/render/JsonEnum.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void Light::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    // The enumerator's number works as well as its name, so 1 selects Spot.
    readEnumField<LightType>(j, "lightType", type_,
                             {{"Directional", LightType::Directional},
                              {"Spot", LightType::Spot},
                              {"Point", LightType::Point}});
    readField(j, "color", color_);
    readField(j, "intensity", intensity_);
    readField(j, "range", range_);
    readField(j, "spotAngle", spotAngle_);
}

// A light without an owner shines along +z.
Vec3 Light::direction() const { return owner() ? object().forward() : Vec3(0, 0, 1); }

}  // namespace eng

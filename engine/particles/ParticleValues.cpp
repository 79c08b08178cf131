#include "engine/particles/ParticleValues.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonFields.h"

namespace eng {

MinMaxFloat MinMaxFloat::fromJson(const nlohmann::json& j) {
    if (j.is_number()) return {jsonNumber<float>(j)};
    Vec2 v = jsonVec2(j);
    return {v.x, v.y};
}

MinMaxColor MinMaxColor::fromJson(const nlohmann::json& j) {
    // Two colours are an array of two arrays or strings; one colour is an array of numbers.
    if (j.is_array() && j.size() == 2 && !j[0].is_number()) return {jsonColor(j[0]), jsonColor(j[1])};
    return {jsonColor(j)};
}

}  // namespace eng

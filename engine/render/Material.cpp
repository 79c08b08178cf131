/*
 * Keeps a shader name, a render queue and three tables of named values, and fills them from JSON.
 * fromJson first constructs the material from its shader, which sets the default queue and a white
 * "_Color", and then lays the file's other fields over those defaults. The order matters there,
 * because later fields can replace what earlier ones set. The setters add or overwrite an entry,
 * while the getters return a fallback without adding one.
 */
#include "engine/render/Material.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {
// isKnownShader compares against these exact spellings. A name added here draws in the Geometry
// queue unless defaultRenderQueue lists it too.
constexpr std::array<std::string_view, 8> kShaders = {"Lit",  "Unlit",       "Transparent", "UnlitTransparent",
                                                      "Sky",  "BouquetWrap", "Particle",    "UI"};

// Entries are passed to `set` one at a time, so those before a bad one have already been applied
// when the FieldError is thrown. In fromJson the partly filled material is then discarded with the
// exception.
template <class T, class F>
void readTable(const nlohmann::json& j, const char* field, F&& set) {
    auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_object()) throw FieldError(std::string("field \"") + field + "\": expected an object of named values");
    for (auto e = it->begin(); e != it->end(); ++e) {
        T value{};
        try {
            detail::convert(e.value(), value);
        } catch (const std::exception& ex) {
            throw FieldError(std::string("field \"") + field + "\" entry \"" + e.key() + "\": " + ex.what());
        }
        set(e.key(), value);
    }
}
}  // namespace

// renderQueue_ is computed from shader_, not from the parameter, which has been moved from by
// then. This relies on shader_ being declared before renderQueue_ in the class.
Material::Material(std::string shader, std::string name)
    : name_(std::move(name)), shader_(std::move(shader)), renderQueue_(defaultRenderQueue(shader_)) {
    colors_["_Color"] = Color::white();
}

bool Material::isKnownShader(std::string_view shader) {
    for (auto s : kShaders)
        if (s == shader) return true;
    return false;
}

int Material::defaultRenderQueue(std::string_view shader) {
    if (shader == "Sky") return renderqueue::Background;
    // These get 3000, above the 2450 that isTransparent compares with, so materials using them
    // count as transparent by default.
    if (shader == "Transparent" || shader == "UnlitTransparent" || shader == "Particle" || shader == "UI")
        return renderqueue::Transparent;
    return renderqueue::Geometry;
}

void Material::setShader(std::string shader) {
    // A queue chosen by hand is lost here, so call setRenderQueue after setShader.
    shader_ = std::move(shader);
    renderQueue_ = defaultRenderQueue(shader_);
}

void Material::setColor(std::string_view name, const Color& color) {
    // The maps' std::less<> allows a lookup by string_view, so a key string is built only when a
    // new entry is added.
    auto it = colors_.find(name);
    if (it != colors_.end()) it->second = color;
    else colors_.emplace(std::string(name), color);
}

Color Material::getColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::setFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it != floats_.end()) it->second = value;
    else floats_.emplace(std::string(name), value);
}

float Material::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::setVector(std::string_view name, const Vec4& value) {
    auto it = vectors_.find(name);
    if (it != vectors_.end()) it->second = value;
    else vectors_.emplace(std::string(name), value);
}

Vec4 Material::getVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4(0) : it->second;
}

bool Material::hasProperty(std::string_view name) const {
    // The tables are independent: one name can hold a colour, a float and a vector at once.
    return colors_.count(name) > 0 || floats_.count(name) > 0 || vectors_.count(name) > 0;
}

std::shared_ptr<Material> Material::fromJson(const nlohmann::json& j, const std::string& name, Resources* resources) {
    if (!j.is_object()) throw FieldError("expected an object with a \"shader\"");
    std::string shader = "Lit";
    readField(j, "shader", shader);
    // The unknown name is still stored in the material, and its queue is the Geometry default.
    if (!isKnownShader(shader)) log::warning(name + ": unknown shader \"" + shader + "\", drawn as \"Lit\"");
    auto m = std::make_shared<Material>(shader, name);
    Color main = Color::white();
    readField(j, "color", main);
    // The "colors" table is read later, so a "_Color" entry there wins over "color".
    m->setColor(main);
    int queue = m->renderQueue();
    readField(j, "renderQueue", queue);
    m->setRenderQueue(queue);
    readField(j, "textureOffset", m->mainTextureOffset);
    readField(j, "textureScale", m->mainTextureScale);
    readTable<Color>(j, "colors", [&](const std::string& k, const Color& v) { m->setColor(k, v); });
    readTable<float>(j, "floats", [&](const std::string& k, float v) { m->setFloat(k, v); });
    readTable<Vec4>(j, "vectors", [&](const std::string& k, const Vec4& v) { m->setVector(k, v); });
    std::string texture;
    readField(j, "texture", texture);
    // An empty texture name, or a null `resources`, leaves mainTexture null without a warning.
    if (!texture.empty() && resources) {
        m->mainTexture = resources->load<Texture>(texture);
        if (!m->mainTexture) log::warning(name + ": texture \"" + texture + "\" is missing; drawn untextured");
    }
    return m;
}

std::shared_ptr<Material> Material::loadShared(Resources& resources, std::string_view path) {
    // Loaded materials are created writable (make_shared<Material>); the cache only hands
    // them out as const, so casting the const back away is sound.
    return std::const_pointer_cast<Material>(resources.load<Material>(path));
}

}  // namespace eng

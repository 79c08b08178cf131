/*
 * Turns the JSON form of an object into a detached SceneObject tree. read() starts from a copy of
 * the referenced template, or from a blank object, then applies the plain fields, the components
 * and the children in that order, calling itself for each child. A malformed field, component or
 * child is logged with its JSON pointer and left out while the rest goes on.
 */
#include "engine/resources/TemplateReader.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/JsonFile.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
using nlohmann::json;

// The keys that read() and readFields() look at. A key added there must be added here too, or
// files that use it get the unknown key warning.
constexpr std::array<std::string_view, 10> kObjectKeys = {"name",     "tag",        "layer",    "active",
                                                          "position", "rotation",   "scale",    "components",
                                                          "children", "template"};

bool isKnownKey(const std::string& key) {
    // Keys starting with "_" are notes for people.
    if (!key.empty() && key[0] == '_') return true;
    // The match is exact and case-sensitive: "Name" is reported as unknown.
    for (auto known : kObjectKeys)
        if (key == known) return true;
    return false;
}

}  // namespace

std::optional<json> parseJsonFile(const std::string& file, const std::string& text) {
    return parseJsonText(file, text);
}

std::string jsonPlace(const std::string& file, const std::string& pointer) {
    return file + ": " + (pointer.empty() ? std::string("/") : pointer);
}

// The registry is held by reference and must outlive the reader.
TemplateReader::TemplateReader(std::string file, Resolve resolve, const ComponentRegistry& registry)
    : file_(std::move(file)), resolve_(std::move(resolve)), registry_(registry) {}

std::unique_ptr<SceneObject> TemplateReader::read(const json& j, const std::string& pointer, int depth) const {
    if (!j.is_object()) {
        log::error(place(pointer) + ": expected an object, found " + j.type_name());
        return nullptr;
    }
    std::unique_ptr<SceneObject> object;
    if (auto ref = j.find("template"); ref != j.end()) {
        if (!ref->is_string()) {
            log::error(place(pointer) + ": field \"template\": expected a template path; object left out");
            return nullptr;
        }
        // A null result is not logged here, because the resolver reports the reason at the place
        // it is given.
        const SceneObject* source = resolve_ ? resolve_(ref->get<std::string>(), place(pointer)) : nullptr;
        if (!source) return nullptr;
        object = std::make_unique<SceneObject>(*source);
    } else {
        object = std::make_unique<SceneObject>();
    }
    // Applied after the copy, so the values of this entry win over those of the template.
    readFields(*object, j, pointer);
    if (auto it = j.find("components"); it != j.end()) readComponents(*object, *it, pointer + "/components");
    if (auto it = j.find("children"); it != j.end()) readChildren(*object, *it, pointer + "/children", depth);
    return object;
}

void TemplateReader::readFields(SceneObject& object, const json& j, const std::string& pointer) const {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!isKnownKey(it.key())) log::warning(place(pointer) + ": unknown key \"" + it.key() + "\" ignored");

    // Each field on its own: a malformed one is reported and the others still apply.
    auto field = [&](auto&& apply) {
        try {
            apply();
        } catch (const FieldError& e) {
            log::error(place(pointer) + ": " + e.what());
        }
    };
    field([&] {
        // Starting from the current value means that a name inherited from a template is written
        // back unchanged when readField leaves the variable alone.
        std::string name = object.name();
        readField(j, "name", name);
        object.setName(std::move(name));
    });
    field([&] {
        std::string tag = object.tag();
        readField(j, "tag", tag);
        object.setTag(std::move(tag));
    });
    field([&] {
        // Checked ahead of readField so that only integer literals pass: 2 is accepted, 2.0 and
        // "2" are refused, and the object keeps the layer it had.
        if (auto it = j.find("layer"); it != j.end() && !it->is_number_integer())
            throw FieldError("field \"layer\": expected a whole number");
        int layer = object.layer();
        readField(j, "layer", layer);
        object.setLayer(layer);
    });
    field([&] {
        bool active = object.activeSelf();
        readField(j, "active", active);
        object.setActive(active);
    });
    field([&] {
        // Absent means keep: the local Vec3 is not filled from the object, so going on would
        // overwrite the template's position. The return leaves just this lambda, and the next
        // field is still read.
        if (!j.contains("position")) return;
        Vec3 p;
        readField(j, "position", p);
        object.setLocalPosition(p);
    });
    field([&] {
        if (!j.contains("rotation")) return;
        Vec3 euler;
        readField(j, "rotation", euler);
        object.setLocalEuler(euler);
    });
    field([&] {
        if (!j.contains("scale")) return;
        Vec3 s;
        readField(j, "scale", s);
        object.setLocalScale(s);
    });
}

void TemplateReader::readComponents(SceneObject& object, const json& list, const std::string& pointer) const {
    if (!list.is_array()) {
        log::error(place(pointer) + ": expected an array of components, found " + list.type_name());
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) readComponent(object, list[i], pointer + "/" + std::to_string(i));
}

// The component is handed to the object as the last step, so one that fails while reading is
// destroyed with its unique_ptr and the object never holds it half read.
void TemplateReader::readComponent(SceneObject& object, const json& entry, const std::string& pointer) const {
    if (!entry.is_object()) {
        log::error(place(pointer) + ": expected a component object, found " + entry.type_name());
        return;
    }
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        log::error(place(pointer) + ": component without a \"type\" name; skipped");
        return;
    }
    const std::string typeName = type->get<std::string>();
    std::unique_ptr<Component> component = registry_.create(typeName);
    if (!component) {
        log::error(place(pointer) + ": unknown component type \"" + typeName + "\"");
        return;
    }
    bool enabled = true;
    // A copy without the two keys that are handled here, so readJson sees just the component's own
    // fields.
    json fields = entry;
    fields.erase("type");
    fields.erase("enabled");
    try {
        readField(entry, "enabled", enabled);
        component->readJson(fields);
    } catch (const std::exception& e) {
        log::error(place(pointer) + ": " + typeName + ": " + e.what() + "; component skipped");
        return;
    }
    component->setEnabled(enabled);
    object.addComponent(std::move(component));
}

void TemplateReader::readChildren(SceneObject& object, const json& list, const std::string& pointer,
                                  int depth) const {
    if (!list.is_array()) {
        log::error(place(pointer) + ": expected an array of objects, found " + list.type_name());
        return;
    }
    // The root has depth 1 and each level adds one, so an object at depth 64 is still read but its
    // children are not. An empty list loses nothing and is not logged. Levels that come in with a
    // template copy are not counted.
    if (depth >= kMaxDepth && !list.empty()) {
        log::error(place(pointer) + ": objects nest deeper than " + std::to_string(kMaxDepth) +
                   " levels here; these children are left out");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto child = read(list[i], pointer + "/" + std::to_string(i), depth + 1)) object.addChild(std::move(child));
}

}  // namespace eng

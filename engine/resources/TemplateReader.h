#pragma once
// Builds detached object trees from the object format of template and scene files
// (engine/resources/TemplateFormat.md). Problems are logged as "<file>: <JSON pointer>: ...";
// a bad component or field is skipped, the rest of the tree loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class ComponentRegistry;
class SceneObject;

// Parses a JSON document (comments allowed). On a syntax error logs
// "<file>: line L, column C: ..." and returns nothing.
std::optional<nlohmann::json> parseJsonFile(const std::string& file, const std::string& text);

// "<file>: <pointer>", the root written as "/".
std::string jsonPlace(const std::string& file, const std::string& pointer);

class TemplateReader {
public:
    // The template a "template" key names, or null; it logs why at `place` itself.
    using Resolve = std::function<const SceneObject*(const std::string& path, const std::string& place)>;

    TemplateReader(std::string file, Resolve resolve, const ComponentRegistry& registry);

    // Objects nest at most this deep through "children"; deeper ones are left out (logged).
    static constexpr int kMaxDepth = 64;

    // The object described by `j`, found at `pointer` in the file ("" for the document root).
    // Null (logged) when `j` is not an object or its template reference cannot be resolved.
    std::unique_ptr<SceneObject> read(const nlohmann::json& j, const std::string& pointer) const {
        return read(j, pointer, 1);
    }

private:
    std::unique_ptr<SceneObject> read(const nlohmann::json& j, const std::string& pointer, int depth) const;
    void readFields(SceneObject& object, const nlohmann::json& j, const std::string& pointer) const;
    void readComponents(SceneObject& object, const nlohmann::json& list, const std::string& pointer) const;
    void readComponent(SceneObject& object, const nlohmann::json& entry, const std::string& pointer) const;
    void readChildren(SceneObject& object, const nlohmann::json& list, const std::string& pointer, int depth) const;
    std::string place(const std::string& pointer) const { return jsonPlace(file_, pointer); }

    std::string file_;
    Resolve resolve_;
    const ComponentRegistry& registry_;
};

}  // namespace eng

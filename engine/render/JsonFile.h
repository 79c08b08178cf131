#pragma once
// Reads a JSON asset file, reporting problems with the file and the place inside it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// The parsed file; absent, with an error naming the file (and line and column for a syntax
// error), when it cannot be read or parsed.
std::optional<nlohmann::json> readJsonFile(const std::string& file);

// "<file>: <what>" as an error line.
void logAssetError(const std::string& file, const std::string& what);

// Parses `file` and hands it to `build`; an exception thrown by `build` (a FieldError or a
// json type error) is logged as "<file>: <what>" and gives null.
template <class T>
std::shared_ptr<T> loadJsonAsset(const std::string& file,
                                 const std::function<std::shared_ptr<T>(const nlohmann::json&)>& build) {
    auto j = readJsonFile(file);
    if (!j) return nullptr;
    try {
        return build(*j);
    } catch (const std::exception& e) {
        logAssetError(file, e.what());
        return nullptr;
    }
}

}  // namespace eng

#pragma once
// Reads a JSON asset file, reporting problems with the file and the place inside it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Arrays and objects nest at most this deep in an asset file: far more than any asset needs,
// and little enough that every reader walking the document stays within its stack.
inline constexpr int kMaxJsonDepth = 256;

// Parses JSON text read from `file`. Absent, with an error "<file>: line L, column C: ..."
// logged, when the text is not JSON, holds a number no double can hold (1e400), or nests
// deeper than kMaxJsonDepth. Never throws.
std::optional<nlohmann::json> parseJsonText(const std::string& file, std::string_view text, bool allowComments = true);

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

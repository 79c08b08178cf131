#include "engine/render/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

void logAssetError(const std::string& file, const std::string& what) { log::error(file + ": " + what); }

std::optional<nlohmann::json> readJsonFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error(file + ": cannot open the file");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        // Line and column of the byte where parsing stopped.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        log::error(file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                   ": not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
}

}  // namespace eng

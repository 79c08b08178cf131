/*
 * Turns the text of an asset file into a JSON document, or into a logged error and no document.
 * readJsonFile reads the file under a size limit and passes its text to parseJsonText, which
 * checks the nesting depth before the parser builds anything. Each failure ends in an empty
 * optional and a log line that starts with the file name. Where the place is known, a byte offset
 * is turned into a line and column for that message.
 */
#include "engine/render/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"

namespace eng {

namespace {

using nlohmann::json;

std::string lineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket nested deeper than kMaxJsonDepth, outside strings and
// comments; npos when the text nests no deeper.
std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A backslash skips the byte after it, so an escaped quote does not end the string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos) return std::string_view::npos;  // the parser says why
            // This is the closing slash; the loop's own ++i then steps past it.
            i = end + 1;
        } else if (c == '[' || c == '{') {
            // 256 open brackets pass, and the 257th returns its offset.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            // Square and curly brackets share one counter; a mismatched pair is left for the
            // parser to report.
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's message without its "[json.exception.parse_error.101] parse error at line 3,
// column 14: " prefix (we give the place ourselves).
std::string parseErrorDetail(const json::parse_error& e) {
    std::string message = e.what();
    // The colon is searched for only after " at line ", because the detail itself may contain ": "
    // as well.
    auto at = message.find(" at line ");
    if (at != std::string::npos)
        if (auto colon = message.find(": ", at); colon != std::string::npos) return message.substr(colon + 2);
    if (auto bracket = message.find("] "); bracket != std::string::npos) return message.substr(bracket + 2);
    return message;
}

}  // namespace

void logAssetError(const std::string& file, const std::string& what) { log::error(file + ": " + what); }

std::optional<json> parseJsonText(const std::string& file, std::string_view text, bool allowComments) {
    // This has to come before the parse, so that a text nested too deeply never becomes a tree for
    // other code to walk.
    if (std::size_t at = tooDeepAt(text); at != std::string_view::npos) {
        log::error(file + ": " + lineAndColumn(text, at) + ": arrays and objects nest deeper than " +
                   std::to_string(kMaxJsonDepth) + " levels; the file is not read");
        return std::nullopt;
    }
    try {
        // The null is the unused parser callback, and true asks for exceptions, which the handlers
        // below depend on.
        return json::parse(text.begin(), text.end(), nullptr, true, allowComments);
    } catch (const json::parse_error& e) {
        // e.byte is one past the byte where parsing stopped.
        const std::size_t stop = e.byte > 0 ? std::size_t(e.byte) - 1 : 0;
        log::error(file + ": " + lineAndColumn(text, stop) + ": not valid JSON (" + parseErrorDetail(e) + ")");
    } catch (const json::out_of_range& e) {
        // "number overflow parsing '1e400'": find the number to say where it is.
        std::string message = e.what();
        std::string place;
        auto open = message.find('\''), close = message.rfind('\'');
        // This needs two separate quotes with at least one character between them. The place
        // reported is the first one in the text that holds the same characters.
        if (open != std::string::npos && close > open + 1) {
            const std::string number = message.substr(open + 1, close - open - 1);
            if (auto at = text.find(number); at != std::string_view::npos)
                place = lineAndColumn(text, at) + ": number " + number;
        }
        if (place.empty()) place = "a number";
        log::error(file + ": " + place + " is too large for any number the game reads; the file is not read");
    } catch (const std::exception& e) {
        log::error(file + ": not readable as JSON (" + e.what() + ")");
    }
    return std::nullopt;
}

std::optional<json> readJsonFile(const std::string& file) {
    std::string why;
    auto text = readAssetFile(file, kMaxJsonFileBytes, why);
    if (!text) {
        log::error(file + ": " + why);
        return std::nullopt;
    }
    // Comments are accepted here, since allowComments is left at its default of true.
    return parseJsonText(file, *text);
}

}  // namespace eng

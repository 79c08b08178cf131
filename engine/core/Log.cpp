/*
 * Hands each log line to every live capture, and prints it to stderr when there is no capture or
 * at least one wants echo. Captures add themselves to a shared list when built and leave it when
 * destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
// A function-local static is built on first use, so logging also works while other static objects
// are being initialised.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

namespace log {
void write(LogLevel level, std::string_view text) {
    bool echo = captures().empty();
    for (LogCapture* capture : captures()) {
        capture->lines_.push_back({level, std::string(text)});
        echo = echo || capture->echo_;
    }
    // A string_view need not end in a null, so the length is passed as the precision.
    if (echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
}
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
}  // namespace log

LogCapture::LogCapture(bool echo) : echo_(echo) { captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& list = captures();
    // Removes by pointer value, so captures may be destroyed in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice counts once.
int LogCapture::count(std::string_view fragment) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

}  // namespace eng

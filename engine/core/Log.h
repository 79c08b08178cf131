#pragma once
// The debug log. Lines are kept verbatim (colour tags and all) so that tests can read
// exactly what the game reported.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
}  // namespace log

// Collects every line written while it lives (nested captures all see the lines).
// Lines are not printed to stderr while a capture is active unless `echo` is set.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    std::vector<std::string> texts(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    bool echo_;
};

}  // namespace eng

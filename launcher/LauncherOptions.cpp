/*
 * Turns the command line into one Options struct or one error text. ParseOptions walks the
 * arguments once, left to right; small lambdas fetch the value after an option and pass it to a
 * range check, and the first error ends the walk. The ranges sit in one table of constants, so the
 * check and the wording of its error can't drift apart.
 */
#include "launcher/LauncherOptions.h"

#include <charconv>
#include <cstdlib>

namespace Launcher {

namespace {

// Both ends are allowed values. Each max has to fit an int, because ParseOptions narrows the
// checked number to one.
struct NumberRange {
    long long min, max;
    const char* what;  // "a stage": what the number is
};

constexpr NumberRange kStage{1, 99, "a stage"};
constexpr NumberRange kFrames{1, 10'000'000, "a frame count"};
constexpr NumberRange kMsaa{0, 16, "a sample count"};
constexpr NumberRange kSide{1, 16384, "a size"};

std::string RangeText(const NumberRange& r) {
    return "a whole number from " + std::to_string(r.min) + " to " + std::to_string(r.max);
}

}  // namespace

bool ParseWholeNumber(std::string_view text, long long min, long long max, long long& out) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for long long sets ec, and "5x" leaves end at the x, short of the text's
    // end.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    out = value;
    return true;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    std::string& error = parsed.error;
    for (int i = 1; i < argc && error.empty(); ++i) {
        const std::string_view arg = argv[i];
        // The value after an option; none at the end of the line or where the next option starts.
        auto value = [&](std::string_view needs) -> const char* {
            // Moving i here makes the loop skip the value. Only a leading "--" counts as the next
            // option: "--stage -5" takes -5 as the value, and the range check then refuses it.
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) return argv[++i];
            error = std::string(arg) + " needs " + std::string(needs);
            return nullptr;
        };
        auto number = [&](const NumberRange& range, int& into) {
            const char* text = value(RangeText(range));
            // value() has already set the error.
            if (!text) return;
            long long n = 0;
            if (ParseWholeNumber(text, range.min, range.max, n)) into = int(n);
            else error = std::string(arg) + " " + text + ": " + range.what + " is " + RangeText(range);
        };
        auto name = [&](std::string& into, const char* what) {
            if (const char* text = value(what)) into = text;
        };
        // A later option overrides an earlier one: "--scene A --game" ends with an empty scene.
        // --help doesn't stop the walk, so a bad option after it is still an error.
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--time-title") o.timeTitle = true;
        else if (arg == "--scene") name(o.scene, "a scene name");
        else if (arg == "--frames") number(kFrames, o.frames);
        else if (arg == "--screenshot") name(o.screenshot, "a file name");
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--game") o.scene.clear();
        else if (arg == "--stage") number(kStage, o.stage);
        else if (arg == "--debug-stage") o.debugStage = true;
        else if (arg == "--debug") o.debug = true;
        else if (arg == "--timing") o.timing = true;
        else if (arg == "--msaa") number(kMsaa, o.msaa);
        else if (arg == "--render-scale") {
            const char* text = value("a scale from 0.1 to 1");
            if (!text) continue;
            // strtod, as the web build's library has no from_chars for floating point.
            char* end = nullptr;
            const double scale = std::strtod(text, &end);
            // "0.5x" stops at the x and is refused; "nan" fails the comparisons.
            if (*text != '\0' && *end == '\0' && scale >= 0.1 && scale <= 1.0) o.renderScale = float(scale);
            else error = std::string(arg) + " " + text + ": a scale is a number from 0.1 to 1";
        }
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--record") name(o.record, "a file name");
        else if (arg == "--replay") name(o.replay, "a file name");
        else if (arg == "--size") {
            const std::string sides = "WxH, each " + RangeText(kSide);
            const char* text = value(sides);
            if (!text) continue;
            const std::string_view s = text;
            const std::size_t x = s.find('x');
            long long w = 0, h = 0;
            // "540x960" splits at index 3 into 540 and 960. With "540x960x2" the second part is
            // "960x2", which is refused.
            if (x != std::string_view::npos && ParseWholeNumber(s.substr(0, x), kSide.min, kSide.max, w) &&
                ParseWholeNumber(s.substr(x + 1), kSide.min, kSide.max, h)) {
                o.width = int(w);
                o.height = int(h);
            } else {
                error = std::string(arg) + " " + text + ": a size is " + sides;
            }
        } else {
            // A stray value ends here too, such as the 5 in "--headless 5".
            error = "unknown option " + std::string(arg) + " (petalway --help lists the options)";
        }
    }
    return parsed;
}

}  // namespace Launcher

#pragma once
// The launcher's command line, read in one place. Every value is checked against the range
// the option list gives; a value outside it, an unreadable one, a missing one or an unknown
// option is an error naming the option and what it takes (the launcher exits with code 2).
#include <string>
#include <string_view>

namespace Launcher {

// One line per option; the README's list follows it.
inline constexpr const char* HelpText =
    "usage: petalway [options]\n"
    "  --help                    this list\n"
    "  --scene NAME              open the scene NAME instead of the game\n"
    "  --game                    the game from the scene \"Boot\" (the default)\n"
    "  --stage N                 start at stage N (1 to 99) instead of the saved one\n"
    "  --debug-stage             play the debug stage\n"
    "  --debug                   show DEBUG MENU in the title's options; log every vibration\n"
    "  --frames N                run N frames (1 to 10000000) at 1/60 s (with a window: then close it)\n"
    "  --screenshot FILE         save the last frame as a PNG\n"
    "  --headless                no window at all\n"
    "  --size WxH                window and screen size in pixels, each 1 to 16384 (default 540x960)\n"
    "  --msaa N                  N samples per pixel, 0 to 16 (default 4; none where GL draws in software)\n"
    "  --render-scale S          draw the 3D scene at S (0.1 to 1) of each side, the HUD at full size\n"
    "                            (default: the screen's size up to 1.5 M pixels, about 1.5 M beyond)\n"
    "  --autoplay                the bot plays (headless: stage N, or stages 1 to 30)\n"
    "  --record FILE             write the run's touches to FILE\n"
    "  --replay FILE             feed the touches of FILE back instead of a player\n"
    "  --time-title              time the start: process start to the first drawn frame of the title\n"
    "  --timing                  time the course: its first drawn frame, the frames after it, peak memory\n";

struct Options {
    std::string scene;  // empty: the game
    int stage = 0;      // 0: the saved stage
    bool debugStage = false;
    bool debug = false;
    int frames = -1;  // -1: not given
    std::string screenshot;
    bool headless = false;
    bool timing = false;
    int width = 540, height = 960;
    int msaa = -1;  // -1: the window's default
    float renderScale = 0;  // 0: by the renderer's pixel budget
    bool help = false;
    bool timeTitle = false;
    bool autoplay = false;
    std::string record;
    std::string replay;
};

struct ParsedOptions {
    Options options;
    // "--stage 0: a stage is a whole number from 1 to 99"; empty when the line is sound.
    std::string error;
    bool ok() const { return error.empty(); }
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

// The one reader of whole numbers on the command line: all of `text` is a decimal number
// from `min` to `max` ("+5", "5.0", " 5" and "5x" are not).
bool ParseWholeNumber(std::string_view text, long long min, long long max, long long& out);

}  // namespace Launcher

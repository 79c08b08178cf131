// Petalway launcher: the game in a window from the scene "Boot", or headless, a single
// scene, the bot, a replay, or a timing of the start. `petalway --help` lists the options
// (HelpText below); an unknown option is an error.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "game/GameRegistration.h"
#include "launcher/AutoPlayOptions.h"
#include "game/stage/GmObjCreate.h"
#include "launcher/TitleTiming.h"

#ifdef PETAL_HAS_WINDOW
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/platform/sdl/SdlLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#endif

namespace {
// One line per option; the README's list follows it.
constexpr const char* HelpText =
    "usage: petalway [options]\n"
    "  --help                    this list\n"
    "  --scene NAME              open the scene NAME instead of the game\n"
    "  --game                    the game from the scene \"Boot\" (the default)\n"
    "  --stage N                 start at stage N (1 to 99) instead of the saved one\n"
    "  --debug-stage             play the debug stage\n"
    "  --frames N                run N frames at 1/60 s (with a window: then close it)\n"
    "  --screenshot FILE         save the last frame as a PNG\n"
    "  --headless                no window at all\n"
    "  --size WxH                window and screen size in pixels (default 540x960)\n"
    "  --msaa N                  N samples per pixel (default 4; none where GL draws in software)\n"
    "  --autoplay                the bot plays (headless: stage N, or stages 1 to 30)\n"
    "  --record FILE             write the run's touches to FILE\n"
    "  --replay FILE             feed the touches of FILE back instead of a player\n"
    "  --time-title              time the start: process start to the first drawn frame of the title\n"
    "  --timing                  time the course: its first drawn frame, the frames after it, peak memory\n";

struct Options {
    std::string scene;  // empty: the game
    int stage = 0;  // 0: the saved stage
    bool debugStage = false;
    int frames = -1;
    std::string screenshot;
    bool headless = false;
    bool timing = false;
    int width = 540, height = 960;
    int msaa = -1;  // -1: the window's default
    bool help = false;
    bool timeTitle = false;
    std::string unknown;  // the first option not understood
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--time-title") o.timeTitle = true;
        else if (arg == "--scene") o.scene = next();
        else if (arg == "--frames") o.frames = std::atoi(next().c_str());
        else if (arg == "--screenshot") o.screenshot = next();
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--game") o.scene.clear();
        else if (arg == "--stage") o.stage = std::clamp(std::atoi(next().c_str()), 1, 99);
        else if (arg == "--debug-stage") o.debugStage = true;
        else if (arg == "--timing") o.timing = true;
        else if (arg == "--msaa") o.msaa = std::clamp(std::atoi(next().c_str()), 0, 16);
        else if (arg == "--size") {
            std::string s = next();
            std::sscanf(s.c_str(), "%dx%d", &o.width, &o.height);
        } else if (o.unknown.empty()) {
            o.unknown = arg;
        }
    }
    return o;
}

#ifdef PETAL_HAS_WINDOW
// Seconds since this process started (the kernel's start time, in clock ticks).
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 is the start time; the command name (field 2) may hold spaces, so count from its ')'.
    std::size_t at = text.rfind(')');
    if (at == std::string::npos) return -1;
    std::string rest = text.substr(at + 2);
    unsigned long long start = 0;
    std::size_t field = 3;
    for (std::size_t pos = 0; pos < rest.size() && field <= 22; ++field) {
        std::size_t end = rest.find(' ', pos);
        if (field == 22) start = std::strtoull(rest.substr(pos, end - pos).c_str(), nullptr, 10);
        pos = end == std::string::npos ? rest.size() : end + 1;
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(start) / double(sysconf(_SC_CLK_TCK));
}

// The most this process has had resident, in MB.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

bool courseStands(eng::World& world) {
    auto* builder = world.findFirst<Game::GmObjCreate>();
    return builder && !builder->GetStageList().empty();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
#endif
}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    const Launcher::AutoPlayOptions bot = Launcher::TakeAutoPlayOptions(argc, argv);
    Options options = parse(argc, argv);
    if (options.help) {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (!options.unknown.empty()) {
        std::fprintf(stderr, "petalway: unknown option %s (petalway --help lists the options)\n", options.unknown.c_str());
        return 2;
    }
#ifdef PETAL_HAS_WINDOW
    const bool windowed = !options.headless;
#else
    const bool windowed = false;
#endif
    if (options.timeTitle && (!windowed || bot.active() || !options.scene.empty())) {
        std::fprintf(stderr, "petalway: --time-title times the game's start in the window; give it alone\n");
        return 2;
    }
    if (bot.active() && !windowed) return Launcher::RunHeadlessAutoPlay(bot, options.stage, options.width, options.height);
    eng::World world;
    world.screen().width = options.width;
    world.screen().height = options.height;
#ifdef PETAL_HAS_WINDOW
    if (!options.headless) eng::sdl::useDesktopServices(world.services());
#endif
    if (options.scene.empty()) {
        // The debug stage is the 31st sheet, played as stage 31 with the debug switch on.
        // Either option wins over the saved stage.
        AppCommon::DebugIsDebugStage = options.debugStage;
        if (options.debugStage)
            AppCommon::SetStartStageOverride(30);
        else if (options.stage > 0)
            AppCommon::SetStartStageOverride(options.stage - 1);
        if (!Qos::BootApp(world)) return 1;
    } else {
        Game::SetupWorld(world);
        if (!world.sceneLoader().loadNow(options.scene, eng::LoadMode::Single)) {
            eng::log::error("petalway: scene \"" + options.scene + "\" could not be opened");
            return 1;
        }
    }
#ifdef PETAL_HAS_WINDOW
    if (!options.headless) {
        eng::sdl::SdlWindow window;
        eng::sdl::WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.vsync = !options.timeTitle;  // the timing counts our work, not the display's refresh
        wo.hidden = true;  // until the first frame (the loading screen) is drawn: no black window
        if (options.msaa >= 0) {
            wo.samples = options.msaa;
            wo.multisampleInSoftware = true;
        }
        if (!window.open(wo)) return 1;
        eng::sdl::GlRenderer renderer;
        if (!renderer.init(window.isGles())) return 1;
        world.setRenderBackend(&renderer);
        eng::sdl::LoopOptions lo;
        lo.maxFrames = options.frames;
        lo.fixedStep = options.frames >= 0;
        lo.screenshotPath = options.screenshot;
        lo.showAfterFirstFrame = true;
        Launcher::TitleTiming timing(processStart);
        if (options.timeTitle) {
            lo.maxFrames = Launcher::TitleTiming::MaxFrames;
            lo.fixedStep = true;
            lo.beforeFrame = timing.Hook();
        }
        Launcher::WindowAutoPlay windowBot;
        if (bot.active()) {
            if (!windowBot.Init(bot, options.stage, options.width, options.height)) return 2;
            lo.beforeFrame = windowBot.Hook();
            lo.fixedStep = true;  // frame by frame as recorded
        }
        // --timing: every frame is finished on the GPU before the next one starts.
        using Clock = std::chrono::steady_clock;
        Clock::time_point frameStart;
        int courseFrame = -1;
        std::vector<double> after;  // ms of each frame after the first course frame
        if (options.timing) {
            lo.beforeFrame = [&, botHook = lo.beforeFrame](eng::World& w, int frame) {
                if (botHook) botHook(w, frame);
                frameStart = Clock::now();
            };
            lo.afterFrame = [&](eng::World& w, int frame) {
                renderer.finish();
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
                if (courseFrame >= 0) {
                    after.push_back(ms);
                } else if (courseStands(w)) {
                    courseFrame = frame;
                    std::printf("timing: first course frame (frame %d) took %.1f ms, done %.3f s after process start\n",
                                frame, ms, secondsSinceProcessStart());
                }
            };
        }
        const int frames = eng::sdl::runLoop(world, window, lo);
        windowBot.Finish(frames);
        world.setRenderBackend(nullptr);
        if (options.timing) {
            if (courseFrame < 0) std::printf("timing: no frame drew a course\n");
            if (!after.empty()) {
                std::vector<double> early(after.begin(), after.begin() + std::min<std::size_t>(after.size(), 30));
                std::printf("timing: the %zu frames after it: median %.1f ms, slowest %.1f ms; the first 30: median %.1f ms, "
                            "slowest %.1f ms\n",
                            after.size(), median(after), *std::max_element(after.begin(), after.end()), median(early),
                            *std::max_element(early.begin(), early.end()));
            }
            std::printf("timing: peak memory %.0f MB\n", peakResidentMb());
        }
        if (options.timeTitle) return timing.Report() ? 0 : 1;
        return 0;
    }
#endif
    world.stepFrames(options.frames < 0 ? 180 : options.frames);
    std::printf("Petalway: ran %lld frames headless\n", static_cast<long long>(world.time().frameCount));
    return 0;
}

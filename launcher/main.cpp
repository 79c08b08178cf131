// Petalway launcher: the game in a window from the scene "Boot", or headless, a single
// scene, the bot, a replay, or a timing of the start. `petalway --help` lists the options
// (HelpText in LauncherOptions.h); an unknown option or a bad value is an error (exit 2), and
// a run in which the game could not be played ends with exit code 1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessDevice.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/platform/Services.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "game/GameRegistration.h"
#include "game/flow/StageCannotFinish.h"
#include "launcher/AutoPlayOptions.h"
#include "launcher/LauncherOptions.h"
#include "game/stage/GmObjCreate.h"
#include "launcher/TitleTiming.h"

#ifdef PETAL_HAS_WINDOW
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/platform/sdl/SdlLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#endif

namespace {

// A run in which the game could not be played ends with an error: 1, and the reason.
int CannotFinishExit() {
    if (!Game::StageCannotFinish::IsReported()) return 0;
    std::fprintf(stderr, "petalway: the stage cannot be finished: %s\n",
                 Game::StageCannotFinish::Reason().c_str());
    return 1;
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
    // The kernel gives the VmHWM line in kB, so 204800 there comes out as 200 MB. The result is -1
    // when the line cannot be found.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// The builder may not exist yet, and its list of floor sections stays empty until a course is
// built, so both are tested.
bool courseStands(eng::World& world) {
    auto* builder = world.findFirst<Game::GmObjCreate>();
    return builder && !builder->GetStageList().empty();
}

// Takes a copy because sorting would destroy the caller's frame order. An even count gives the
// upper of the two middle values: {1, 2, 3, 4} gives 3. An empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
#endif
}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    const Launcher::ParsedOptions parsed = Launcher::ParseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "petalway: %s\n", parsed.error.c_str());
        return 2;
    }
    const Launcher::Options& options = parsed.options;
    if (options.help) {
        std::fputs(Launcher::HelpText, stdout);
        return 0;
    }
    const Launcher::AutoPlayOptions bot = Launcher::BotOptions(options);
#ifdef PETAL_HAS_WINDOW
    const bool windowed = !options.headless;
#else
    const bool windowed = false;
#endif
    if (options.timeTitle && (!windowed || bot.active() || !options.scene.empty())) {
        std::fprintf(stderr, "petalway: --time-title times the game's start in the window; give it alone\n");
        return 2;
    }
    AppCommon::DebugIsMenuEntryOn = options.debug;
    if (!options.screenshot.empty()) {
        // Only the file is made; its folder must be there already.
        const std::filesystem::path folder = std::filesystem::path(options.screenshot).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "petalway: --screenshot %s: the folder %s does not exist\n", options.screenshot.c_str(),
                         folder.c_str());
            return 2;
        }
    }
    if (bot.active() && !windowed) return Launcher::RunHeadlessAutoPlay(bot, options.stage, options.width, options.height);
    eng::World world;
    world.screen().width = options.width;
    world.screen().height = options.height;
#ifdef PETAL_HAS_WINDOW
    if (!options.headless) {
        eng::sdl::useDesktopServices(world.services());
        // The bot and a replay play with a save of their own in a temporary folder: the
        // player's progress is neither read nor advanced by them.
        if (bot.autoplay || !bot.replay.empty()) world.services().files = std::make_unique<eng::HeadlessFileSystem>();
    }
#endif
    if (auto* vibration = eng::headless<eng::HeadlessVibration>(world.services().vibration)) vibration->setLogEach(options.debug);
    if (options.scene.empty()) {
        AppCommon::SetStartFromOptions(options.debugStage, options.stage);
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
        renderer.setSceneScale(eng::SceneScale{options.renderScale});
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
            lo.keepRunning = [&windowBot] { return windowBot.KeepRunning(); };
            lo.fixedStep = true;  // frame by frame as recorded
            lo.paceFixedStep = options.frames < 0;  // at the game's own speed, unless scripted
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
        const int botExit = windowBot.Finish(frames);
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
        if (botExit != 0) return botExit;
        return CannotFinishExit();
    }
#endif
    world.stepFrames(options.frames < 0 ? 180 : options.frames);
    std::printf("Petalway: ran %lld frames headless\n", static_cast<long long>(world.time().frameCount));
    return CannotFinishExit();
}

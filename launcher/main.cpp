// Petalway launcher.
//   petalway                         the game in a window, from the scene "Boot" (the save
//                                    file lives in the desktop's preference folder)
//   petalway --scene Demo            open a scene by name instead of the game
//   petalway --frames N --screenshot out.png   run N frames at 1/60 s and save the last one
//   petalway --headless --frames N   no window at all
//   petalway --size WxH              window and screen size (default 540x960)
//   petalway --stage N               start the game at stage N instead of the saved one (1
//                                    to 99; after 30 the stages 11 to 30 come round again)
//   petalway --debug-stage           play the debug stage
//   petalway --autoplay / --record FILE / --replay FILE   the bot, see AutoPlayOptions.h
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "game/GameRegistration.h"
#include "launcher/AutoPlayOptions.h"

#ifdef PETAL_HAS_WINDOW
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/platform/sdl/SdlLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#endif

namespace {
struct Options {
    std::string scene;  // empty: the game
    int stage = 0;  // 0: the saved stage
    bool debugStage = false;
    int frames = -1;
    std::string screenshot;
    bool headless = false;
    int width = 540, height = 960;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--scene") o.scene = next();
        else if (arg == "--frames") o.frames = std::atoi(next().c_str());
        else if (arg == "--screenshot") o.screenshot = next();
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--game") o.scene.clear();
        else if (arg == "--stage") o.stage = std::clamp(std::atoi(next().c_str()), 1, 99);
        else if (arg == "--debug-stage") o.debugStage = true;
        else if (arg == "--size") {
            std::string s = next();
            std::sscanf(s.c_str(), "%dx%d", &o.width, &o.height);
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
        }
    }
    return o;
}
}  // namespace

int main(int argc, char** argv) {
    const Launcher::AutoPlayOptions bot = Launcher::TakeAutoPlayOptions(argc, argv);
    Options options = parse(argc, argv);
#ifdef PETAL_HAS_WINDOW
    const bool windowed = !options.headless;
#else
    const bool windowed = false;
#endif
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
        if (!window.open(wo)) return 1;
        eng::sdl::GlRenderer renderer;
        if (!renderer.init(window.isGles())) return 1;
        world.setRenderBackend(&renderer);
        eng::sdl::LoopOptions lo;
        lo.maxFrames = options.frames;
        lo.fixedStep = options.frames >= 0;
        lo.screenshotPath = options.screenshot;
        Launcher::WindowAutoPlay windowBot;
        if (bot.active()) {
            if (!windowBot.Init(bot, options.stage, options.width, options.height)) return 2;
            lo.beforeFrame = windowBot.Hook();
            lo.fixedStep = true;  // frame by frame as recorded
        }
        const int frames = eng::sdl::runLoop(world, window, lo);
        windowBot.Finish(frames);
        world.setRenderBackend(nullptr);
        return 0;
    }
#endif
    world.stepFrames(options.frames < 0 ? 180 : options.frames);
    std::printf("Petalway: ran %lld frames headless\n", static_cast<long long>(world.time().frameCount));
    return 0;
}

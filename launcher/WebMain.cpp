// Petalway in the page: the game from the scene "Boot" on the page's canvas, or what the
// page address asks for. The page (tools/web/webshell.js) turns its address into the
// launcher's options: ?stage=4 is --stage 4, ?autoplay=1 is --autoplay, ?debug-stage=1 is
// --debug-stage, with the same meanings. The bot plays the game from "Boot" with the page's
// saves, as in the desktop's window; with ?headless=1 it plays stage N as the headless bot
// does (the headless services, no saves) and prints the same result line, drawn all the same.
// ?debug=1 is --debug. ?render-scale=0.5 draws the 3D scene at half of each side, as --render-scale does.
// Page-only option:
//   --steps N    world frames per animation frame for the bot (only the last one is drawn)
// The page learns the game's state after every drawn frame (Module.petalFrame).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <emscripten.h>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "app/LuTransitionSys.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebInput.h"
#include "engine/platform/web/WebLoop.h"
#include "engine/platform/web/WebServices.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/GameRegistration.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GamePlayerCtrl.h"
#include "launcher/AutoPlayOptions.h"

namespace {

struct Options {
    std::string scene;  // empty: the game
    int stage = 0;      // 0: the saved stage
    bool debugStage = false;
    bool debug = false;  // DEBUG MENU in the title's options
    int msaa = 4;
    float renderScale = 0;  // 0: by the renderer's pixel budget
    int steps = 1;
    bool headless = false;
    Launcher::AutoPlayOptions bot;  // the page has no files: --record and --replay are left alone
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--scene") o.scene = next();
        else if (arg == "--game") o.scene.clear();
        else if (arg == "--stage") {
            o.stage = std::clamp(std::atoi(next().c_str()), 1, 99);
            o.bot.stageGiven = true;
        }
        else if (arg == "--autoplay") o.bot.autoplay = true;
        else if (arg == "--render-scale") o.renderScale = std::clamp(float(std::atof(next().c_str())), 0.f, 1.f);
        else if (arg == "--debug-stage") o.debugStage = true;
        else if (arg == "--debug") o.debug = true;
        else if (arg == "--msaa") o.msaa = std::clamp(std::atoi(next().c_str()), 0, 16);
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--steps") o.steps = std::clamp(std::atoi(next().c_str()), 1, 64);
        else eng::log::warning("petalway: the page option " + arg + " is not one of the game's; it is left alone");
    }
    return o;
}

// What the page and its tests read after each drawn frame.
void tellPage(eng::World& world, int frame) {
    Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
    bool titleWait = false, playing = false;
    double runnerX = 0;
    if (op) {
        const eng::SceneObject* canvas = op->GetAppCanvasTransform();
        const eng::Canvas* hud = canvas ? canvas->getComponent<eng::Canvas>() : nullptr;
        titleWait = op->m_IsTitleSceneActive && !op->m_IsGame && !op->m_IsEndWait && LuTransitionSys::IsTransitionEnd() &&
                    hud && !hud->enabled();
        playing = op->m_IsGame;
        Game::GmObjOpe* objOpe = op->m_ObjOperator.get();
        if (Game::GamePlayerCtrl* runner = objOpe ? objOpe->GetPlayerCtrl() : nullptr)
            runnerX = runner->owner()->position().x;
    }
    EM_ASM({ if (Module.petalFrame) Module.petalFrame({frame: $0, titleWait: !!$1, playing: !!$2, runnerX: $3, stage: $4, width: $5, height: $6}); },
           frame, titleWait, playing, runnerX, AppCommon::m_StageNo + 1, world.screen().width, world.screen().height);
}

void fail(const char* what) {
    EM_ASM({ if (Module.petalFail) Module.petalFail(UTF8ToString($0)); }, what);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const Launcher::AutoPlayOptions& bot = options.bot;
    AppCommon::DebugIsMenuEntryOn = options.debug;

    // Everything lives as long as the page: the browser runs the loop after main returns.
    static eng::World world;
    static eng::web::WebCanvas canvas;
    static eng::sdl::GlRenderer renderer;
    static Launcher::WindowAutoPlay windowBot;

    if (!canvas.open("#canvas", options.msaa)) {
        fail("webgl");
        return 1;
    }
    eng::web::LoopOptions loop;
    if (bot.active() && options.headless) {
        // The headless bot's run, on its screen (the page scales it to the canvas).
        const int stage = options.stage > 0 ? options.stage : 1;
        canvas.fixSize(540, 960);
        world.screen().width = 540;
        world.screen().height = 960;
        AppCommon::m_StageNo = stage - 1;
        AppCommon::SetStartStageOverride(stage - 1);
        AppCommon::DebugIsDebugStage = false;
        if (!windowBot.Init(bot, stage, 540, 960)) {
            fail("options");
            return 2;
        }
        // The real start, as the native headless bot boots, so both print the same lines.
        if (!Qos::BootApp(world)) {
            fail("data");
            return 1;
        }
    } else {
        eng::web::useWebServices(world.services());
        if (bot.active()) {
            // The bot plays on its own screen size, whatever the page's.
            canvas.fixSize(540, 960);
            if (!windowBot.Init(bot, options.stage, 540, 960)) {
                fail("options");
                return 2;
            }
        }
        const eng::web::CanvasSize size = canvas.size();
        world.screen().width = size.width;
        world.screen().height = size.height;
        if (options.scene.empty()) {
            AppCommon::SetStartFromOptions(options.debugStage, options.stage);
            if (!Qos::BootApp(world)) {
                fail("data");
                return 1;
            }
        } else {
            Game::SetupWorld(world);
            if (!world.sceneLoader().loadNow(options.scene, eng::LoadMode::Single)) {
                eng::log::error("petalway: scene \"" + options.scene + "\" could not be opened");
                fail("scene");
                return 1;
            }
        }
        if (!bot.active()) eng::web::listenForInput(canvas.selector(), world.input(), [] { return canvas.size(); });
    }
    if (bot.active()) {
        loop.fixedStep = true;  // frame by frame, as the bot plays headless
        loop.stepsPerFrame = options.steps;
        loop.beforeFrame = windowBot.Hook();
    }
    if (!renderer.init(true)) {
        fail("webgl");
        return 1;
    }
    renderer.setSceneScale(eng::SceneScale{options.renderScale});
    world.setRenderBackend(&renderer);
    loop.afterFrame = tellPage;
    eng::web::startLoop(world, canvas, std::move(loop));
    return 0;
}

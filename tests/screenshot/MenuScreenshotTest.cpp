// The menus in a window: the title scene's own set (in a build without the main game, so it
// never hands over and stays on show), the title overlay with its option panel open, and the
// debug settings screen with its stage picker open. The frames are kept in the build folder
// as MenuTitleScreenshot.png, OptionPanelScreenshot.png and DebugSettingsScreenshot.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "app/QoSys.h"
#include "app/SaveDataManager.h"
#include "engine/render/Texture.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/GameRegistration.h"
#include "game/data/GD_Audio.h"
#include "game/data/GD_StageList.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

void resetApp() {
    Game::GD_StageList::Release();
    Game::GD_Audio::Release();
    AppCommon::ResetStaticState();
    Qos::QoSys::ResetStaticState();
    SaveDataManager::SaveLoad::Release();
}

std::filesystem::path assetsDir() {
    const char* env = std::getenv("PETAL_ASSETS");
    return env && *env ? env : eng::builtAssetsDir();
}

// The game's assets without the scene "MainGame": links to everything else, in a temporary
// folder that goes with this object.
struct AssetsWithoutMainGame {
    AssetsWithoutMainGame() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("petalway-menushot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Scenes");
        for (const auto& entry : fs::directory_iterator(assetsDir()))
            if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(assetsDir() / "Scenes"))
            if (entry.path().filename() != "MainGame.json") fs::create_symlink(entry.path(), dir / "Scenes" / entry.path().filename());
    }
    ~AssetsWithoutMainGame() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

// Clicks the button `name` below the root "AppCanvas" of the scene `scene`, or of the shared
// UI's app canvas when `scene` is empty.
void clickButton(eng::World& world, std::string_view scene, std::string_view name) {
    eng::SceneObject* canvas = Qos::QoSys::GetAppCanvas();
    if (!scene.empty()) {
        eng::Scene* s = world.findScene(scene);
        canvas = s ? s->findRoot("AppCanvas") : nullptr;
    }
    eng::SceneObject* go = canvas ? AppCommon::GetChildSceneObject(canvas, name) : nullptr;
    ASSERT_TRUE(go && go->getComponent<eng::Button>()) << "no button " << name;
    go->getComponent<eng::Button>()->click();
}

class MenuScreenshot : public ::testing::Test {
protected:
    void TearDown() override { resetApp(); }
    static eng::Color at(const eng::Texture& shot, int x, int y) { return shot.pixel(x, y); }
    static int count(const eng::Texture& shot, int x0, int y0, int x1, int y1,
                     const std::function<bool(const eng::Color&)>& test) {
        return screenshot::countPixels(shot, x0, y0, x1, y1, test);
    }
};

bool rose(const eng::Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b > 0.35f && c.b < 0.7f; }
bool white(const eng::Color& c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; }

using MenuTitleScreenshotTest = MenuScreenshot;

TEST_F(MenuTitleScreenshotTest, TheTitleSetShowsTheCoupleAmongFlowersUnderTheName) {
    resetApp();
    AssetsWithoutMainGame assets;
    eng::WorldOptions options;
    options.assetsDir = assets.dir.string();
    eng::World world(options);
    auto shot = screenshot::run(world, "MenuTitle", 200, [&] { ASSERT_TRUE(Qos::BootApp(world)); });
    ASSERT_TRUE(shot);
    EXPECT_GT(count(*shot, 50, 780, 490, 900, rose), 1500) << "the game's name on its plate";
    EXPECT_GT(count(*shot, 150, 95, 390, 135, white), 300) << "TAP TO START on its pill";
    const eng::Color sky = at(*shot, 270, 600);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "the sky above the lawn";
    EXPECT_GT(count(*shot, 0, 250, 270, 560, [](const eng::Color& c) { return c.b > 0.8f && c.r < 0.5f; }), 2000)
        << "the runner's blue shirt on the left";
    EXPECT_GT(count(*shot, 270, 200, 540, 560, [](const eng::Color& c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.8f && c.b > 0.7f; }),
              2000)
        << "the girl's pink dress on the right";
    EXPECT_GT(count(*shot, 0, 0, 540, 200, [](const eng::Color& c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }), 20000)
        << "the lawn in front";
}

using OptionPanelScreenshotTest = MenuScreenshot;

TEST_F(OptionPanelScreenshotTest, ThePanelOpensOverTheDimmedTitleWithEverySwitchOn) {
    resetApp();
    eng::World world;
    constexpr int OpenAt = 300;
    auto shot = screenshot::run(world, "OptionPanel", OpenAt + 5, [&] { ASSERT_TRUE(Qos::BootApp(world)); },
                                [](eng::World& w, int frame) {
                                    if (frame == OpenAt) clickButton(w, "MenuTitle_OverRay", "Button_Option");
                                });
    ASSERT_TRUE(shot);
    // The panel: white, 440x580 pixels about the middle; the three switches show green "ON".
    EXPECT_GT(count(*shot, 60, 200, 480, 760, white), 60000) << "the white panel";
    EXPECT_GT(count(*shot, 370, 500, 470, 700, [](const eng::Color& c) { return c.g > 0.6f && c.r < 0.5f && c.b < 0.55f; }),
              3000)
        << "the ON marks of music, effects and vibration";
    const eng::Color dim = at(*shot, 270, 920);
    EXPECT_LT(dim.r + dim.g + dim.b, 1.6f) << "the sky dimmed behind the panel";
}

using DebugSettingsScreenshotTest = MenuScreenshot;

TEST_F(DebugSettingsScreenshotTest, TheStagePickerShowsEveryStageButton) {
    resetApp();
    eng::World world;
    auto shot = screenshot::run(world, "DebugSettings", 80,
                                [&] {
                                    Game::SetupWorld(world);
                                    ASSERT_TRUE(world.sceneLoader().loadNow("TestSetting", eng::LoadMode::Single));
                                },
                                [](eng::World& w, int frame) {
                                    if (frame == 60) clickButton(w, "", "Button_DebugStageSelect");
                                });
    ASSERT_TRUE(shot);
    // 31 rose stage buttons in six columns on the white picker.
    EXPECT_GT(count(*shot, 40, 160, 500, 760, rose), 15000) << "the stage buttons";
    EXPECT_GT(count(*shot, 40, 160, 500, 760, white), 20000) << "the picker's white panel and labels";
}

}  // namespace

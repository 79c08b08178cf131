/*
 * Boots the app headless to its title wait and checks the title and its overlay: the handover to
 * the preloaded game, the option panel, the credits and links, and the way into the debug menu.
 * Each test builds its own BootedApp and boots it before looking up the overlay canvas, which is
 * null until that scene is there. Input comes either as touches at screen positions, which also
 * test what lies under the finger, or as clicks on buttons found by name. Results are read from
 * object visibility, the AppCommon settings, the save file, the headless devices and the log.
 */
#include "menu/MenuTitle.h"

#include <fstream>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/HeadlessBrowser.h"
#include "app/SaveFileFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessDevice.h"
#include "tests/menu/MenuTestWorld.h"

namespace {

// Screen positions of the overlay's controls at 540x960 (the canvas is 1080x1920, halved).
constexpr eng::Vec2 OptionButton{445, 915};
// In pixels from the bottom left, so a larger y is higher up: this point is (540, 1350) on the
// canvas.
constexpr eng::Vec2 MusicSwitch{270, 675};
constexpr eng::Vec2 VibrationSwitch{270, 525};
constexpr eng::Vec2 OutsideThePanel{270, 120};
constexpr eng::Vec2 PanelCross{455, 735};  // the option panel's close button, top right
// Used to start the game, and only with the option panel closed.
constexpr eng::Vec2 Middle{270, 480};

// The record in the save file, or an empty object.
nlohmann::json readSave(const std::string& file) {
    // Binary mode keeps the bytes as written. A file that can't be opened yields an empty string
    // here, not an error.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<std::string> text = Qos::SaveFileFormat::Decode(bytes);
    // With exceptions turned off, broken text parses to a discarded value, which is no object and
    // so becomes an empty one below. Callers can then use value() on the result, which would throw
    // on anything but an object.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
    return j.is_object() ? j : nlohmann::json::object();
}

TEST(MenuTitleTest, HandsOverToThePreloadedGameOnceAndHidesTheTitleSet) {
    menutest::BootedApp app;
    ASSERT_TRUE(app.bootToTitleWait());
    MenuTitle* title = app.world.findFirst<MenuTitle>(true);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->m_IsMainGameTestTransition);
    ASSERT_TRUE(title->m_Root && title->m_TitleLight && title->m_AppCanvas);
    EXPECT_FALSE(title->m_Root->activeSelf()) << "the 3D set is hidden under the game";
    EXPECT_FALSE(title->m_AppCanvas->activeSelf());
    // The main game shows the title set again when a game ends; the preloaded root is still
    // there, and still the title does not hand over a second time.
    title->Initialize();
    // Thirty frames give a second handover time to happen. It would hide the set again as the
    // first one did, so finding the root and light still active shows that there was none.
    app.world.stepFrames(30);
    EXPECT_TRUE(title->m_Root->activeSelf());
    EXPECT_TRUE(title->m_TitleLight->activeSelf());
}

TEST(MenuTitleTest, OverlayOptionPanelWorksByTouchAndSavesEachSwitchAtOnce) {
    menutest::BootedApp app;
    ASSERT_TRUE(app.bootToTitleWait());
    auto* vibration = dynamic_cast<eng::HeadlessVibration*>(app.world.services().vibration.get());
    ASSERT_NE(vibration, nullptr);
    // Done before the switch is tapped, because the check further down reads the vibrations this
    // device has recorded.
    vibration->setHasVibrator(true);
    eng::SceneObject* canvas = app.overlayCanvas();

    app.tapAt(OptionButton);
    EXPECT_TRUE(app.inTitleWait()) << "a tap on the option button is the button's, not the start";
    EXPECT_TRUE(app.shown(canvas, "Option"));
    EXPECT_TRUE(app.shown(canvas, "Button_OptionBack"));
    const char* vibrationOff = "Option/OptionPanel/Button_VibrationOn/Image_VibrationOff";
    EXPECT_FALSE(app.shown(canvas, vibrationOff)) << "vibration is on in a fresh game";

    app.tapAt(VibrationSwitch);
    EXPECT_FALSE(AppCommon::IsEnableVibration());
    EXPECT_TRUE(app.shown(canvas, vibrationOff));
    // The fallback is the opposite of the expected value, so a missing file or key fails the check
    // instead of passing as "off".
    EXPECT_EQ(readSave(app.saveFile()).value("m_IsEnableVibration", true), false) << "saved at once";
    EXPECT_TRUE(vibration->vibrations().empty());

    app.tapAt(VibrationSwitch);
    EXPECT_TRUE(AppCommon::IsEnableVibration());
    EXPECT_FALSE(app.shown(canvas, vibrationOff));
    // The list covers the whole run, so it also shows that switching off added nothing and
    // switching on added exactly one entry.
    EXPECT_EQ(vibration->vibrations(), std::vector<std::int64_t>{400}) << "switching on gives one large vibration";

    app.tapAt(MusicSwitch);
    EXPECT_FALSE(AppCommon::IsEnableMusic());
    EXPECT_TRUE(app.shown(canvas, "Option/OptionPanel/Button_Music/Image_MusicOff"));
    EXPECT_EQ(readSave(app.saveFile()).value("m_IsEnableMusic", true), false);

    app.tapAt(OutsideThePanel);
    EXPECT_FALSE(app.shown(canvas, "Option")) << "the dimmed back closes the panel";
    EXPECT_TRUE(app.inTitleWait());

    app.tapAt(OptionButton);
    ASSERT_TRUE(app.shown(canvas, "Option"));
    app.tapAt(PanelCross);
    EXPECT_FALSE(app.shown(canvas, "Option")) << "the panel's cross closes it";
    EXPECT_FALSE(app.shown(canvas, "Button_OptionBack"));
    EXPECT_TRUE(app.inTitleWait()) << "a tap on the cross is the button's, not the start";

    app.tapAt(Middle);
    // Reads the flag itself, since inTitleWait() also turns false for other reasons, such as a
    // transition still running.
    EXPECT_FALSE(Game::MainGameTestStaticInfo::GetOperator()->m_IsTitleSceneActive) << "a tap elsewhere starts";
}

// Works by button name, so it doesn't depend on where the controls lie on the screen.
TEST(MenuTitleTest, CreditsAndDocumentLinks) {
    menutest::BootedApp app;
    ASSERT_TRUE(app.bootToTitleWait());
    eng::SceneObject* canvas = app.overlayCanvas();
    app.click(canvas, "Button_Option");
    app.click(canvas, "Button_Credit");
    EXPECT_TRUE(app.shown(canvas, "Daialog_Credit"));
    EXPECT_FALSE(app.shown(canvas, "Option"));
    // The first pass begins with the credits still open from the check above, the second from the
    // bare screen the first one left.
    for (const char* close : {"Button_OptionBack", "Button_CreditClose"}) {
        SCOPED_TRACE(close);
        app.click(canvas, "Button_Option");
        app.click(canvas, "Button_Credit");
        ASSERT_TRUE(app.shown(canvas, "Daialog_Credit"));
        app.click(canvas, close);
        // The option panel is in the list because closing the credits must not lead back to it,
        // though it was opened on the way in.
        for (const char* path : {"Daialog_Credit", "Option", "Button_OptionBack", "ConnectionError", "DebugStageSelect"})
            EXPECT_FALSE(app.shown(canvas, path)) << path << ": back returns to the bare screen";
    }

    app.click(canvas, "Button_Option");
    app.click(canvas, "Button_TermsOfUse");
    app.click(canvas, "Button_PrivacyPolicy");
    auto* browser = dynamic_cast<eng::HeadlessBrowser*>(app.world.services().browser.get());
    ASSERT_NE(browser, nullptr);
    // Compares the complete list, so each link must open once, in the order clicked.
    EXPECT_EQ(browser->opened(), (std::vector<std::string>{std::string(menu::TermsOfUseUrl), std::string(menu::PrivacyPolicyUrl)}));
    EXPECT_TRUE(app.inTitleWait());
}

TEST(MenuTitleTest, DebugMenuEntryShowsOnlyInADebugRun) {
    for (const bool debug : {false, true}) {
        menutest::BootedApp app;
        // Set between construction and boot, and in both passes, so the value is in place before
        // any scene loads and nothing carries over from the pass before.
        AppCommon::DebugIsMenuEntryOn = debug;  // the launcher's --debug
        ASSERT_TRUE(app.bootToTitleWait());
        eng::SceneObject* canvas = app.overlayCanvas();
        app.click(canvas, "Button_Option");
        // shown() is also false for a closed panel or a wrong path. Seeing a neighbouring button
        // first means that a false for the debug entry comes from the entry itself.
        ASSERT_TRUE(app.shown(canvas, "Option/OptionPanel/Button_PrivacyPolicy")) << "the panel is open";
        EXPECT_EQ(app.shown(canvas, "Option/OptionPanel/Button_Debug"), debug) << "debug run: " << debug;
        // The title underneath has the same panel, for when it shows again.
        MenuTitle* title = app.world.findFirst<MenuTitle>(true);
        ASSERT_TRUE(title && title->m_AppCanvas);
        eng::SceneObject* entry = AppCommon::GetChildSceneObject(title->m_AppCanvas.get(), "Button_Debug");
        ASSERT_NE(entry, nullptr);
        // The title's canvas is hidden under the game by now, so only the entry's own switch can
        // be checked, not whether it is visible.
        EXPECT_EQ(entry->activeSelf(), debug) << "debug run: " << debug;
    }
}

TEST(MenuTitleTest, DebugButtonLeavesForTheDebugMenuBehindTheCover) {
    menutest::BootedApp app;
    AppCommon::DebugIsMenuEntryOn = true;
    ASSERT_TRUE(app.bootToTitleWait());
    eng::SceneObject* canvas = app.overlayCanvas();
    app.click(canvas, "Button_Option");
    // Starts before the click, so that the message about the transition is caught.
    eng::LogCapture log;
    app.click(canvas, "Button_Debug");
    ASSERT_TRUE(app.reach([&app] { return app.world.findScene("DbgMainMenu") != nullptr; }, 600));
    EXPECT_EQ(app.world.findScene("MainGame"), nullptr) << "the background game was unloaded";
    EXPECT_TRUE(log.contains("DbgMainMenuへ遷移"));
    // Waited for separately, because finding the scene doesn't yet mean that its start message has
    // been logged.
    ASSERT_TRUE(app.reach([&log] { return log.contains("デバッグメニュー Start"); }, 300));
}

}  // namespace

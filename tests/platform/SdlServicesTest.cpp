/*
 * Checks the desktop services first one by one (files, browser) and then as a set installed into a
 * world by useDesktopServices. The fixture redirects the data folder and the audio driver through
 * the environment before a test body builds a service. The world tests look at the concrete type
 * behind each service, and one plays a clip through a scene component to show that the installed
 * set works from there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioChannel.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/platform/Services.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlDeviceServices.h"
#include "engine/platform/sdl/SdlFileSystem.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/scene/World.h"

namespace {

namespace fs = std::filesystem;

// Points the preference folder into a temporary one, so no test writes into the home folder.
class SdlServicesTest : public ::testing::Test {
protected:
    // Lives as long as the test, so the folder outlasts the services built in the test body.
    eng::HeadlessFileSystem home;
    void SetUp() override {
        // SDL derives the preference path from this variable on Linux, so it must be set before
        // the path is asked for.
        setenv("XDG_DATA_HOME", home.folder().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(SdlServicesTest, DataFolderIsTheGamesPreferenceFolder) {
    eng::sdl::SdlFileSystem files;
    fs::path data = files.persistentDataPath();
    // Path comparison is strict about a trailing separator, so this also pins that the returned
    // path has none, which the "/Database" appended below relies on.
    EXPECT_EQ(data, home.folder() / "Petalway" / "Petalway");
    EXPECT_TRUE(fs::is_directory(data));

    std::string save = files.persistentDataPath() + "/Database/SaveData.json";
    ASSERT_TRUE(files.createDirectory(files.persistentDataPath() + "/Database"));
    ASSERT_TRUE(files.writeFile(save, "{\"m_StageLevel\":2}"));
    // A separate instance, so the text has to come from disk and not from anything the first one
    // holds.
    eng::sdl::SdlFileSystem again;  // the next run finds it
    EXPECT_EQ(again.readFile(save, 1024), "{\"m_StageLevel\":2}");
}

TEST_F(SdlServicesTest, BrowserRefusesWhatTheAddressCheckRefuses) {
    eng::sdl::SdlBrowser browser;
    eng::LogCapture log;
    // One bad case each: a local file, a space inside an https address, and a script; each must
    // log one warning, hence three below.
    for (const char* address : {"file:///etc/passwd", "https://example.com/ x", "javascript:alert(1)"})
        EXPECT_FALSE(browser.openUrl(address)) << address;
    EXPECT_TRUE(browser.opened().empty());
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 3u);
}

TEST_F(SdlServicesTest, DesktopServicesReplaceFilesBrowserPlatformAndAudio) {
    eng::World world;
    eng::sdl::useDesktopServices(world.services(), {});
    eng::Services& s = world.services();
    EXPECT_NE(dynamic_cast<eng::sdl::SdlFileSystem*>(s.files.get()), nullptr);
    EXPECT_NE(dynamic_cast<eng::sdl::SdlBrowser*>(s.browser.get()), nullptr);
    EXPECT_NE(dynamic_cast<eng::sdl::SdlAudioDevice*>(s.audio.get()), nullptr);
    EXPECT_EQ(s.platform->kind(), eng::PlatformKind::Desktop);
    EXPECT_NE(eng::headless<eng::HeadlessAnalytics>(s.analytics), nullptr) << "recorded as headless";

    auto* speaker = world.createObject("Music")->addComponent<eng::AudioChannel>();
    // One second of silence (8000 frames at 8000 Hz); looping keeps the check from depending on
    // how fast the test runs.
    speaker->setLoop(true);
    auto clip = std::make_shared<eng::AudioClip>();
    clip->sampleRate = 8000;
    clip->channels = 1;
    clip->frameCount = 8000;
    clip->samples.assign(8000, 0);
    speaker->setClip(clip);
    speaker->play();
    EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(SdlServicesTest, WithoutAudioTheSilentDeviceStays) {
    eng::World world;
    // Only audio is named, so the other options keep their defaults; the test above shows that
    // audio is on by default.
    eng::sdl::useDesktopServices(world.services(), {.audio = false});
    EXPECT_EQ(dynamic_cast<eng::sdl::SdlAudioDevice*>(world.services().audio.get()), nullptr);
}

}  // namespace

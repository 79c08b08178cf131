/*
 * Checks that only regular files within a byte limit are read as assets: first through
 * readRegularFile itself, then through the text reader of the resources, and last through the
 * loaders of sounds, textures, scenes and templates. Each test puts FIFOs or devices into a
 * temporary folder where an asset could stand. The direct call hands back its reason in a string,
 * while the other paths are judged by an empty result and the captured log. The folder is declared
 * before the world that reads from it, so it outlives that world.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/AssetFile.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/ResourceTestSupport.h"

TEST(AssetFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    test::TempAssets assets;
    // The text is exactly 12 bytes long, which tests both sides of the limit below: 12 is still
    // read, 11 is refused.
    assets.write("Notes.txt", "twelve bytes");
    const std::string fifo = assets.dir() + "/Pipe.txt";
    // Mode 0600 lets the owner read and write, so missing permission cannot be what stops the
    // read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        std::string file;
        std::size_t limit;
        std::string expected;  // the bytes, or the start of why not
    };
    const Case cases[] = {
        {assets.dir() + "/Notes.txt", 12, "twelve bytes"},
        {assets.dir() + "/Notes.txt", 11, "12 bytes, more than the 11 bytes such a file may have; refused"},
        // A FIFO has no writer: opening it must neither block nor read forever.
        {fifo, 1u << 20, "a FIFO, not a regular file; refused"},
        {assets.dir(), 1u << 20, "a folder, not a regular file; refused"},
        {"/dev/zero", 1u << 20, "a character device, not a regular file; refused"},
        {assets.dir() + "/Gone.txt", 1u << 20, "cannot open the file (No such file or directory)"},
    };
    for (const auto& c : cases) {
        std::string why;
        auto bytes = eng::readRegularFile(c.file, c.limit, why);
        // An empty result selects the reason instead of the bytes, so one comparison covers both
        // outcomes.
        EXPECT_EQ(bytes ? *bytes : why, c.expected) << c.file;
    }
}

TEST(AssetFileTest, ResourcesRefuseAFifoStandingInForAnAsset) {
    test::TempAssets assets;
    assets.write("_GameData/Real.csv", "a,b\n");
    std::filesystem::create_directories(assets.dir() + "/_GameData");
    ASSERT_EQ(::mkfifo((assets.dir() + "/_GameData/Pipe.csv").c_str(), 0600), 0);
    eng::World world(assets.world());
    eng::LogCapture log;
    EXPECT_EQ(world.resources().readText(assets.dir() + "/_GameData/Pipe.csv"), std::nullopt);
    EXPECT_TRUE(log.contains("Pipe.csv\": a FIFO, not a regular file; refused"));
    // A real file read after the refusal shows that the FIFO alone was turned down, not the folder
    // or the way the path is given.
    EXPECT_EQ(world.resources().readText(assets.dir() + "/_GameData/Real.csv"), "a,b\n");
}

// A FIFO or a device where a sound, a texture, a scene or a template should be is there: it
// is reported as not a regular file, never as "not found", and nothing blocks on it.
TEST(AssetFileTest, AFifoOrADeviceWhereAnAssetShouldBeIsSaidToBeNoRegularFile) {
    test::TempAssets assets;
    for (const char* dir : {"Audio", "Textures", "Scenes", "Prefab"}) std::filesystem::create_directories(assets.dir() + "/" + dir);
    ASSERT_EQ(::mkfifo((assets.dir() + "/Audio/Jump.wav").c_str(), 0600), 0);
    // A link stands in for the device because making a device node needs special rights. The file
    // type must be taken from the link's target, as the expected message speaks of a character
    // device.
    std::filesystem::create_symlink("/dev/zero", assets.dir() + "/Textures/Floor.png");
    ASSERT_EQ(::mkfifo((assets.dir() + "/Scenes/Title.json").c_str(), 0600), 0);
    // Reading /dev/null ends at once with no bytes, so without a check of the file type it would
    // pass for an empty file.
    std::filesystem::create_symlink("/dev/null", assets.dir() + "/Prefab/Goal.json");
    eng::World world(assets.world());
    struct Case {
        const char* what;
        std::function<bool()> load;  // true: something was loaded
        std::string logged;
    };
    const Case cases[] = {
        {"sound", [&] { return world.resources().load<eng::AudioClip>("Audio/Jump") != nullptr; },
         assets.dir() + "/Audio/Jump.wav\": a FIFO, not a regular file; refused"},
        {"texture", [&] { return world.resources().load<eng::Texture>("Textures/Floor") != nullptr; },
         assets.dir() + "/Textures/Floor.png: a character device, not a regular file; refused"},
        {"scene", [&] { return world.sceneLoader().loadNow("Title", eng::LoadMode::Single) != nullptr; },
         assets.dir() + "/Scenes/Title.json\": a FIFO, not a regular file; refused"},
        {"template", [&] { return world.resources().loadTemplate("Prefab/Goal") != nullptr; },
         assets.dir() + "/Prefab/Goal.json\": a character device, not a regular file; refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps one loader's messages from satisfying or spoiling
        // the checks of the next. It must exist before load() runs, which is why the cases hold
        // functions and not results.
        eng::LogCapture log;
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(log.contains("not found"));
    }
}

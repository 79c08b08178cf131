/*
 * Exercises how a world's resources turn a path without an extension into a file or a typed asset.
 * A lookup refuses paths that leave the assets folder and otherwise tries the extensions in order;
 * a typed load passes the file to the loader registered for that type and remembers the outcome,
 * failures included, until the cache is cleared. Asynchronous loads deliver the same asset at the
 * end of a later frame. The log is captured throughout, since what is reported, and how often, is
 * part of the behaviour under test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ResourceTestSupport.h"

using eng::Resources;
using eng::TextAsset;

namespace {

// The part of `file` below the assets folder, or nothing.
std::optional<std::string> relative(const std::optional<std::string>& file, const std::string& dir) {
    if (!file) return std::nullopt;
    // rfind with position 0 matches only at the start, so this is a prefix test. It records a
    // failure without stopping, and the function still returns.
    EXPECT_EQ(file->rfind(dir + "/", 0), 0u) << *file;
    // The extra 1 skips the slash: with dir "/x/fixtures", the file
    // "/x/fixtures/_GameData/Both.csv" gives "_GameData/Both.csv".
    return file->substr(dir.size() + 1);
}

// An asset type of these tests' own, so a loader can be registered for it beside the one for
// TextAsset.
struct Shout {
    std::string text;
};

}  // namespace

// GoogleTest builds a new fixture for each test, so each starts with its own world and log
// capture. `resources` refers into `world` and must stay declared after it.
class ResourcesTest : public ::testing::Test {
protected:
    eng::World world{test::fixtureWorld()};
    Resources& resources = world.resources();
    eng::LogCapture log;
};

TEST_F(ResourcesTest, FindFileTakesTheFirstExtensionThatExists) {
    struct Case {
        const char* path;
        std::vector<std::string> extensions;
        std::optional<std::string> expected;
    };
    // Both exists as .csv and as .txt, so the order of the list alone decides which is returned.
    // An empty list finds nothing, even for a file that exists.
    const Case cases[] = {
        {"_GameData/Both", {".csv", ".txt"}, "_GameData/Both.csv"},
        {"_GameData/Both", {".txt", ".csv"}, "_GameData/Both.txt"},
        {"_GameData/Notes", {".csv", ".txt"}, "_GameData/Notes.txt"},
        {"Prefab/Flower/SetFlower_001", {".json"}, "Prefab/Flower/SetFlower_001.json"},
        {"_GameData/Missing", {".csv", ".txt"}, std::nullopt},
        {"_GameData", {""}, std::nullopt},  // a folder is not a file
        {"_GameData/Notes", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relative(resources.findFile(c.path, c.extensions), test::fixturesDir()), c.expected) << c.path;
    EXPECT_TRUE(log.lines().empty());  // not finding a file is an answer, not an error
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    // Each of these names a file that exists, or would on some system, outside the folder.
    struct Case {
        const char* path;
        const char* extension;
    };
    // The check covers more than a leading "..": it also catches one further inside, one completed
    // by the extension, backslashes, absolute paths, drive letters and the empty path.
    const Case cases[] = {
        {"../ResourcesTest", ".cpp"},
        {"Prefab/../../ResourcesTest", ".cpp"},
        {"..", "/ResourcesTest.cpp"},
        {"/etc/hostname", ""},
        {"Prefab\\..\\..\\ResourcesTest", ".cpp"},
        {"C:/Windows/win", ".ini"},
        {"", ".json"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of exactly one error belongs to this path alone.
        log.clear();
        EXPECT_EQ(resources.findFile(c.path, {c.extension}), std::nullopt) << c.path;
        EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 1u) << c.path;
        EXPECT_TRUE(log.contains("refused path \"" + std::string(c.path) + "\"")) << c.path;
    }
    // Through the typed loader too: this would find fixtures/_GameData/Notes.txt.
    EXPECT_EQ(resources.load<TextAsset>("../fixtures/_GameData/Notes"), nullptr);
    EXPECT_EQ(resources.loadTemplate("../fixtures/Prefab/Base"), nullptr);
}

TEST_F(ResourcesTest, ReadTextGivesTheBytesOrLogsTheFile) {
    // readText takes the full path with its extension, as findFile returns it, not the short form
    // that load takes.
    EXPECT_EQ(resources.readText(test::fixturesDir() + "/_GameData/Notes.txt"), "plain notes\n");
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(resources.readText(test::fixturesDir() + "/_GameData/Gone.txt"), std::nullopt);
    EXPECT_TRUE(log.contains("_GameData/Gone.txt"));
}

TEST_F(ResourcesTest, TextAssetsLoadFromSheetsAndNotes) {
    auto sheet = resources.load<TextAsset>("_GameData/StageList");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->text, "No,Lane1,Lane2\n1,花,\n");  // the byte order mark is dropped
    EXPECT_EQ(relative(sheet->file, test::fixturesDir()), "_GameData/StageList.csv");

    // With both files present the text comes from the .csv, so TextAsset tries .csv before .txt.
    auto both = resources.load<TextAsset>("_GameData/Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->text, "from csv\n");

    auto json = resources.load<TextAsset>("Prefab/Base");  // .json counts as text too
    ASSERT_NE(json, nullptr);
    EXPECT_NE(json->text.find("\"Base\""), std::string::npos);
}

TEST_F(ResourcesTest, LoadsAreCachedAndAMissingFileIsReportedOnce) {
    auto first = resources.load<TextAsset>("_GameData/Notes");
    // Compares the pointers, not the texts: the second load returns the very same object.
    EXPECT_EQ(resources.load<TextAsset>("_GameData/Notes"), first);

    // Ten failing loads over five frames must leave just two log lines, one for each path. Code
    // that asks again in each frame would otherwise flood the log.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(resources.load<TextAsset>("_GameData/Missing"), nullptr);
        EXPECT_EQ(resources.load<TextAsset>("../escape"), nullptr);
        world.step();
    }
    EXPECT_EQ(log.count("\"_GameData/Missing\" not found"), 1);
    EXPECT_EQ(log.count("refused path \"../escape\""), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ResourcesTest, CacheHoldsUntilClearedEvenWhenFilesChange) {
    // Declared before the world, so the folder outlives the world that reads from it.
    test::TempAssets assets;
    eng::World own(assets.world());
    Resources& r = own.resources();
    assets.write("Data/Sheet.csv", "one");

    auto before = r.load<TextAsset>("Data/Sheet");
    ASSERT_NE(before, nullptr);
    // Asked for before the file exists, to put the absence into the cache; the later checks rely
    // on this.
    EXPECT_EQ(r.load<TextAsset>("Data/Late"), nullptr);

    assets.write("Data/Sheet.csv", "two");
    assets.write("Data/Late.csv", "late");
    EXPECT_EQ(r.load<TextAsset>("Data/Sheet")->text, "one");
    EXPECT_EQ(r.load<TextAsset>("Data/Late"), nullptr);  // the absence is cached as well

    r.clearCache();
    EXPECT_EQ(r.load<TextAsset>("Data/Sheet")->text, "two");
    ASSERT_NE(r.load<TextAsset>("Data/Late"), nullptr);
    // `before` shares ownership of the asset, so clearing the cache drops the cache's reference
    // but leaves this object alive and unchanged.
    EXPECT_EQ(before->text, "one");  // an asset already handed out stays as it was
}

TEST_F(ResourcesTest, LoadersAreChosenByTypeAndCachedPerType) {
    int calls = 0;
    // The loader receives the resolved file, extension included, and reads it through the
    // Resources passed in. `calls` is captured by reference to count how often it runs.
    resources.registerLoader<Shout>({".txt"}, [&](const std::string& file, Resources& r) {
        ++calls;
        auto out = std::make_shared<Shout>();
        out->text = r.readText(file).value_or("");
        // Passing a negative char to toupper is undefined, hence the cast to unsigned char first.
        for (char& ch : out->text) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return out;
    });
    auto shout = resources.load<Shout>("_GameData/Notes");
    ASSERT_NE(shout, nullptr);
    EXPECT_EQ(shout->text, "PLAIN NOTES\n");
    // The same path as another type is a separate asset, and the file is not read again.
    auto text = resources.load<TextAsset>("_GameData/Notes");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "plain notes\n");
    EXPECT_EQ(resources.load<Shout>("_GameData/Notes"), shout);
    // Two Shout loads and one TextAsset load ran this loader once: the cache key includes the type
    // as well as the path.
    EXPECT_EQ(calls, 1);
    // Shout only reads .txt files.
    EXPECT_EQ(resources.load<Shout>("_GameData/StageList"), nullptr);
    EXPECT_TRUE(log.contains("(looked for .txt)"));
}

TEST_F(ResourcesTest, FailingLoadersAndUnknownTypesLeaveTheAssetAbsent) {
    // The cache and the loaders go by type, so three separate types keep these cases apart
    // although they share one path.
    struct Refused {};
    struct Throws {};
    struct NoLoader {};
    int refusedCalls = 0;
    resources.registerLoader<Refused>({".txt"}, [&](const std::string&, Resources&) {
        ++refusedCalls;
        // A null result counts as a failed load and is cached like a missing file, so the second
        // request does not call the loader again.
        return std::shared_ptr<Refused>();
    });
    resources.registerLoader<Throws>({".txt"}, [](const std::string&, Resources&) -> std::shared_ptr<Throws> {
        // The exception does not reach the caller: load returns null and the log shows the file
        // followed by this text.
        throw std::runtime_error("column 3 is not a number");
    });

    EXPECT_EQ(resources.load<Refused>("_GameData/Notes"), nullptr);
    EXPECT_EQ(resources.load<Refused>("_GameData/Notes"), nullptr);
    EXPECT_EQ(refusedCalls, 1);

    EXPECT_EQ(resources.load<Throws>("_GameData/Notes"), nullptr);
    EXPECT_TRUE(log.contains("_GameData/Notes.txt: column 3 is not a number"));

    EXPECT_EQ(resources.load<NoLoader>("_GameData/Notes"), nullptr);
    EXPECT_TRUE(log.contains("\"_GameData/Notes\": no loader for assets of type"));
}

TEST_F(ResourcesTest, AsyncLoadCompletesAtTheEndOfTheNextFrame) {
    std::shared_ptr<eng::ResourceRequest<TextAsset>> request;
    std::vector<std::string> seen;
    // The request is made before the second condition runs, so frame 1's update already records it
    // as pending. The hook refers to locals of this test, so the world must not be stepped once
    // they are gone.
    world.createObject("Asker")->addComponent<test::FrameHook>([&](std::int64_t frame, const std::string& phase) {
        if (frame == 1 && phase == "update") request = resources.loadAsync<TextAsset>("_GameData/Notes");
        if (request) seen.push_back(phase + "@" + std::to_string(frame) + (request->isDone ? " done" : ""));
    });
    world.step();
    world.step();
    // No entry says "done", though the request is done after the second step: completion comes
    // after frame 2's late update, too late for behaviours to see it in that frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"update@1", "late@1", "update@2", "late@2"}));
    ASSERT_TRUE(request->isDone);
    ASSERT_NE(request->asset, nullptr);
    EXPECT_EQ(request->asset->text, "plain notes\n");
    // Both ways of loading share the cache and give the same object.
    EXPECT_EQ(request->asset, resources.load<TextAsset>("_GameData/Notes"));
}

TEST_F(ResourcesTest, AsyncLoadOutsideAFrameAndOfAMissingAsset) {
    // Between frames there is no current frame to finish, so a request made here completes with
    // the very next step.
    world.stepFrames(3);
    auto found = resources.loadAsync<TextAsset>("_GameData/Both");
    auto missing = resources.loadAsync<TextAsset>("_GameData/Missing");
    EXPECT_FALSE(found->isDone);
    EXPECT_FALSE(missing->isDone);
    world.step();
    EXPECT_TRUE(found->isDone);
    EXPECT_NE(found->asset, nullptr);
    EXPECT_TRUE(missing->isDone);
    // isDone alone does not mean success: a missing asset also completes, with a null pointer.
    EXPECT_EQ(missing->asset, nullptr);
    EXPECT_TRUE(log.contains("\"_GameData/Missing\" not found"));
}

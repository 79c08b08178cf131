/*
 * Exercises the headless file system against real folders on disk. The fixture gives each test its
 * own instance, and paths are built below its data folder. The central promise is that a write
 * either replaces the whole file or leaves the old content untouched, which the fault tests check
 * by making a write fail in different ways. The remaining tests cover who owns the folder, when it
 * is removed, and that worlds do not share one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    // Built anew for each test, so files written by one test are not seen by the next.
    eng::HeadlessFileSystem files;
    std::string path(const std::string& name) const { return files.persistentDataPath() + "/" + name; }
};

TEST_F(FileSystemTest, WritesReadsListsAndDeletesInsideItsFolder) {
    ASSERT_TRUE(files.createDirectory(path("Database/Old")));
    EXPECT_TRUE(files.isDirectory(path("Database")));
    // The explicit length keeps the zero byte inside the content; reading it back proves that
    // files are handled as bytes and not as C strings.
    ASSERT_TRUE(files.writeFile(path("Database/SaveData.json"), std::string("a\0b", 3)));
    ASSERT_TRUE(files.writeFile(path("Database/Extra.txt"), "x"));

    EXPECT_EQ(files.readFile(path("Database/SaveData.json")), std::string("a\0b", 3));
    // Bare names come back in sorted order, with folders and files mixed.
    EXPECT_EQ(files.list(path("Database")), (std::vector<std::string>{"Extra.txt", "Old", "SaveData.json"}));

    // A shorter second write replaces the whole file and leaves no temporary behind.
    ASSERT_TRUE(files.writeFile(path("Database/SaveData.json"), "{}"));
    EXPECT_EQ(files.readFile(path("Database/SaveData.json")), "{}");
    EXPECT_FALSE(files.exists(path("Database/SaveData.json.tmp")));

    EXPECT_TRUE(files.deleteFile(path("Database/Extra.txt")));
    EXPECT_FALSE(files.exists(path("Database/Extra.txt")));
    // Deleting a file that is already gone reports false, so the result tells whether something
    // was removed.
    EXPECT_FALSE(files.deleteFile(path("Database/Extra.txt")));

    eng::LogCapture log;
    EXPECT_FALSE(files.deleteFile(path("Database/Old")));  // folders are not deleted as files
    EXPECT_TRUE(files.isDirectory(path("Database/Old")));
    // A missing file gives an empty optional, which a caller can tell apart from an empty file,
    // and the log names the path.
    EXPECT_FALSE(files.readFile(path("Database/Missing.json")).has_value());
    EXPECT_TRUE(log.contains("Database/Missing.json"));
    EXPECT_TRUE(files.list(path("Nowhere")).empty());
}

TEST_F(FileSystemTest, RelativePathsStayInsideTheRunsFolder) {
    ASSERT_TRUE(files.createDirectory("Assets/ScreenShots"));
    EXPECT_TRUE(fs::is_directory(files.folder() / "Assets/ScreenShots"));
    EXPECT_TRUE(files.exists("Assets/ScreenShots"));
    // The process's working directory must stay untouched; a relative path is resolved against the
    // instance's folder instead.
    EXPECT_FALSE(fs::exists(fs::current_path() / "Assets/ScreenShots"));
}

TEST_F(FileSystemTest, CreateDirectoryOverAFileFails) {
    ASSERT_TRUE(files.writeFile(path("Database"), "not a folder"));
    eng::LogCapture log;
    EXPECT_FALSE(files.createDirectory(path("Database")));
    EXPECT_TRUE(log.contains("Database"));
}

// Each way a write can fail must leave the previous file exactly as it was.
struct WriteFault {
    // Also used as the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(const fs::path& target)> arrange;  // makes the next write fail
    std::function<void()> undo;
    std::string content;  // what the failing write tries to put there
};
// Test names show the case, not its bytes.
void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's folder with a WriteFault parameter, so each fault starts with a fresh
// folder.
class FileSystemFaultTest : public FileSystemTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FileSystemFaultTest, FailedWriteKeepsTheOldContent) {
    const WriteFault& fault = GetParam();
    const std::string target = path("SaveData.json");
    const std::string old = "{\"m_StageLevel\":7}";
    // The old content must be on disk before the fault is arranged, or this write would fail as
    // well.
    ASSERT_TRUE(files.writeFile(target, old));

    fault.arrange(fs::path(target));
    bool written;
    {
        eng::LogCapture log;
        written = files.writeFile(target, fault.content);
        // Undone right after the write and before the checks, because a fault may change the whole
        // process and would disturb the reading below. A fault with nothing to restore leaves undo
        // empty.
        if (fault.undo) fault.undo();
        EXPECT_TRUE(log.contains(target)) << "the failure names the file";
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(files.readFile(target), old);
    // Asks for a regular file and not for mere existence: in the blocked-path case a folder of
    // that name was put there by the fault and is still present.
    EXPECT_FALSE(fs::is_regular_file(target + ".tmp")) << "no half-written temporary is left";
}

// Carries the original limit from arrange to undo, two lambdas that capture nothing. It holds a
// useful value only once arrange has run.
struct rlimit savedLimit;

INSTANTIATE_TEST_SUITE_P(
    Faults, FileSystemFaultTest,
    ::testing::Values(
        WriteFault{"TemporaryPathBlockedByAFolder",
                   [](const fs::path& target) { fs::create_directory(fs::path(target.string() + ".tmp")); },
                   nullptr, "{\"m_StageLevel\":8}"},
        // The disk fills up part way: the process may not write files beyond a size.
        WriteFault{"DiskFullMidWrite",
                   [](const fs::path&) {
                       // By default this signal ends the process when a file grows past the limit.
                       // Ignored, the write call returns an error instead, which is the failure
                       // wanted here.
                       std::signal(SIGXFSZ, SIG_IGN);
                       getrlimit(RLIMIT_FSIZE, &savedLimit);
                       struct rlimit small = savedLimit;
                       // 64 bytes is well below the 4096 being written, so the write breaks off
                       // part way. Only the soft limit is lowered; the hard limit stays, so undo
                       // can raise the soft one again without special rights.
                       small.rlim_cur = 64;
                       setrlimit(RLIMIT_FSIZE, &small);
                   },
                   [] {
                       setrlimit(RLIMIT_FSIZE, &savedLimit);
                       std::signal(SIGXFSZ, SIG_DFL);
                   },
                   std::string(4096, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileSystemFolderTest, WriteIntoAMissingFolderFailsWithoutCreatingIt) {
    eng::HeadlessFileSystem files;
    std::string target = files.persistentDataPath() + "/Database/SaveData.json";
    eng::LogCapture log;
    // Writing does not create parent folders; a caller has to call createDirectory first.
    EXPECT_FALSE(files.writeFile(target, "{}"));
    EXPECT_TRUE(log.contains(target));
    EXPECT_FALSE(files.exists(files.persistentDataPath() + "/Database"));
}

TEST(FileSystemFolderTest, TemporaryFolderGoesWithItsOwnerAndAGivenFolderStays) {
    fs::path temporary;
    {
        // The block ends this instance's life, and its folder must go with it even though it holds
        // nested folders and a file.
        eng::HeadlessFileSystem files;
        temporary = files.folder();
        ASSERT_TRUE(files.createDirectory("a/b"));
        ASSERT_TRUE(files.writeFile("a/b/c.txt", "c"));
        EXPECT_TRUE(files.ownsFolder());
    }
    EXPECT_FALSE(fs::exists(temporary));

    eng::HeadlessFileSystem host;  // only to get a folder that is cleaned up afterwards
    fs::path given = host.folder() / "given";
    fs::create_directory(given);
    {
        // A folder passed in belongs to the caller: relative writes land in it, and it outlives
        // the instance with its files.
        eng::HeadlessFileSystem files(given);
        EXPECT_EQ(files.persistentDataPath(), given.string());
        ASSERT_TRUE(files.writeFile("kept.txt", "k"));
        EXPECT_FALSE(files.ownsFolder());
    }
    EXPECT_TRUE(fs::is_regular_file(given / "kept.txt"));
}

TEST(FileSystemFolderTest, EachWorldHasItsOwnDataFolder) {
    // Both worlds are alive together, so the folders must differ at the same moment and not merely
    // over time.
    eng::World a, b;
    std::string pa = a.services().files->persistentDataPath();
    std::string pb = b.services().files->persistentDataPath();
    EXPECT_NE(pa, pb);
    EXPECT_TRUE(fs::is_directory(pa));
    EXPECT_TRUE(fs::is_directory(pb));
}

}  // namespace

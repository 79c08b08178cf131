#include <gtest/gtest.h>

#include <ostream>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/platform/Services.h"
#include "engine/resources/AssetFile.h"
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
    ASSERT_TRUE(files.writeFile(path("Database/SaveData.json"), std::string("a\0b", 3)));
    ASSERT_TRUE(files.writeFile(path("Database/Extra.txt"), "x"));

    EXPECT_EQ(files.readFile(path("Database/SaveData.json"), 1024), std::string("a\0b", 3));
    EXPECT_EQ(files.list(path("Database")), (std::vector<std::string>{"Extra.txt", "Old", "SaveData.json"}));

    // A shorter second write replaces the whole file and leaves no temporary behind.
    ASSERT_TRUE(files.writeFile(path("Database/SaveData.json"), "{}"));
    EXPECT_EQ(files.readFile(path("Database/SaveData.json"), 1024), "{}");
    EXPECT_EQ(files.list(path("Database")), (std::vector<std::string>{"Extra.txt", "Old", "SaveData.json"}));

    EXPECT_TRUE(files.deleteFile(path("Database/Extra.txt")));
    EXPECT_FALSE(files.exists(path("Database/Extra.txt")));
    EXPECT_FALSE(files.deleteFile(path("Database/Extra.txt")));

    eng::LogCapture log;
    EXPECT_FALSE(files.deleteFile(path("Database/Old")));  // folders are not deleted as files
    EXPECT_TRUE(files.isDirectory(path("Database/Old")));
    EXPECT_FALSE(files.readFile(path("Database/Missing.json"), 1024).has_value());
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
    ASSERT_TRUE(files.writeFile(target, old));

    fault.arrange(fs::path(target));
    bool written;
    {
        eng::LogCapture log;
        written = files.writeFile(target, fault.content);
        if (fault.undo) fault.undo();
        EXPECT_TRUE(log.contains(target)) << "the failure names the file";
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(files.readFile(target, 1024), old);
    EXPECT_EQ(files.list(files.persistentDataPath()), std::vector<std::string>{"SaveData.json"})
        << "no half-written temporary is left";
}

// Carries the original limit from arrange to undo, two lambdas that capture nothing. It holds a
// useful value only once arrange has run.
struct rlimit savedLimit;

INSTANTIATE_TEST_SUITE_P(
    Faults, FileSystemFaultTest,
    ::testing::Values(
        // No temporary file can be made (each writer's name is its own, so none can be
        // blocked by a folder in the way: the process is out of file handles instead).
        WriteFault{"TemporaryFileCannotBeMade",
                   [](const fs::path&) {
                       getrlimit(RLIMIT_NOFILE, &savedLimit);
                       struct rlimit none = savedLimit;
                       none.rlim_cur = 0;
                       setrlimit(RLIMIT_NOFILE, &none);
                   },
                   [] { setrlimit(RLIMIT_NOFILE, &savedLimit); }, "{\"m_StageLevel\":8}"},
        // The disk fills up part way: the process may not write files beyond a size.
        WriteFault{"DiskFullMidWrite",
                   [](const fs::path&) {
                       std::signal(SIGXFSZ, SIG_IGN);
                       getrlimit(RLIMIT_FSIZE, &savedLimit);
                       struct rlimit small = savedLimit;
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

TEST(FileSystemFolderTest, AFailedFirstWriteDoesNotClaimAnOldFileIsKept) {
    eng::HeadlessFileSystem files;
    const std::string target = files.persistentDataPath() + "/SaveData.json";
    struct rlimit saved {};
    getrlimit(RLIMIT_NOFILE, &saved);
    struct rlimit none = saved;
    none.rlim_cur = 0;
    eng::LogCapture log;
    setrlimit(RLIMIT_NOFILE, &none);
    const bool written = files.writeFile(target, "{}");
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.contains(target + ": Too many open files (there was no file before, and there is none now)"));
    EXPECT_FALSE(log.contains("old file is kept"));
}

// What stands at the save path when it is not a small regular file: each is refused at once,
// unread, with what it is.
TEST(FileSystemReadTest, ReadsOnlyRegularFilesWithinTheCallersLimit) {
    eng::HeadlessFileSystem files;
    const std::string dir = files.persistentDataPath();
    ASSERT_EQ(::mkfifo((dir + "/Fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir + "/Zero.json");
    fs::create_directory(dir + "/Folder.json");
    {
        std::FILE* f = std::fopen((dir + "/Sparse.json").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        fs::resize_file(dir + "/Sparse.json", 3ull << 30);  // 3 GB of holes, nothing on the disk
    }
    ASSERT_TRUE(files.writeFile(dir + "/Small.json", "0123456789"));
    struct Case {
        const char* name;
        std::size_t limit;
        const char* logged;  // empty: read
    };
    const Case cases[] = {
        {"Fifo.json", 1024, "Fifo.json: a FIFO, not a regular file; refused"},
        {"Zero.json", 1024, "Zero.json: a character device, not a regular file; refused"},
        {"Folder.json", 1024, "Folder.json: a folder, not a regular file; refused"},
        {"Sparse.json", 1024, "Sparse.json: 3072.0 MB, more than the 1024 bytes such a file may have; refused"},
        {"Small.json", 9, "Small.json: 10 bytes, more than the 9 bytes such a file may have; refused"},
        {"Small.json", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        std::optional<std::string> bytes = files.readFile(dir + "/" + c.name, c.limit);
        if (*c.logged) {
            EXPECT_FALSE(bytes.has_value());
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            EXPECT_EQ(bytes, "0123456789");
        }
    }
}

// The process id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(FileSystemWriteTest, WritersNeverPublishEachOthersTemporariesAndStaleOnesGo) {
    eng::HeadlessFileSystem files;
    const std::string dir = files.persistentDataPath();
    const std::string target = dir + "/SaveData.json";
    auto put = [](const std::string& file, const std::string& bytes) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // Another game, still running, is half way through its own save.
    const std::string live = target + "." + std::to_string(::getppid()) + "-1.tmp";
    put(live, "{\"m_Ver");
    // Left by games killed during a save: one whose process is gone, one of the old shared
    // name untouched for an hour, and one of the old name just written (perhaps by a running
    // older game): that one stays.
    const std::string dead = target + "." + std::to_string(endedProcess()) + "-3.tmp";
    put(dead, "{\"m_Stage");
    put(target + ".tmp", "{");
    const auto hourAgo = fs::last_write_time(target + ".tmp") - std::chrono::hours(1);
    fs::last_write_time(target + ".tmp", hourAgo);
    put(dir + "/Other.json." + std::to_string(endedProcess()) + "-1.tmp", "other file's");

    eng::LogCapture log;
    ASSERT_TRUE(files.writeFile(target, "{\"m_StageLevel\":3}"));
    EXPECT_EQ(files.readFile(target, 1024), "{\"m_StageLevel\":3}");
    EXPECT_TRUE(fs::exists(live)) << "a live writer's temporary is its own";
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_TRUE(log.contains("removed " + dead + ", left by an earlier save that did not finish"));
    EXPECT_EQ(files.list(dir).size(), 3u) << "the save, the live temporary and the other file's";

    put(target + ".tmp", "{");
    ASSERT_TRUE(files.writeFile(target, "{\"m_StageLevel\":4}"));
    EXPECT_TRUE(fs::exists(target + ".tmp")) << "fresh: perhaps a running writer's";

    // Names this process would take, left by an earlier process with the same id (ids come
    // round again, a container's game is always process 1): they are passed over.
    for (int n = 1; n <= 60; ++n) put(target + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp", "{");
    ASSERT_TRUE(files.writeFile(target, "{\"m_StageLevel\":5}"));
    EXPECT_EQ(files.readFile(target, 1024), "{\"m_StageLevel\":5}");
}

// Two games saving into one folder at once: every read finds one whole save of one of them.
TEST(FileSystemWriteTest, TwoProcessesSavingAtOnceNeverLeaveAMixedFile) {
    eng::HeadlessFileSystem files;
    const std::string target = files.persistentDataPath() + "/SaveData.json";
    const std::string a = "{\"m_VersionId\":\"0.0.1\",\"m_StageLevel\":11111}";
    const std::string b = "{\"m_VersionId\":\"0.0.1\",\"m_StageLevel\":2,\"m_IsEnableSe\":false}";
    ASSERT_TRUE(files.writeFile(target, a));
    std::vector<pid_t> writers;
    for (const std::string* bytes : {&a, &b}) {
        const pid_t child = ::fork();
        if (child == 0) {
            eng::HeadlessFileSystem own(files.persistentDataPath());
            bool ok = true;
            for (int i = 0; i < 150; ++i) ok = own.writeFile(target, *bytes) && ok;
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(child);
    }
    int mixed = 0, reads = 0;
    std::vector<int> status(writers.size(), -1);
    for (bool running = true; running;) {
        running = false;
        for (std::size_t i = 0; i < writers.size(); ++i)
            if (status[i] == -1 && ::waitpid(writers[i], &status[i], WNOHANG) == 0) {
                status[i] = -1;
                running = true;
            }
        std::string why;
        if (auto got = eng::readRegularFile(target, 1024, why)) {
            ++reads;
            mixed += *got != a && *got != b;
        }
    }
    for (int st : status) EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "every save of both games worked";
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(files.list(files.persistentDataPath()), std::vector<std::string>{"SaveData.json"});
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

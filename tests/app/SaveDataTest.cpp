// The save file: its bytes, the version rule, broken files, a data folder that cannot be
// written, and a save that survives being killed at any moment.
#include "app/SaveDataManager.h"

#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "app/SaveFileFormat.h"
#include "engine/core/Log.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/stage/GmObjCreate.h"
#include "tests/app/AppTestWorld.h"

namespace {

// Each test works on the data folder of its own AppWorld and judges a save by the bytes on disk,
// the captured log lines and what a later load brings back. Saving is two calls in order:
// AppCommon::SaveGameData hands the progress to SaveDataManager, and SaveDataManager::Save reports
// whether it reached the file. apptest::resetApp stands in for a new process by dropping the
// values in memory, so whatever a load then shows must come from the file. The kill test uses a
// real child process instead, and the last test covers how the manager's instance is found.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folders first, so a test can plant a save file before any save has made the
// Database folder. An existing file is replaced, not appended to.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The length prefix as the file format has it, written out by hand.
std::string prefixed(const std::string& text) {
    // Seven bits go out per byte, lowest first, and the top bit says that another byte follows.
    // For 300 the low bits are 44, and 2 remains, so the bytes are 0xac and 0x02. Testing the
    // length at the end of the loop gives an empty text its single zero byte.
    std::string out;
    std::size_t n = text.size();
    do {
        unsigned char b = n & 0x7f;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(char(b));
    } while (n);
    return out + text;
}

std::string fixture(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

class SaveDataTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so no test sees the world of another.
    apptest::AppWorld app;
};

TEST_F(SaveDataTest, WrittenFileIsTheLengthPrefixedCompactRecord) {
    eng::LogCapture log;
    EXPECT_FALSE(SaveDataManager::IsExist());
    AppCommon::LoadGameData();
    EXPECT_EQ(AppCommon::m_StageNo, 0);
    EXPECT_FALSE(std::filesystem::exists(app.folder / "Database")) << "loading writes nothing";

    AppCommon::m_StageNo = 7;
    AppCommon::SaveGameData();
    ASSERT_TRUE(SaveDataManager::Save());
    const std::string text =
        R"({"m_VersionId":"0.0.1","m_StageLevel":7,"m_IsEnableMusic":true,"m_IsEnableSe":true,"m_IsEnableVibration":true,)"
        R"("m_IsFirstPlayHintShown":false})";
    // The record is longer than 127 bytes: its length takes two prefix bytes.
    ASSERT_GT(text.size(), 127u);
    EXPECT_EQ(readBytes(app.saveFile()), prefixed(text));
    EXPECT_TRUE(log.contains("セーブデータファイルを保存しました：" + app.saveFile()));
    EXPECT_FALSE(std::filesystem::exists(app.saveFile() + ".tmp"));
}

TEST_F(SaveDataTest, LengthPrefixTakesSevenBitsPerByte) {
    // The lengths sit on the edges of the prefix: 127 is the last to fit one byte, 128 the first
    // to need two and 16384 the first to need three.
    for (std::size_t n : {0u, 1u, 127u, 128u, 300u, 16384u}) {
        const std::string text(n, 'x');
        const std::string file = Qos::SaveFileFormat::Encode(text);
        EXPECT_EQ(file, prefixed(text)) << n;
        EXPECT_EQ(Qos::SaveFileFormat::Decode(file + "trailing"), text) << n;
    }
    // Fixed bytes worked out by hand, so an error shared by Encode and prefixed would still show.
    EXPECT_EQ(Qos::SaveFileFormat::Encode(std::string(300, 'x')).substr(0, 2), std::string("\xac\x02"));
}

TEST_F(SaveDataTest, HandWrittenFilesAndTheVersionRule) {
    struct Case {
        const char* what;
        std::string bytes;
        int stageNo;       // after LoadGameData
        bool deleted;      // the version rule removed the file
        bool invalidLine;  // "セーブデータファイルが不正です："
    };
    // A readable record with a wrong or absent version is deleted without the "invalid" line,
    // while an unreadable one gets that line and is deleted too. The file cut inside its text
    // declares 40 bytes but holds 19 after the prefix, and the lone 0x80 promises a further prefix
    // byte that never comes.
    const Case cases[] = {
        {"version 0.0.1, stage 7", prefixed(R"({"m_VersionId":"0.0.1","m_StageLevel":7})"), 7, false, false},
        {"no stage level", prefixed(R"({"m_VersionId":"0.0.1"})"), 0, false, false},
        {"members the record lacks", prefixed(R"({"m_StageLevel":4,"m_Other":[1,2],"m_VersionId":"0.0.1"})"), 4, false, false},
        {"bytes after the declared length", prefixed(R"({"m_VersionId":"0.0.1","m_StageLevel":3})") + "garbage", 3, false, false},
        {"another version", prefixed(R"({"m_VersionId":"0.0.0","m_StageLevel":9})"), 0, true, false},
        {"no version", prefixed(R"({"m_StageLevel":9})"), 0, true, false},
        {"not JSON", prefixed("this is not json"), 0, true, true},
        {"a stage level that is text", prefixed(R"({"m_VersionId":"0.0.1","m_StageLevel":"7"})"), 0, true, true},
        {"cut off inside the text", prefixed(R"({"m_VersionId":"0.0.1","m_StageLevel":7})").substr(0, 20), 0, true, true},
        {"cut off inside the prefix", std::string("\x80"), 0, true, true},
        {"empty file", std::string(), 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the stage 7 of the first case could still be in memory when the
        // second expects 0.
        apptest::resetApp();
        writeBytes(app.saveFile(), c.bytes);
        eng::LogCapture log;
        AppCommon::LoadGameData();
        EXPECT_EQ(AppCommon::m_StageNo, c.stageNo);
        // Holds for the deleted files as well: after the reset to defaults the record in memory
        // carries the current version.
        EXPECT_EQ(SaveDataManager::GetVersionId(), "0.0.1");
        EXPECT_EQ(std::filesystem::exists(app.saveFile()), !c.deleted);
        EXPECT_EQ(log.contains("セーブデータファイルが不正です：" + app.saveFile()), c.invalidLine);
        EXPECT_TRUE(log.contains("セーブデータファイルは存在します：" + app.saveFile()));
        if (c.deleted) {
            EXPECT_TRUE(log.contains("セーブデータバージョンが異なるので初期化します  NowID:"));
            EXPECT_TRUE(log.contains(app.saveFile() + "を消去しました"));
        }
    }
    // The rule's line carries both versions.
    apptest::resetApp();
    writeBytes(app.saveFile(), prefixed(R"({"m_VersionId":"0.0.0","m_StageLevel":9})"));
    eng::LogCapture log;
    AppCommon::LoadGameData();
    EXPECT_TRUE(log.contains("セーブデータバージョンが異なるので初期化します  NowID:0.0.0  TargetId:0.0.1"));
}

// The game's stage counter starts at 0 and only counts up: a negative one is a file no game
// wrote, refused as unreadable text is (and then reset by the version rule). The largest
// counter is kept, and clearing a stage there keeps it, never wrapping round to a negative.
TEST_F(SaveDataTest, AStageLevelNoGameWritesIsAnInvalidSaveAndTheCounterNeverWraps) {
    std::filesystem::create_directories(app.folder / "Database");
    std::filesystem::copy_file(fixture("NegativeStageLevel.json"), app.saveFile());
    {
        eng::LogCapture log;
        AppCommon::LoadGameData();
        EXPECT_EQ(AppCommon::m_StageNo, 0);
        EXPECT_EQ(AppCommon::GetStageNo(), 1);
        EXPECT_TRUE(log.contains("save data " + app.saveFile() +
                                 ": m_StageLevel is -5, below the first stage's 0; no game writes that"));
        EXPECT_TRUE(log.contains("セーブデータファイルが不正です：" + app.saveFile()));
        EXPECT_TRUE(log.contains("セーブデータバージョンが異なるので初期化します  NowID:  TargetId:0.0.1"));
        EXPECT_FALSE(std::filesystem::exists(app.saveFile()));
    }

    apptest::resetApp();
    std::filesystem::copy_file(fixture("LargestStageLevel.json"), app.saveFile());
    eng::LogCapture log;
    AppCommon::LoadGameData();
    EXPECT_EQ(AppCommon::m_StageNo, 2147483647);
    EXPECT_EQ(AppCommon::GetStageNo(), 99);
    AppCommon::AddStageNo();  // a clear at the largest counter
    EXPECT_EQ(AppCommon::m_StageNo, 2147483647);
    AppCommon::SaveGameData();
    ASSERT_TRUE(SaveDataManager::Save());
    apptest::resetApp();
    AppCommon::LoadGameData();
    EXPECT_EQ(AppCommon::m_StageNo, 2147483647);
    EXPECT_FALSE(log.contains("セーブデータファイルが不正です"));
}

// A save of stage level -5 used to start "Level_-4" on a course that was never built, for
// good: now the game starts over at stage 1 and builds its course.
TEST_F(SaveDataTest, BootingWithANegativeStageLevelStartsStageOne) {
    std::filesystem::create_directories(app.folder / "Database");
    std::filesystem::copy_file(fixture("NegativeStageLevel.json"), app.saveFile());
    eng::LogCapture log;
    ASSERT_TRUE(Qos::BootApp(app.world));
    ASSERT_TRUE(app.reach(
        [] {
            Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
            Game::GmObjCreate* builder = op && op->m_ObjOperator ? op->m_ObjOperator->GetCreateMethod() : nullptr;
            return builder && !builder->GetStageList().empty() && op->m_IsTitleSceneActive;
        },
        900))
        << "the course of the title wait is built";
    EXPECT_EQ(AppCommon::GetStageNo(), 1);
    EXPECT_EQ(Game::MainGameTestStaticInfo::GetOperator()->GetStageListNo(), 0);
    EXPECT_FALSE(log.contains("outside the stage list"));
}

// What stands at the save path when it is not a small file: a FIFO with no writer, a link
// to an endless device, a 3 GB file of holes. Each is an unreadable save, found out at once
// without reading it, and the next save writes a real file there.
TEST_F(SaveDataTest, AFifoADeviceOrAHugeFileAtTheSavePathIsAnInvalidSave) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "a FIFO, not a regular file"},
        {"/dev/zero", [](const std::string& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "a character device, not a regular file"},
        {"3 GB sparse file",
         [](const std::string& f) {
             writeBytes(f, prefixed(R"({"m_VersionId":"0.0.1","m_StageLevel":4})"));
             std::filesystem::resize_file(f, 3ull << 30);
         },
         "3072.0 MB, more than the 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::resetApp();
        std::filesystem::create_directories(app.folder / "Database");
        std::filesystem::remove(app.saveFile());
        c.make(app.saveFile());
        eng::LogCapture log;
        AppCommon::LoadGameData();
        EXPECT_EQ(AppCommon::m_StageNo, 0);
        EXPECT_TRUE(log.contains("cannot read " + app.saveFile() + ": ")) << "names the file";
        EXPECT_TRUE(log.contains(c.why));
        EXPECT_TRUE(log.contains("セーブデータファイルが不正です：" + app.saveFile()));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(app.saveFile()))) << "deleted, not followed";
        EXPECT_TRUE(std::filesystem::exists("/dev/zero"));
        AppCommon::m_StageNo = 2;
        AppCommon::SaveGameData();
        ASSERT_TRUE(SaveDataManager::Save());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(app.saveFile())));
    }
}

TEST_F(SaveDataTest, SwitchesAreSavedAndOlderFilesKeepTheDefaults) {
    AppCommon::LoadGameData();
    AppCommon::SetIsEnableMusic(false);
    AppCommon::SetIsEnableSe(false);
    AppCommon::SetIsEnableVibration(false);
    AppCommon::m_StageNo = 2;
    AppCommon::SaveGameData();
    ASSERT_TRUE(SaveDataManager::Save());

    apptest::resetApp();
    // The switch reads true again after the reset, which proves that the false values below were
    // loaded and not left over.
    EXPECT_TRUE(AppCommon::IsEnableMusic());
    AppCommon::LoadGameData();
    EXPECT_FALSE(AppCommon::IsEnableMusic());
    EXPECT_FALSE(AppCommon::IsEnableSe());
    EXPECT_FALSE(AppCommon::IsEnableVibration());
    EXPECT_EQ(AppCommon::m_StageNo, 2);
}

// The first-play hint's flag sits beside the switches in the same save version: a file from
// before it still loads, its progress kept, and reads as "not yet".
TEST_F(SaveDataTest, FirstPlayHintFlagIsSavedAndOlderFilesReadNotYet) {
    AppCommon::LoadGameData();
    EXPECT_FALSE(AppCommon::IsFirstPlayHintShown()) << "a fresh game has not played the hint";
    AppCommon::SetIsFirstPlayHintShown(true);
    AppCommon::SaveGameData();
    ASSERT_TRUE(SaveDataManager::Save());
    apptest::resetApp();
    AppCommon::LoadGameData();
    EXPECT_TRUE(AppCommon::IsFirstPlayHintShown());

    struct Case {
        const char* what;
        std::string text;
        bool shown;
        int stageNo;
    };
    const Case cases[] = {
        {"written before the hint existed",
         R"({"m_VersionId":"0.0.1","m_StageLevel":4,"m_IsEnableMusic":false,"m_IsEnableSe":true,"m_IsEnableVibration":true})", false, 4},
        {"only the stage counter", R"({"m_VersionId":"0.0.1","m_StageLevel":0})", false, 0},
        {"played", R"({"m_VersionId":"0.0.1","m_StageLevel":0,"m_IsFirstPlayHintShown":true})", true, 0},
        {"not yet", R"({"m_VersionId":"0.0.1","m_StageLevel":2,"m_IsFirstPlayHintShown":false})", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::resetApp();
        AppCommon::SetIsFirstPlayHintShown(!c.shown);  // the file, not what memory held, decides
        writeBytes(app.saveFile(), prefixed(c.text));
        AppCommon::LoadGameData();
        EXPECT_EQ(AppCommon::IsFirstPlayHintShown(), c.shown);
        EXPECT_EQ(AppCommon::m_StageNo, c.stageNo);
        EXPECT_TRUE(std::filesystem::exists(app.saveFile())) << "same version: nothing is reset";
    }
}

TEST_F(SaveDataTest, DeleteWithoutAFileChangesNothing) {
    eng::LogCapture log;
    SaveDataManager::Delete();
    EXPECT_TRUE(log.contains("セーブデータファイルが存在しません"));
    EXPECT_FALSE(log.contains("セーブデータファイルを削除します"));
}

// A folder that cannot be written: a clear line, no success reported, the game goes on with
// the progress in memory, and the next save that can write keeps it.
TEST_F(SaveDataTest, UnwritableDataFolderKeepsTheProgressInMemory) {
    AppCommon::LoadGameData();
    // A plain file takes the name of the folder, so the save can neither create the folder nor
    // write inside it. Unlike permission bits, this also stops root.
    writeBytes((app.folder / "Database").string(), "a file where the folder should be");
    AppCommon::m_StageNo = 5;
    AppCommon::SaveGameData();
    {
        eng::LogCapture log;
        EXPECT_FALSE(SaveDataManager::Save());
        EXPECT_TRUE(log.contains("セーブデータファイルを保存できませんでした：" + app.saveFile()));
        EXPECT_FALSE(log.contains("セーブデータファイルを保存しました"));
    }
    // The failed save leaves the record in memory untouched, which is why the retry below needs no
    // second SaveGameData.
    EXPECT_EQ(SaveDataManager::GetStageLevel(), 5);
    EXPECT_EQ(AppCommon::m_StageNo, 5);

    std::filesystem::remove(app.folder / "Database");
    ASSERT_TRUE(SaveDataManager::Save());
    apptest::resetApp();
    AppCommon::LoadGameData();
    EXPECT_EQ(AppCommon::m_StageNo, 5);
}

TEST_F(SaveDataTest, ReadOnlyDataFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    AppCommon::LoadGameData();
    AppCommon::m_StageNo = 3;
    AppCommon::SaveGameData();
    ASSERT_TRUE(SaveDataManager::Save());
    // Without write permission no entry can be created or renamed in the folder, yet the existing
    // file can still be read.
    std::filesystem::permissions(app.folder / "Database", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    AppCommon::m_StageNo = 4;
    AppCommon::SaveGameData();
    eng::LogCapture log;
    EXPECT_FALSE(SaveDataManager::Save());
    EXPECT_TRUE(log.contains("セーブデータファイルを保存できませんでした："));
    // Memory is now ahead of the disk: 4 here, 3 in the file, as the reload at the end shows.
    EXPECT_EQ(SaveDataManager::GetStageLevel(), 4);
    // Write permission has to come back before the files in the folder can be removed.
    std::filesystem::permissions(app.folder / "Database", std::filesystem::perms::owner_all);
    apptest::resetApp();
    AppCommon::LoadGameData();
    EXPECT_EQ(AppCommon::m_StageNo, 3);
}

// A child saves ever higher stage levels until it is killed at a random moment; every time,
// the file then holds a whole record, of the last level it finished or one it was writing,
// never a reset.
TEST_F(SaveDataTest, KilledWhileSavingTheFileIsAlwaysAWholeRecord) {
    // The fixed seed repeats the same delays in every run, though where the kill lands in a save
    // still depends on scheduling.
    std::mt19937 random(20261224);
    std::int32_t last = 0;
    int rounds = 0, advanced = 0;
    for (; rounds < 200; ++rounds) {
        // The pipe tells the parent which levels the child had begun, since the child cannot
        // report anything once killed.
        int announce[2];
        ASSERT_EQ(::pipe(announce), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(announce[0]);
            eng::LogCapture quiet;
            for (std::int32_t level = last + 1; level < last + 100000; ++level) {
                // The level is announced before its save starts. The other way round, a kill
                // between the two steps could leave a level in the file that the parent never
                // heard of.
                if (::write(announce[1], &level, sizeof level) != sizeof level) ::_exit(2);
                SaveDataManager::SetVersionId(SaveDataManager::SaveVersionId);
                SaveDataManager::SetStageLevel(level);
                SaveDataManager::Save();
                quiet.clear();
            }
            ::_exit(0);
        }
        ::close(announce[1]);
        ::usleep(std::uniform_int_distribution<int>(0, 12000)(random));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that nothing writes the file any more when it is
        // loaded.
        int status = 0;
        ::waitpid(child, &status, 0);
        std::set<std::int32_t> started;
        // Reading ends because the parent closed its own write end and the child is dead. What the
        // child wrote before the kill stays readable in the pipe.
        std::int32_t level = 0;
        while (::read(announce[0], &level, sizeof level) == sizeof level) started.insert(level);
        ::close(announce[0]);

        apptest::resetApp();
        eng::LogCapture log;
        SaveDataManager::Load();
        ASSERT_FALSE(log.contains("セーブデータファイルが不正です")) << "round " << rounds;
        const std::int32_t loaded = SaveDataManager::GetStageLevel();
        // While last is 0, no save may have finished yet, so there may be no file to take a
        // version from.
        if (last > 0) {
            ASSERT_EQ(SaveDataManager::GetVersionId(), "0.0.1") << "round " << rounds;
        }
        // With last at 12 and levels 13 to 15 announced, 12 to 15 all pass, while a reset to 0
        // fails.
        ASSERT_TRUE(loaded == last || started.count(loaded))
            << "round " << rounds << ": loaded " << loaded << " after " << last;
        advanced += loaded != last;
        last = loaded;
    }
    // If no save ever finished, every round would load the old level and pass, so at least 21 of
    // the 200 rounds must move forward.
    EXPECT_GT(advanced, 20) << "the child should finish saves in most rounds";
    EXPECT_GT(last, 0);
}

}  // namespace

namespace {

TEST(QosSingletonTest, FindsTheBehaviourInTheOpenScenesOrSaysItIsNothing) {
    apptest::AppWorld app;
    {
        eng::LogCapture log;
        EXPECT_EQ(SaveDataManager::Instance(), nullptr);
        // The message is the class name joined to "is nothing" without a space, and it must be the
        // only error logged.
        EXPECT_EQ(log.texts(eng::LogLevel::Error), std::vector<std::string>{"SaveDataManageris nothing"});
    }
    eng::SceneObject* holder = app.world.createObject("Holder");
    // The holder is inactive on purpose: the lookup has to find behaviours on inactive objects
    // too.
    holder->setActive(false);
    auto* manager = holder->addComponent<SaveDataManager>();
    EXPECT_EQ(SaveDataManager::Instance(), manager);
    app.world.destroy(holder);
    app.world.step();
    eng::LogCapture log;
    EXPECT_EQ(SaveDataManager::Instance(), nullptr) << "a destroyed one is looked for again";
}

}  // namespace

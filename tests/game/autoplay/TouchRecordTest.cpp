// Touch record files: what is written reads back the same, and every kind of broken file
// is refused with its file and line named.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/autoplay/TouchRecord.h"

namespace {

using namespace Game::AutoPlay;

const std::string kHeader = "petalway-touches 1\nstage 3\nscreen 540 960\n";

// Goes through the text form in memory, with no file on disk.
TEST(TouchRecord, WrittenRecordReadsBackTheSame) {
    TouchRecord r;
    r.stage = 12;
    r.width = 1080;
    r.height = 1920;
    // Two moves share frame 120, so equal frames are legal and their order must survive. The
    // finger goes down again at 950 after being lifted, and a cancel ends a touch as well as an
    // end does. 1919.5 lies just inside the height of 1920.
    r.touches = {{6, TouchPhase::Began, {540, 960}},
                 {120, TouchPhase::Moved, {412.719971f, 952}},
                 {120, TouchPhase::Moved, {0.1f, 1919.5f}},
                 {900, TouchPhase::Ended, {0.1f, 1919.5f}},
                 {950, TouchPhase::Began, {540, 960}},
                 {951, TouchPhase::Canceled, {540, 960}}};
    // Later than the last touch (951): the end frame has a line of its own and is not taken from
    // the touches.
    r.endFrame = 1000;
    const TouchRecordRead read = ReadTouchRecord(WriteTouchRecord(r), "run.touches");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.record.stage, 12);
    EXPECT_EQ(read.record.width, 1080);
    EXPECT_EQ(read.record.height, 1920);
    EXPECT_EQ(read.record.endFrame, 1000);
    // Must stop the test on a mismatch, because the loop below indexes the read touches by the
    // written count.
    ASSERT_EQ(read.record.touches.size(), r.touches.size());
    for (std::size_t i = 0; i < r.touches.size(); ++i) {
        EXPECT_EQ(read.record.touches[i].frame, r.touches[i].frame);
        EXPECT_EQ(read.record.touches[i].phase, r.touches[i].phase);
        // Exactly: a replay must steer exactly as the run did.
        EXPECT_EQ(read.record.touches[i].position.x, r.touches[i].position.x);
        EXPECT_EQ(read.record.touches[i].position.y, r.touches[i].position.y);
    }
}

TEST(TouchRecord, CommentsBlankLinesAndWindowsLineEndsAreFine) {
    const TouchRecordRead read =
        ReadTouchRecord("# a run\r\n\r\n" + kHeader + "  6 began 270 480  # held\r\n7 ended 270 480\r\n8 end", "ok.touches");
    // The comment after the touch is not a comment: only whole lines are.
    EXPECT_EQ(read.error, "ok.touches:6: a touch is \"frame phase x y\"");
    // The last line has no line break and is still accepted, since "8 end" is complete; a touch
    // line cut off the same way is refused (TruncatedMidLine).
    const TouchRecordRead fine = ReadTouchRecord("# a run\r\n\r\n" + kHeader + "6 began 270 480\r\n7 ended 270 480\r\n8 end", "ok.touches");
    EXPECT_TRUE(fine.ok()) << fine.error;
    EXPECT_EQ(fine.record.touches.size(), 2u);
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. The error is the whole message, compared for equality.
struct BadFile {
    const char* name;
    std::string text;
    std::string error;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile;
// without it a failure would print the struct's raw bytes.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class TouchRecordBad : public testing::TestWithParam<BadFile> {};

TEST_P(TouchRecordBad, IsRefusedWithFileAndLine) {
    EXPECT_EQ(ReadTouchRecord(GetParam().text, "run.touches").error, GetParam().error);
}

// Positions run from 0 up to but not including the screen size: x = 540 on a width of 540 is
// refused. A file that lacks its end line is reported one past its last line: four lines are
// there, so the message says 5. A "nan" fails as a malformed touch, not as a position outside the
// screen.
INSTANTIATE_TEST_SUITE_P(
    Files, TouchRecordBad,
    testing::Values(
        BadFile{"Empty", "", "run.touches:1: the file is empty; a touch record begins with \"petalway-touches 1\""},
        BadFile{"NotARecord", "stage 3\n", "run.touches:1: not a touch record (it must begin with \"petalway-touches 1\")"},
        BadFile{"UnknownVersion", "petalway-touches 2\n", "run.touches:1: touch record version 2 is not known (1 is)"},
        BadFile{"ZeroSizeScreen", "petalway-touches 1\nscreen 0 960\n",
                "run.touches:2: the screen is 0x960 pixels; touches need a screen with a size"},
        BadFile{"NoScreen", "petalway-touches 1\n6 began 1 1\n",
                "run.touches:2: the screen size (\"screen W H\") must come before the touches"},
        BadFile{"TruncatedMidLine", kHeader + "6 began 270 480\n7 moved 27", 
                "run.touches:5: the line is cut short (no line break); the file looks truncated"},
        BadFile{"TruncatedBeforeEnd", kHeader + "6 began 270 480\n",
                "run.touches:5: the file ends before its end line (\"<frame> end\"); it looks truncated"},
        BadFile{"OutsideTheScreen", kHeader + "6 began 540 480\n",
                "run.touches:4: the touch at (540, 480) is outside the 540x960 screen"},
        BadFile{"NegativePosition", kHeader + "6 began 10 -0.5\n",
                "run.touches:4: the touch at (10, -0.5) is outside the 540x960 screen"},
        BadFile{"NotANumber", kHeader + "6 began 270 nan\n", "run.touches:4: a touch is \"frame phase x y\""},
        BadFile{"UnknownPhase", kHeader + "6 pressed 270 480\n",
                "run.touches:4: the phase must be began, moved, ended or canceled"},
        BadFile{"FramesGoBack", kHeader + "6 began 270 480\n5 ended 270 480\n",
                "run.touches:5: frame 5 comes after frame 6"},
        BadFile{"MoveWithoutBegan", kHeader + "6 moved 270 480\n", "run.touches:4: the finger is moved while it is not down"},
        BadFile{"BeganTwice", kHeader + "6 began 270 480\n7 began 270 480\n",
                "run.touches:5: the finger touches down again without being lifted"},
        BadFile{"LinesAfterTheEnd", kHeader + "8 end\n9 began 1 1\n", "run.touches:5: nothing may follow the end line"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// What stands at a record's path may be no file at all: each is refused at once (a FIFO
// with no writer would otherwise wait for ever, /dev/zero never ends), with the path and why.
TEST(TouchRecord, OnlyARegularFileWithinTheLimitIsRead) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("petalway-touchfiles-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; mkfifo fails on a path that
    // already exists.
    fs::remove_all(dir);
    // Makes the parent folder too, which the files below need.
    fs::create_directories(dir / "folder.touches");
    const std::string fifo = (dir / "fifo.touches").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.touches").string();
    { std::ofstream(big) << kHeader; }
    // Twice the limit is where the "64.0 MB" and "32.0 MB" expected below come from; a new limit
    // needs that text changed too. The resize has to follow the write, as opening the stream
    // truncates the file.
    fs::resize_file(big, 2 * kMaxTouchRecordBytes);  // sparse: nothing is written
    // The smallest good record, with a header, an end line and no touches. It shows that the
    // loader does not simply refuse everything in this folder.
    const std::string fine = (dir / "fine.touches").string();
    { std::ofstream(fine) << kHeader << "8 end\n"; }

    struct Case {
        std::string path;
        std::string error;  // a part of the message after "<path>: "
    };
    const std::vector<Case> cases = {
        {(dir / "missing.touches").string(), "cannot open the file (No such file or directory)"},
        {(dir / "folder.touches").string(), "not a regular file"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big, "64.0 MB, more than the 32.0 MB"},
    };
    for (const Case& c : cases) {
        const TouchRecordRead read = LoadTouchRecord(c.path);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The path is followed directly by the reason, with no line number.
        EXPECT_EQ(read.error.rfind(c.path + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // A FIFO or a device reports a size of 0, so a loader that went by size alone would call
        // it empty and mislead the reader.
        EXPECT_EQ(read.error.find("empty"), std::string::npos) << c.path << " is not an empty file: " << read.error;
    }
    const TouchRecordRead read = LoadTouchRecord(fine);
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.record.stage, 3);
    fs::remove_all(dir);
}

}  // namespace

// A recorded run fed back through the touch queue ends exactly as it did when it was
// recorded: outcome, heart, flowers, presents, frames and the frame of the goal contact.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/autoplay/StageRun.h"
#include "game/autoplay/TouchRecord.h"

namespace {

using namespace Game::AutoPlay;

std::string FixturePath(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

// A headless run that feeds `record` back, at its stage and on its screen.
HeadlessRun ReplayOf(const TouchRecord& record) {
    HeadlessRun run;
    run.stage = record.stage;
    run.width = record.width;
    run.height = record.height;
    run.replay = &record;
    return run;
}

TEST(StageReplay, CommittedRunEndsAsRecorded) {
    const TouchRecordRead read = LoadTouchRecord(FixturePath("Stage01.touches"));
    ASSERT_TRUE(read.ok()) << read.error;
    const HeadlessRun run = ReplayOf(read.record);
    const StageResult r = PlayStageHeadless(run);
    EXPECT_EQ(FormatResultLine(r),
              "stage 1: great success, heart 100%, flowers Dahlia_Red 76 Dahlia_Pink 76, presents none, frames 1673, "
              "goal contact at frame 1126");
}

// Made in the window, replayed here: every stage ends on the frames it ended on there (the
// headless run once booted another way, and stages 4, 7 and 9 ended a frame off).
TEST(StageReplay, WindowRecordEndsEveryStageOnItsFramesHeadless) {
    const TouchRecordRead read = LoadTouchRecord(FixturePath("Window01to09.touches"));
    ASSERT_TRUE(read.ok()) << read.error;
    const HeadlessRun run = ReplayOf(read.record);
    std::vector<std::string> lines;
    for (const StageResult& r : PlayHeadless(run)) lines.push_back(FormatResultLine(r));
    // As the window printed them (the fixture's comment).
    const std::vector<std::string> window = {
        "stage 1: great success, heart 100%, flowers Dahlia_Red 76 Dahlia_Pink 76, presents none, frames 1673, goal contact at frame 1126",
        "stage 2: great success, heart 100%, flowers Dahlia_Red 98 Dahlia_Yellow 68, presents none, frames 3440, goal contact at frame 2893",
        "stage 3: great success, heart 100%, flowers Dahlia_Pink 77 Gerbera_Pink 77, presents none, frames 5207, goal contact at frame 4660",
        "stage 4: great success, heart 120%, flowers Dahlia_Red 56 Dahlia_Yellow 87, presents +Ring_Diamond +Ring_Sapphire, frames 6958, "
        "goal contact at frame 6387",
        "stage 5: great success, heart 100%, flowers Dahlia_Pink 84 Gerbera_Pink 55, presents none, frames 8591, goal contact at frame 8044",
        "stage 6: great success, heart 110%, flowers Dahlia_Red 64 Dahlia_Pink 50 Dahlia_Yellow 48, presents +Ring_Diamond, "
        "frames 10386, goal contact at frame 9827",
        "stage 7: great success, heart 100%, flowers Dahlia_Red 62 Gerbera_Pink 60, presents none, frames 12304, goal contact at frame 11757",
        "stage 8: great success, heart 110%, flowers Dahlia_Yellow 71 Dahlia_Pink 68, presents +Ring_Sapphire, frames 13974, "
        "goal contact at frame 13415",
        "stage 9: great success, heart 130%, flowers Dahlia_Red 47 Dahlia_Pink 62 Gerbera_Pink 47, presents +Ring_Ruby "
        "+Box +Ring_Ruby, frames 15926, goal contact at frame 15343",
    };
    EXPECT_EQ(lines, window);
}

TEST(StageReplay, BotRunRecordedAndReplayedEndsTheSame) {
    TouchRecord record;
    HeadlessRun run;
    run.stage = 4;  // gates, signboards
    run.record = &record;
    const StageResult played = PlayStageHeadless(run);
    ASSERT_TRUE(played.reachedGoal);

    // Through the file's text, as --record and --replay go.
    const TouchRecordRead read = ReadTouchRecord(WriteTouchRecord(record), "stage4.touches");
    ASSERT_TRUE(read.ok()) << read.error;
    HeadlessRun replay;
    replay.stage = read.record.stage;
    replay.replay = &read.record;
    const StageResult replayed = PlayStageHeadless(replay);
    EXPECT_EQ(FormatResultLine(replayed), FormatResultLine(played));
    EXPECT_EQ(replayed.goalFrame, played.goalFrame);
}

}  // namespace

// A recorded run fed back through the touch queue ends exactly as it did when it was
// recorded: outcome, heart, flowers, presents, frames and the frame of the goal contact.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/autoplay/StageRun.h"
#include "game/autoplay/TouchRecord.h"

namespace {

using namespace Game::AutoPlay;

std::string FixturePath(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

TEST(StageReplay, CommittedRunEndsAsRecorded) {
    const TouchRecordRead read = LoadTouchRecord(FixturePath("Stage01.touches"));
    ASSERT_TRUE(read.ok()) << read.error;
    HeadlessRun run;
    run.stage = read.record.stage;
    run.width = read.record.width;
    run.height = read.record.height;
    run.replay = &read.record;
    const StageResult r = PlayStageHeadless(run);
    EXPECT_EQ(FormatResultLine(r),
              "stage 1: great success, heart 100%, flowers Dahlia_Red 76 Dahlia_Pink 76, presents none, frames 1533, "
              "goal contact at frame 986");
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

/*
 * Checks the audio table's load routine and its lookups, first over a small fixture table and last
 * over the built assets. The table sits in static state that outlives a world, so the fixture
 * releases it around each test. A test builds a world, runs the load as a routine on the world's
 * host until its handle ends, then queries by id, name or position. One test steps the frames by
 * hand instead, to see in which frame a clip appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "DataTestWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "game/data/GD_Audio.h"

namespace {

using Game::GD_Audio;

class GD_AudioTest : public testing::Test {
protected:
    // Release on both sides: a table left by an earlier test would turn the next load into a
    // second load, which does not read the sheets again.
    void SetUp() override { GD_Audio::Release(); }
    void TearDown() override { GD_Audio::Release(); }

    // Runs a load to its end.
    void load(datatest::DataWorld& w) {
        // The routine advances only as the world steps. ASSERT_TRUE returns from the enclosing
        // function, so this helper has to stay void.
        eng::RoutineHandle handle = GD_Audio::StartLoad(*w.host);
        w.world.stepUntil([&] { return handle.hasEnded(); }, 60);
        ASSERT_TRUE(handle.hasEnded());
    }

    // Positions of the entries that hold a clip. It dereferences m_Datas, so the table must be set
    // before the call.
    static std::set<int> withClips() {
        std::set<int> out;
        for (std::size_t i = 0; i < GD_Audio::m_Datas->size(); ++i)
            if ((*GD_Audio::m_Datas)[i].m_Clip) out.insert(int(i));
        return out;
    }
};

TEST_F(GD_AudioTest, ReadsEveryRowOfEverySheetInOrder) {
    datatest::DataWorld w;
    load(w);
    // Positions run on across the sheets: the last of the five entries, index 4, comes from the
    // second sheet.
    ASSERT_EQ(GD_Audio::m_Datas->size(), 5u);
    const Game::AudioData* extra = GD_Audio::GetData(4);
    ASSERT_NE(extra, nullptr);
    // The second sheet orders its columns differently; they are found by name.
    EXPECT_EQ(extra->m_Id, "se_extra");
    EXPECT_EQ(extra->m_Name, "Extra");
    EXPECT_EQ(extra->m_Prio, 200);
    EXPECT_EQ(extra->m_FilePath, "Audio/Tone");
    EXPECT_EQ(GD_Audio::GetData(0)->m_FilePath, "Audio/Tone") << "the JP path is the one loaded";
}

TEST_F(GD_AudioTest, LookupsByIdNameAndPosition) {
    datatest::DataWorld w;
    load(w);
    // Two rows share the id se_tap: the first wins by id, the name reaches the second.
    EXPECT_EQ(GD_Audio::GetData("se_tap")->m_Name, "Tap");
    // The priority tells the two rows apart: 10 is the first se_tap row, 20 the one named
    // TapAgain.
    EXPECT_EQ(GD_Audio::GetAudioPriority("se_tap"), 10);
    EXPECT_EQ(GD_Audio::GetDataName("TapAgain")->m_Prio, 20);
    EXPECT_EQ(GD_Audio::GetAudioPriorityName("TapAgain"), 20);
    EXPECT_EQ(GD_Audio::GetAudioClip("se_tap"), GD_Audio::GetAudioClip(0));
    EXPECT_EQ(GD_Audio::GetAudioClipName("Music"), GD_Audio::GetAudioClip(3));
    ASSERT_NE(GD_Audio::GetAudioClip("se_tap"), nullptr);
    EXPECT_EQ(GD_Audio::GetAudioClip("se_tap")->frameCount, 220u);

    // Misses: none, priority -1. Ids and names are separate keys.
    EXPECT_EQ(GD_Audio::GetData("Tap"), nullptr);
    EXPECT_EQ(GD_Audio::GetDataName("se_tap"), nullptr);
    EXPECT_EQ(GD_Audio::GetAudioPriority("nope"), -1);
    EXPECT_EQ(GD_Audio::GetAudioPriorityName("nope"), -1);
    EXPECT_EQ(GD_Audio::GetAudioClip("nope"), nullptr);
    // With five entries, count is 5, the first position past the end.
    const int count = int(GD_Audio::m_Datas->size());
    EXPECT_EQ(GD_Audio::GetData(count), nullptr);
    EXPECT_EQ(GD_Audio::GetData(-1), nullptr);
    EXPECT_EQ(GD_Audio::GetAudioPriority(count), -1);
    EXPECT_EQ(GD_Audio::GetAudioClip(count), nullptr);
    // A clip that failed to load leaves its entry without a clip; the entry is still there.
    EXPECT_EQ(GD_Audio::GetAudioPriority("se_missing"), 30);
    EXPECT_EQ(GD_Audio::GetAudioClip("se_missing"), nullptr);
}

TEST_F(GD_AudioTest, ClipsArriveOneAtATimeInTableOrder) {
    datatest::DataWorld w;
    eng::RoutineHandle handle = GD_Audio::StartLoad(*w.host);
    std::vector<int> arrivals;
    std::set<int> seen;
    for (int frame = 0; frame < 60 && !handle.hasEnded(); ++frame) {
        w.world.step();
        // The table is not there until its sheets are read, and withClips() would dereference
        // nothing.
        if (!GD_Audio::m_Datas) continue;
        std::set<int> now = withClips();
        std::vector<int> added;
        for (int i : now)
            if (!seen.count(i)) added.push_back(i);
        // The set iterates in ascending order, so two clips arriving in one frame would look
        // ordered whatever came first. This limit is what makes the order check below mean
        // something.
        EXPECT_LE(added.size(), 1u) << "frame " << frame;
        arrivals.insert(arrivals.end(), added.begin(), added.end());
        seen = now;
    }
    EXPECT_TRUE(handle.hasEnded());
    // Entry 2 is the row whose clip cannot be loaded; it is passed over and does not stop the ones
    // after it.
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(GD_AudioTest, SecondLoadSaysSoAndLoadsOnlyMissingClips) {
    datatest::DataWorld w;
    load(w);
    auto kept = GD_Audio::GetAudioClip(0);
    (*GD_Audio::m_Datas)[1].m_Clip.reset();
    // With the cache dropped, a clip that were loaded again would be a new object.
    w.world.resources().clearCache();

    // Capture starts after the first load, so the one message counted belongs to the second.
    eng::LogCapture log;
    load(w);
    EXPECT_EQ(log.count("オーディオクリップ読込み済"), 1);
    EXPECT_EQ(GD_Audio::m_Datas->size(), 5u) << "the table is not read again";
    EXPECT_EQ(GD_Audio::GetAudioClip(0), kept);
    // Its clip was reset and the cache cleared, so a clip here can only come from the second load.
    EXPECT_NE(GD_Audio::GetAudioClip(1), nullptr);
    EXPECT_EQ(GD_Audio::GetAudioClip(2), nullptr);
}

TEST_F(GD_AudioTest, MissingTableLeavesLookupsEmpty) {
    datatest::DataWorld w((std::filesystem::path(datatest::fixturesDir()) / "no-such-assets").string());
    load(w);
    // The load still ends, and leaves a table that is set but empty.
    ASSERT_TRUE(GD_Audio::m_Datas.has_value());
    EXPECT_TRUE(GD_Audio::m_Datas->empty());
    EXPECT_EQ(GD_Audio::GetData("se_tap"), nullptr);
    EXPECT_EQ(GD_Audio::GetAudioPriority(0), -1);
}

TEST_F(GD_AudioTest, ShippedTableHasUniqueKeysAndEveryClipLoads) {
    datatest::DataWorld w(eng::builtAssetsDir());
    load(w);
    ASSERT_FALSE(GD_Audio::m_Datas->empty());
    std::set<std::string> ids, names;
    for (const Game::AudioData& d : *GD_Audio::m_Datas) {
        // A lookup by id stops at the first match, so a repeated id would hide the later row.
        EXPECT_TRUE(ids.insert(d.m_Id).second) << "duplicate id " << d.m_Id;
        EXPECT_TRUE(names.insert(d.m_Name).second) << "duplicate name " << d.m_Name;
        // A failed priority lookup gives -1; starting the range at 0 keeps real priorities apart
        // from it.
        EXPECT_GE(d.m_Prio, 0) << d.m_Id;
        EXPECT_LE(d.m_Prio, 256) << d.m_Id;
        ASSERT_NE(d.m_Clip, nullptr) << d.m_Id << ": " << d.m_FilePath;
        EXPECT_EQ(d.m_Clip->sampleRate, 22050) << d.m_Id;
        EXPECT_EQ(d.m_Clip->channels, 1) << d.m_Id;
        // Effects are short; the music loops ("bgm_...") are not.
        if (d.m_Id.rfind("bgm_", 0) != 0) {
            // rfind from position 0 can match only at the front, so an id with "bgm_" further in
            // still counts as an effect.
            EXPECT_LT(d.m_Clip->duration(), 3.0) << d.m_Id << " should stay a short clip";
        }
    }
}

}  // namespace

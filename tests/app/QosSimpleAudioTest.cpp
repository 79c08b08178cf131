// The audio manager's channels: duplicate requests, priorities and replacement, the master
// fade, and the game's sound moments behind the player's switches.
#include "app/QosSimpleAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppCommon.h"
#include "app/GameSounds.h"
#include "app/QoSys.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/data/GD_Audio.h"
#include "tests/app/AppTestWorld.h"

namespace {

// Runs the audio manager on a bare object in a headless world. Tests add silent clips to the sound
// table, make requests, step the world and read the channels directly.
class QosSimpleAudioTest : public ::testing::Test {
protected:
    // Setup comes before any sound() call, which appends through the table's pointer; AppWorld's
    // reset has released the table before. The channels exist as soon as the component is added,
    // so tests may read m_SeInfo without a step.
    void SetUp() override {
        Game::GD_Audio::Setup();
        system = app.world.createObject("QoSys");
        audio = system->addComponent<QosSimpleAudio>();
    }

    // A sound of the table: id, name id + "_name", a clip of that many seconds.
    void sound(const std::string& id, int prio, double seconds = 10) {
        // At 1000 samples a second the frame count is the length in milliseconds: 0.05 s gives 50
        // zero samples. The length decides when an effect ends by itself.
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = id;
        clip->sampleRate = 1000;
        clip->channels = 1;
        clip->bitsPerSample = 16;
        clip->frameCount = std::size_t(seconds * 1000);
        clip->samples.assign(clip->frameCount, 0);
        Game::AudioData data;
        data.m_Id = id;
        data.m_Name = id + "_name";
        data.m_Prio = prio;
        data.m_Clip = clip;
        Game::GD_Audio::m_Datas->push_back(data);
    }
    // The name of the clip a channel holds, empty when it holds none. A requested effect already
    // shows here before the step that starts it, unlike in playing().
    std::string clipOn(int channel) const {
        const auto& clip = audio->m_SeInfo[std::size_t(channel)].m_AudioSource->clip();
        return clip ? clip->name : "";
    }
    // Counts effect channels that have really started; the music channel is not in m_SeInfo and is
    // left out.
    int playing() const {
        int n = 0;
        for (const auto& info : audio->m_SeInfo) n += info.m_AudioSource->isPlaying();
        return n;
    }

    // Declared first so that the world is built before SetUp uses it. The two pointers below do
    // not own their objects and hold only while this world lives.
    apptest::AppWorld app;
    eng::SceneObject* system = nullptr;
    QosSimpleAudio* audio = nullptr;
};

TEST_F(QosSimpleAudioTest, ChannelsAreMadeOnceAndFreeAtTheStart) {
    // Ten effect channels and one for the music.
    EXPECT_EQ(system->getComponents<eng::AudioChannel>().size(), 11u);
    for (const auto& info : audio->m_SeInfo) {
        EXPECT_EQ(info.m_AudioSource->clip(), nullptr);
        EXPECT_EQ(info.m_AudioSource->priority(), 256);
    }
    sound("a", 100);
    eng::LogCapture quiet;  // once all ten play, further requests are refused
    // One request a frame, since equal requests within a frame would be merged and would not put
    // the channels under load.
    for (int i = 0; i < 30; ++i) {
        audio->PlaySeId("a", false);
        app.world.step();
    }
    EXPECT_EQ(system->getComponents<eng::AudioChannel>().size(), 11u) << "playing never makes a channel";
}

// The id and the name lead to the same clip, so the first pair counts as one request. The second
// pair differs in its loop flag and starts twice: 1 + 2 = 3 playing, with the loop on the third
// channel.
TEST_F(QosSimpleAudioTest, SameEffectTwiceInOneFrameStartsOnceUnlessTheLoopFlagDiffers) {
    sound("a", 100);
    audio->PlaySeId("a", false);
    audio->PlaySe("a_name", false);
    EXPECT_EQ(playing(), 0) << "effects start after the frame's updates";
    app.world.step();
    EXPECT_EQ(playing(), 1);
    audio->PlaySeId("a", false);
    audio->PlaySeId("a", true);
    app.world.step();
    EXPECT_EQ(playing(), 3);
    EXPECT_TRUE(audio->m_SeInfo[2].m_AudioSource->loop());
}

// A lower number is more important. With all ten channels at 128, a request at 128 or 256 is
// refused and only the one at 64 gets in, so a tie never pushes out a running effect.
TEST_F(QosSimpleAudioTest, MoreImportantEffectsReplaceTheLeastImportantOthersAreRefused) {
    for (int i = 0; i < 10; ++i) sound("busy" + std::to_string(i), 128);
    sound("important", 64);
    sound("equal", 128);
    sound("least", 256);
    for (int i = 0; i < 10; ++i) audio->PlaySeId("busy" + std::to_string(i), false);
    app.world.step();
    ASSERT_EQ(playing(), 10);

    // Opened after the channels are filled, so it holds just the two refusals. They are logged at
    // the request itself, before any step.
    eng::LogCapture log;
    audio->PlaySeId("equal", false);
    audio->PlaySeId("least", true);
    EXPECT_EQ(log.texts(eng::LogLevel::Info),
              (std::vector<std::string>{"<color=red>SE AUDIO RESOURCE RANGE OVER  equal   Loop False</color>",
                                        "<color=red>SE AUDIO RESOURCE RANGE OVER  least   Loop True</color>"}));
    audio->PlaySeId("important", false);
    EXPECT_EQ(clipOn(0), "important") << "the first of the least important";
    for (int i = 1; i < 10; ++i) EXPECT_EQ(clipOn(i), "busy" + std::to_string(i));
    app.world.step();
    EXPECT_EQ(playing(), 10);
    EXPECT_EQ(audio->m_SeInfo[0].m_AudioSource->priority(), 64);
}

// At 60 frames a second the 0.05 s clip lasts 3 frames, so 8 frames are enough for it to end and
// its channel to be freed.
TEST_F(QosSimpleAudioTest, FinishedEffectsFreeTheirChannelAndStopsFindTheirClip) {
    sound("short", 100, 0.05);
    sound("long", 100);
    audio->PlaySeId("short", false);
    audio->PlaySeId("long", true);
    app.world.stepFrames(8);
    EXPECT_EQ(clipOn(0), "") << "ended and let go";
    EXPECT_EQ(clipOn(1), "long");

    eng::LogCapture log;
    // A stop must match the loop flag as well as the sound: "long" plays as a loop, so asking for
    // it with false finds nothing and leaves it running. The later stop with true frees the
    // channel without a step.
    audio->StopSeId("long", false);
    audio->StopSe("nothing", false);
    EXPECT_EQ(log.texts(eng::LogLevel::Info),
              (std::vector<std::string>{"<color=yellow>SE NOT FOUND IN AUDIO RESOURCE   ID:long</color>",
                                        "<color=yellow>SE NOT FOUND IN AUDIO RESOURCE   NAME:nothing</color>"}));
    audio->StopSe("long_name", true);
    EXPECT_EQ(clipOn(1), "");
}

// Music has a single channel, so the second request swaps the clip at once. A one-second fade-out
// is half done after 30 frames, which puts the channel's volume at 0.5.
TEST_F(QosSimpleAudioTest, MusicReplacesTheMusicAndFollowsTheMasterVolume) {
    sound("bgm_a", 0);
    sound("bgm_b", 0);
    eng::LogCapture log;
    audio->PlayBgmId("bgm_a", true);
    audio->PlayBgm("bgm_b_name", false);
    EXPECT_EQ(log.texts(eng::LogLevel::Info),
              (std::vector<std::string>{"PlayBGM bgm_a\u3000Loop True", "PlayBGM bgm_b_name\u3000Loop False"}));
    eng::AudioChannel* music = audio->m_BgmInfo.m_AudioSource.get();
    EXPECT_EQ(music->clip()->name, "bgm_b");
    EXPECT_TRUE(music->isPlaying());
    audio->SetFadeOut(1);
    app.world.stepFrames(30);
    EXPECT_NEAR(music->volume(), 0.5f, 1e-4);
    audio->StopBgm();
    EXPECT_EQ(music->clip(), nullptr);
}

TEST_F(QosSimpleAudioTest, MasterFadeSteps) {
    // Shorter than one frame of 1/60 s, so a single step must end the fade exactly at 0 and not
    // below it. The fade-in of length 0 must likewise arrive at 1 in one step.
    audio->SetFadeOut(0.01f);
    EXPECT_TRUE(audio->IsFadeCtrl());
    app.world.step();
    EXPECT_EQ(audio->m_MasterVolume, 0.f);
    EXPECT_FALSE(audio->IsFadeCtrl());

    audio->SetFadeIn(0);
    app.world.step();
    EXPECT_EQ(audio->m_MasterVolume, 1.f);
    EXPECT_EQ(audio->m_State, QosSimpleAudio::State::Idle);

    // A reset during a fade-out sets the volume back, and the fade pulls it down again.
    audio->SetFadeOut(0.5f);
    app.world.stepFrames(15);
    EXPECT_NEAR(audio->m_MasterVolume, 0.5f, 1e-4);
    // SetInit resets the volume but not the time the fade has run. The next step is therefore the
    // 16th of 30 and gives 1 - 16/30, about 0.47, not 1 - 1/30; 14 more steps reach 0.
    audio->SetInit();
    EXPECT_EQ(audio->m_MasterVolume, 1.f);
    app.world.step();
    EXPECT_NEAR(audio->m_MasterVolume, 1 - 16.f / 30.f, 1e-4);
    app.world.stepFrames(14);
    EXPECT_EQ(audio->m_MasterVolume, 0.f);
    EXPECT_FALSE(audio->IsFadeCtrl());
}

TEST_F(QosSimpleAudioTest, GameSoundsFollowThePlayersSwitches) {
    // PlayGameSound and PlayGameMusic take no audio manager and find it through this static.
    // AppWorld resets it when the test ends.
    Qos::QoSys::m_goQoSys = system;
    sound("se_flower_get", 96);
    sound("bgm_title", 0);
    sound("bgm_game", 0);
    eng::AudioChannel* music = audio->m_BgmInfo.m_AudioSource.get();

    Qos::PlayGameSound(Qos::GameSound::FlowerGet);
    app.world.step();
    EXPECT_EQ(clipOn(0), "se_flower_get");
    AppCommon::SetIsEnableSe(false);
    Qos::PlayGameSound(Qos::GameSound::FlowerGet);
    // Channel 0 is still busy, so a request let through would have claimed channel 1. No step is
    // needed, because the claim comes before the start.
    EXPECT_FALSE(audio->m_SeInfo[1].m_isFirst);

    Qos::PlayGameMusic(Qos::GameMusic::Title);
    EXPECT_EQ(music->clip()->name, "bgm_title");
    EXPECT_TRUE(music->loop());
    AppCommon::SetIsEnableMusic(false);
    EXPECT_EQ(music->clip(), nullptr);
    // Refused now but remembered: switching the music on again plays this one, not the title music
    // that was cut off.
    Qos::PlayGameMusic(Qos::GameMusic::Run);
    EXPECT_EQ(music->clip(), nullptr) << "music off: nothing plays";
    AppCommon::SetIsEnableMusic(true);
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name, "bgm_game") << "switched on, the music the game asked for last";
    Qos::StopGameMusic();
    EXPECT_NE(music->clip(), nullptr) << "the music fades out first";
    // The conversion to int rounds down, so one more frame makes sure the fade has ended.
    app.world.stepFrames(int(Qos::MusicFadeOut * 60) + 1);
    EXPECT_EQ(music->clip(), nullptr);
    // Turning the switch off and on shows that StopGameMusic also forgot the last request;
    // otherwise the run music would come back here.
    AppCommon::SetIsEnableMusic(false);
    AppCommon::SetIsEnableMusic(true);
    EXPECT_EQ(music->clip(), nullptr);
}

TEST_F(QosSimpleAudioTest, MusicChangesFadeOutThenIn) {
    sound("bgm_a", 0);
    sound("bgm_b", 0);
    eng::AudioChannel* music = audio->m_BgmInfo.m_AudioSource.get();
    audio->FadeToBgmId("bgm_a", true, 0.5f, 0.5f);
    EXPECT_EQ(music->clip()->name, "bgm_a") << "nothing played: it starts at once";
    // Volume per frame over a change from a to b and a fade-out: no frame jumps further than
    // one frame's share of the fade (1/30 for half a second).
    std::vector<std::pair<std::string, float>> frames;
    // Every step of this test goes through here, so neighbouring entries are neighbouring frames.
    // A channel without a clip counts as volume 0, which makes a stop at an audible level show up
    // as a jump.
    auto record = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.world.step();
            frames.emplace_back(music->clip() ? music->clip()->name : "", music->clip() ? music->volume() : 0.f);
        }
    };
    record(40);
    EXPECT_EQ(frames[0].second, 1.f / 30.f);
    EXPECT_EQ(frames.back().second, 1.f);
    audio->FadeToBgmId("bgm_a", true, 0.5f, 0.5f);
    record(1);
    EXPECT_EQ(frames.back(), std::make_pair(std::string("bgm_a"), 1.f)) << "the same music goes on";
    // Asked back while it fades out for b: a comes back up, b never starts.
    audio->FadeToBgmId("bgm_b", true, 0.5f, 0.5f);
    // Ten frames into the fade-out the volume is 1 - 10/30, about 0.67. Coming back up takes ten
    // frames more, well within the 20 recorded next.
    record(10);
    audio->FadeToBgmId("bgm_a", true, 0.5f, 0.5f);
    record(20);
    EXPECT_EQ(frames.back(), std::make_pair(std::string("bgm_a"), 1.f));
    audio->FadeToBgmId("bgm_b", true, 0.5f, 0.5f);
    // The full change takes 30 frames out and 30 in; the other ten are spare.
    record(70);
    audio->FadeOutBgm(0.5f);
    record(40);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_LE(std::abs(frames[i].second - frames[i - 1].second), 1.f / 30.f + 1e-5f) << "frame " << i;
    const auto firstB = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.first == "bgm_b"; });
    ASSERT_NE(firstB, frames.end());
    // Stepping back from firstB is valid because the recording began with bgm_a.
    EXPECT_LE(std::prev(firstB)->second, 1.f / 30.f + 1e-5f) << "a had faded out when b began";
    EXPECT_LE(firstB->second, 1.f / 30.f + 1e-5f) << "b begins silent";
    EXPECT_EQ(frames.back().first, "") << "faded out, then stopped";
    EXPECT_EQ(music->clip(), nullptr);
}

// At pitch 1 the 0.3 s clip lasts 18 frames, while the whole series takes 8. The first copies are
// thus missing because newer ones replaced them, not because they ended.
TEST_F(QosSimpleAudioTest, AQuickSeriesOfOneEffectKeepsTwoCopiesAtMostAndItsPitch) {
    sound("pick", 96, 0.3);
    sound("loop", 96, 0.3);
    const float pitches[] = {1.f, 1.25f, 1.5f, 2.f};
    for (float pitch : pitches) {
        audio->PlaySeId("pick", false, pitch);
        app.world.stepFrames(2);
    }
    std::vector<float> sounding;
    for (const auto& info : audio->m_SeInfo)
        if (info.m_AudioSource->isPlaying() && info.m_AudioSource->clip()->name == "pick")
            sounding.push_back(info.m_AudioSource->pitch());
    // Sorted because the channel order need not be the order of the requests.
    std::sort(sounding.begin(), sounding.end());
    EXPECT_EQ(sounding, (std::vector<float>{1.5f, 2.f})) << "the newest two, each at its own pitch";
    for (int i = 0; i < 3; ++i) {
        audio->PlaySeId("loop", true);
        app.world.step();
    }
    // Two copies of "pick" still sounding and three loops.
    EXPECT_EQ(playing(), 5) << "loops are not limited";
    app.world.stepFrames(30);
    for (const auto& info : audio->m_SeInfo)
        if (!info.HasClip()) {
            // By now the "pick" copies have ended while the loops still hold their channels. A
            // pitch left behind would bend the next sound played there.
            EXPECT_EQ(info.m_AudioSource->pitch(), 1.f) << "a freed channel is back at pitch 1";
        }
}

// Every sound moment names a sound of the shipped table.
TEST(GameSoundsTest, EveryMomentHasASoundInTheShippedTable) {
    apptest::AppWorld app;
    auto* host = app.world.createObject("Host")->addComponent<QosSimpleAudio>();
    // Loads the real table in place of the fixture's made-up one; the component serves as the host
    // of the load, which needs frames to finish.
    auto load = Game::GD_Audio::StartLoad(*host);
    ASSERT_TRUE(app.reach([&load] { return load.hasEnded(); }, 100));
    // Walks the enum by number, so a moment added after PresentFly is not checked until this bound
    // moves.
    for (int s = 0; s <= int(Qos::GameSound::PresentFly); ++s) {
        const auto id = Qos::SoundId(Qos::GameSound(s));
        EXPECT_NE(Game::GD_Audio::GetAudioClip(id), nullptr) << id;
    }
    for (Qos::GameMusic m : {Qos::GameMusic::Title, Qos::GameMusic::Run, Qos::GameMusic::Result, Qos::GameMusic::ResultFail}) {
        const auto id = Qos::MusicId(m);
        // Must stop the test on a missing clip, as the next line reads its duration.
        ASSERT_NE(Game::GD_Audio::GetAudioClip(id), nullptr) << id;
        EXPECT_GT(Game::GD_Audio::GetAudioClip(id)->duration(), 5.0) << id << " is a music loop";
    }
}

}  // namespace

// What the goal sounds like: the heart count ticks at a rising pitch, each present flying in
// is heard, and at the answer the run music fades out under its jingle, a refusal as well.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/GameSounds.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "game/data/GD_Audio.h"
#include "tests/app/AppTestWorld.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using namespace playertest;

struct Played {
    std::string clip;
    float pitch = 1;
};

// Adds the sound system to a goal run. The app's sound state is static and outlives a world, so it
// is reset at both ends and each SoundGoal starts afresh.
struct SoundGoal {
    SoundGoal(int red, int pink, bool goodPresent) {
        apptest::resetApp();
        r = w.RunningRunner(eng::Vec3(0.6f, 0, 14.5f));
        w.PickUp(0, red);
        w.PickUp(1, pink);
        w.Present(goodPresent);
        goal = w.Goal(20);
        eng::SceneObject* system = w.world.createObject("QoSys");
        audio = system->addComponent<QosSimpleAudio>();
        Qos::QoSys::m_goQoSys = system;
        Game::GD_Audio::Setup();
        // Has to follow Setup, since sound() appends to m_Datas, and precede PlayGameMusic, which
        // needs bgm_game to be registered.
        for (const char* id : {"bgm_game", "bgm_result", "bgm_result_fail", "se_heart", "se_gameover", "se_clear",
                               "se_propose_great", "se_flower_get"})
            sound(id);
        Qos::PlayGameMusic(Qos::GameMusic::Run);
        // This step comes before the contact, so it is not part of the frame numbers used below.
        w.world.step();
    }
    // The body of a destructor runs before the members go, so the reset happens while w and its
    // QoSys object still exist.
    ~SoundGoal() { apptest::resetApp(); }

    // Registers a silent clip under the id: 20000 frames at 1000 Hz are 20 s, longer than the 318
    // frames (5.3 s) up to the answer. Silence is enough because the tests look at names, pitches
    // and volumes.
    void sound(const std::string& id) {
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = id;
        clip->sampleRate = 1000;
        clip->channels = 1;
        clip->frameCount = 20000;
        clip->samples.assign(clip->frameCount, 0);
        Game::AudioData data;
        data.m_Id = id;
        data.m_Clip = clip;
        data.m_Prio = 64;
        Game::GD_Audio::m_Datas->push_back(data);
    }
    // The effects started so far, with their pitches, from the device's record of calls.
    std::vector<Played> effects() const {
        const auto* device = eng::headless<eng::HeadlessAudioDevice>(w.world.services().audio);
        std::vector<Played> out;
        const std::vector<std::string>& calls = device->calls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            std::istringstream in(calls[i]);
            std::string verb, channel, clip;
            in >> verb >> channel >> clip;
            // Recorded calls read as verb, channel, clip. The se_ prefix keeps the music's own
            // plays out of the list.
            if (verb != "play" || clip.rfind("se_", 0) != 0) continue;
            out.push_back({clip});
            // A pitch other than 1 is set right after the play.
            const std::string pitchCall = "pitch " + channel + " ";
            // Only the very next call counts, and only on the same channel. The space that ends
            // pitchCall keeps channel 1 from matching channel 10, and what follows it is the
            // number.
            if (i + 1 < calls.size() && calls[i + 1].rfind(pitchCall, 0) == 0)
                out.back().pitch = std::stof(calls[i + 1].substr(pitchCall.size()));
        }
        return out;
    }
    eng::AudioChannel* music() const { return audio->m_BgmInfo.m_AudioSource.get(); }
    // Empty when the channel holds no clip, so a comparison with a track name also works between
    // two tracks.
    std::string musicName() const { return music()->clip() ? music()->clip()->name : ""; }

    PlayerWorld w;
    GamePlayerCtrl* r = nullptr;
    eng::SceneObject* goal = nullptr;
    QosSimpleAudio* audio = nullptr;
};

// 276 - 0.7 x 60 = 234.
constexpr int CountFrame = 234;   // the score shows 0.7 s before its last update (frame 276)
constexpr int AnswerFrame = 318;  // with one present

TEST(GoalSoundTest, TheCountTicksRiseAndEachPresentIsHeard) {
    SoundGoal g(2, 2, true);  // 80 points capped to 40, then a good present
    g.r->GetHitCtrl()->Enter(*g.goal->find("GoalCheck"));
    g.w.world.stepFrames(CountFrame - 2);
    for (const Played& p : g.effects()) EXPECT_NE(p.clip, "se_heart") << "no tick before the count";
    // Ends in frame 316, two short of the answer, when the count and the present have both been
    // heard.
    g.w.world.stepFrames(AnswerFrame - CountFrame);
    std::vector<float> ticks;
    for (const Played& p : g.effects())
        if (p.clip == "se_heart") ticks.push_back(p.pitch);
    // Has to be an ASSERT, because ticks[4] is read below. That is the count's last tick, at the
    // capped 40 points; the present's tick follows it and must be higher still.
    ASSERT_EQ(ticks.size(), 6u) << "five ticks of the count and one for the present";
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i], ticks[i - 1]) << "tick " << i;
    EXPECT_NEAR(ticks[4], Qos::HeartCountPitch(40), 1e-3);
}

// The bad present leaves 40 - 5 = 35 points, a refusal, or 80 - 5 = 75, a success. Both cases must
// fade the same way and differ only in jingle and result music.
TEST(GoalSoundTest, AtTheAnswerTheRunMusicFadesAndTheResultBringsItsOwn) {
    struct Case {
        int flowers;  // of each kind
        const char* jingle;
        const char* resultMusic;
    };
    const Case cases[] = {
        {2, "se_gameover", "bgm_result_fail"},  // 40 points and a bad present: a refusal
        {20, "se_clear", "bgm_result"},         // 80 points and a bad present: a success
    };
    for (const Case& c : cases) {
        SoundGoal g(c.flowers, c.flowers, false);
        g.r->GetHitCtrl()->Enter(*g.goal->find("GoalCheck"));
        g.w.world.stepFrames(AnswerFrame - 1);
        ASSERT_EQ(g.musicName(), "bgm_game");
        EXPECT_EQ(g.music()->volume(), 1.f) << "the run music plays through the count";
        g.w.world.step();
        const auto fx = g.effects();
        ASSERT_FALSE(fx.empty());
        EXPECT_EQ(fx.back().clip, c.jingle);
        float last = g.music()->volume();
        int frames = 0;
        // The limit of 60 frames ends the loop if the track never changes. It also means that a
        // MusicFadeOut much above 1 s would fail the check below.
        while (g.musicName() == "bgm_game" && frames < 60) {
            g.w.world.step();
            ++frames;
            // Asked again after the step, which may have ended the run music; the volume would
            // then no longer belong to the fade.
            if (g.musicName() == "bgm_game") {
                EXPECT_LT(g.music()->volume(), last) << "fading, frame " << frames;
                last = g.music()->volume();
            }
        }
        EXPECT_NEAR(frames, Qos::MusicFadeOut * 60, 2) << "faded out in " << Qos::MusicFadeOut << " s";
        // 300 frames are 5 s, past the 4 s between the answer and the end of the game, so the
        // result music has had time to start.
        g.w.world.stepFrames(300);
        EXPECT_EQ(g.musicName(), c.resultMusic) << "the result screen has its music";
        EXPECT_TRUE(g.music()->loop());
    }
}

}  // namespace

// The title sounds as the real app boots it: its music plays, every option button and the
// start tap click, and the start fades the title music into the run music.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSounds.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "tests/menu/MenuTestWorld.h"

namespace {

// Same positions as the title's own tests (540x960).
constexpr eng::Vec2 OptionButton{445, 915};
constexpr eng::Vec2 VibrationSwitch{270, 525};
constexpr eng::Vec2 OutsideThePanel{270, 120};
constexpr eng::Vec2 Middle{270, 480};

TEST(MenuSoundTest, ButtonsClickAndTheStartFadesTheTitleMusicIntoTheRun) {
    menutest::BootedApp app;
    ASSERT_TRUE(app.bootToTitleWait());
    const auto* device = eng::headless<eng::HeadlessAudioDevice>(app.world.services().audio);
    auto clicks = [&] {
        return std::count_if(device->calls().begin(), device->calls().end(),
                             [](const std::string& c) { return c.rfind("play ", 0) == 0 && c.find(" Se_Button ") != std::string::npos; });
    };
    QosSimpleAudio* audio = Qos::QoSys::GetGoQoSys()->getComponent<QosSimpleAudio>();
    eng::AudioChannel* music = audio->m_BgmInfo.m_AudioSource.get();
    auto musicName = [&] { return music->clip() ? music->clip()->name : std::string(); };
    app.world.stepFrames(60);
    EXPECT_EQ(musicName(), "Bgm_Title");
    EXPECT_EQ(music->volume(), 1.f) << "faded in";
    EXPECT_EQ(clicks(), 0);

    const eng::Vec2 taps[] = {OptionButton, VibrationSwitch, OutsideThePanel};
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        app.tapAt(taps[i]);
        app.world.step();
        EXPECT_EQ(clicks(), long(i + 1)) << "tap " << i;
    }
    EXPECT_TRUE(app.inTitleWait());

    app.tapAt(Middle);
    app.world.step();
    EXPECT_EQ(clicks(), 4) << "the start tap clicks too";
    // The title music fades out, then the run music fades in: no frame jumps.
    float last = music->volume();
    std::vector<std::string> heard{musicName()};
    for (int frame = 0; frame < 240; ++frame) {
        app.world.step();
        const float v = musicName().empty() ? 0.f : music->volume();
        EXPECT_LE(std::abs(v - last), 1.f / (Qos::MusicFadeOut * 60) + 1e-4f) << "frame " << frame;
        last = v;
        if (!musicName().empty() && musicName() != heard.back()) heard.push_back(musicName());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Bgm_Title", "Bgm_Game"}));
    EXPECT_EQ(music->volume(), 1.f);
}

}  // namespace

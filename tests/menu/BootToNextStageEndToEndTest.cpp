// The whole app headless, through its real scenes, transitions and save file (in a data
// folder of the test's own): boot, the title and its hand-over, stage 1 played by the bot
// through the touch queue to a clear, the result tap, stage 2 built behind the cover and
// saved, and the title wait again.
#include <fstream>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/SaveFileFormat.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/StageRun.h"
#include "menu/MenuTitle.h"
#include "tests/menu/MenuTestWorld.h"

namespace {

using Game::AutoPlay::AutoPlayer;
using Game::AutoPlay::StageWatch;

// Reads the stage level back from the save file, independently of the running app. A file that is
// missing, does not decode, or holds no object with the field gives nullopt, so the caller can
// test for "nothing saved yet" without a separate check.
std::optional<int> savedStageLevel(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<std::string> text = Qos::SaveFileFormat::Decode(bytes);
    if (!text) return std::nullopt;
    // With exceptions turned off, bad JSON yields a discarded value, which the object check below
    // rejects.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("m_StageLevel")) return std::nullopt;
    return j["m_StageLevel"].get<int>();
}

// The log lines in order: each of `expected` after the one before it.
void expectInOrder(const eng::LogCapture& log, const std::vector<std::string>& expected) {
    // Carried from one expected text to the next and never moved back, which is what enforces the
    // order.
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < log.lines().size() && log.lines()[at].text.find(want) == std::string::npos) ++at;
        EXPECT_LT(at, log.lines().size()) << "missing, or out of order: \"" << want << "\"";
        // Once the log has run out, every later text would fail too, so only the first missing one
        // is reported.
        if (at == log.lines().size()) return;
        // Steps past the matched line, so a text listed twice needs two separate log lines.
        ++at;
    }
}

TEST(BootToNextStageEndToEndTest, BootTitleStageOneClearedByTheBotThenStageTwoWaitsOnTheTitle) {
    menutest::BootedApp app;
    eng::LogCapture log;
    ASSERT_TRUE(Qos::BootApp(app.world));
    AutoPlayer bot;
    StageWatch watch;
    int frame = 0;
    // Runs frames until the condition holds or the limit is spent. Touches go in before the step
    // that consumes them, and the watch looks at the world after it. The limit counts afresh in
    // each call, while the frame number runs on through the whole test for the bot and the watch.
    auto play = [&](auto done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i, ++frame) {
            for (const auto& touch : bot.Decide(app.world, frame)) Game::AutoPlay::ApplyTouch(app.world.input(), touch);
            app.world.step();
            watch.AfterFrame(app.world, frame);
        }
        // Asked again because the last permitted frame may have been the one that met the
        // condition.
        return done();
    };
    ASSERT_TRUE(play([&] { return app.inTitleWait(); }, 600)) << "boot never reached the title wait";
    EXPECT_EQ(AppCommon::GetStageNo(), 1);
    MenuTitle* title = app.world.findFirst<MenuTitle>(true);
    ASSERT_TRUE(title && title->m_IsMainGameTestTransition) << "the title handed over to the preloaded game";
    EXPECT_NE(app.world.findScene("MenuTitle"), nullptr) << "the title stays open underneath";
    EXPECT_FALSE(savedStageLevel(app.saveFile())) << "nothing saved before the first stage is over";

    ASSERT_TRUE(play([&] { return watch.HasResult(); }, 60 * 120)) << "stage 1 reached no result";
    ASSERT_TRUE(watch.Result().cleared()) << Game::AutoPlay::FormatResultLine(watch.Result());
    ASSERT_TRUE(play([&] { return watch.NextAttemptReady(); }, 60 * 30)) << "the result tap led to no next stage";
    ASSERT_TRUE(play([&] { return app.inTitleWait(); }, 600));
    EXPECT_EQ(AppCommon::GetStageNo(), 2);
    eng::SceneObject* stageNo = app.overlayCanvas()->find("Text_StageNo");
    EXPECT_EQ(stageNo->getComponent<eng::Text>()->text(), "02");
    // The saved level counts from 0 and the stage number from 1, so 1 in the file means stage 2.
    EXPECT_EQ(savedStageLevel(app.saveFile()), 1) << "the save file holds the next stage";

    // The title music is listed at both ends: the second entry can only be met by a line logged
    // after the save, which shows that the title came round again.
    expectInOrder(log, {
        "*** QoSys Start",
        "セーブデータファイルが存在しません",
        "MenuTitleへ遷移",
        "タイトル画面 Start",
        "PlayBGM bgm_title",
        "analytics: Start Level_1",
        "analytics: Complete Level_1",
        "セーブデータファイルを保存しました：" + app.saveFile(),
        "PlayBGM bgm_title",
    });
}

}  // namespace

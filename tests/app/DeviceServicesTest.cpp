// Vibration, local notifications, the screenshot aid and the small common services.
#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "app/AppCommon.h"
#include "app/LusScreenShot.h"
#include "app/QosLocalNotification.h"
#include "app/QoSys.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessDevice.h"
#include "engine/platform/HeadlessNotifications.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/flow/MainGameTest.h"
#include "tests/app/AppTestWorld.h"

namespace {

// The recorded list keeps growing over the whole test, so the later steps are judged by its
// length: two entries from the first pair of calls, 40 for the small one and 400 for the large,
// and nothing added after that.
TEST(VibrationTest, OnlyWithTheSwitchOnAndOnADeviceThatVibrates) {
    apptest::AppWorld app;
    auto* vibration = eng::headless<eng::HeadlessVibration>(app.world.services().vibration);
    AppCommon::SetVibrationSmall();
    AppCommon::SetVibrationLarge();
    EXPECT_EQ(vibration->vibrations(), (std::vector<std::int64_t>{40, 400}));

    AppCommon::SetIsEnableVibration(false);
    AppCommon::SetVibrationSmall();
    AppCommon::SetVibrationLarge();
    AppCommon::SetIsEnableVibration(true);
    // The switch is back on by now, so the missing motor alone has to hold back the last call.
    vibration->setHasVibrator(false);
    AppCommon::SetVibrationSmall();
    EXPECT_EQ(vibration->vibrations().size(), 2u) << "switched off or no motor: no vibration";
}

// Three calls run before any check, so the counts are totals: one channel registration for all of
// them, two cancels of displayed notifications and a single scheduled reminder. Setting the
// reminder again must not pile up a second one.
TEST(NotificationTest, ChannelRegisteredOnceAndTheReminderFiresADayLater) {
    apptest::AppWorld app;
    auto* notifications = eng::headless<eng::HeadlessNotifications>(app.world.services().notifications);
    // Taken ahead of the calls, so the measured delay can't come out below a full day of 24 * 60 *
    // 60 = 86400 seconds. The cast to seconds drops fractions, and the upper bound of 86401 leaves
    // the test a little time to run.
    const auto before = std::chrono::system_clock::now();
    AppCommon::SetNotification();
    AppCommon::SetNotification();
    QosLocalNotification::CancelNotificationIcon(true);
    EXPECT_EQ(notifications->channelRegistrations(), 1);
    const eng::NotificationChannel& channel = notifications->channels().at("QosChannelId_rwbk73");
    EXPECT_EQ(channel.name, "Default ChannelName");
    EXPECT_EQ(channel.description, "Channel Description");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_EQ(notifications->displayedCancels(), 2);
    ASSERT_EQ(notifications->scheduled().size(), 1u) << "each reminder replaces the last";
    const eng::Notification n = notifications->scheduled()[0];
    EXPECT_EQ(n.title, "Let's enjoy shopping!!");
    EXPECT_EQ(n.text, "We only accept piggy bank.");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.channelId, "QosChannelId_rwbk73");
    const auto delay = std::chrono::duration_cast<std::chrono::seconds>(n.fireTime - before).count();
    EXPECT_GE(delay, 86400);
    EXPECT_LE(delay, 86401);
    EXPECT_EQ(AppCommon::m_NotificationTimer, 60.f);
}

// Works on a hand-filled time, so neither a world nor the real clock is involved. In std::tm years
// count from 1900 and months from 0, which is why month 2 comes out as 03 in the name. Hour 15 is
// written as 03.
TEST(ScreenShotTest, FileNamesCountAndUseTheTwelveHourClock) {
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 2;
    t.tm_hour = 15;
    t.tm_min = 4;
    t.tm_sec = 5;
    EXPECT_EQ(LusScreenShot::FileName(12, t), "Assets/ScreenShots/ScreenShot_012_20250302030405.png");
    // Midnight is the edge of the twelve-hour clock: hour 0 must be written as 12, not 00. Noon,
    // tried next, stays 12.
    t.tm_hour = 0;
    EXPECT_EQ(LusScreenShot::FileName(1, t), "Assets/ScreenShots/ScreenShot_001_20250302120405.png");
    t.tm_hour = 12;
    // Three digits are a minimum width: 1 becomes 001 and 12 becomes 012, while 1234 keeps all
    // four digits and is not cut.
    EXPECT_EQ(LusScreenShot::FileName(1234, t), "Assets/ScreenShots/ScreenShot_1234_20250302120405.png");
    EXPECT_EQ(LusScreenShot::NoticeText(1), "Take a ScreenShot\nNo.001");
}

// Covers the whole path from key to notice: the first frame after the start makes the folder, the
// frame with the key down sends one capture request, and the notice is looked up two frames later.
TEST(ScreenShotTest, SpaceKeyCapturesAndShowsTheNoticeForASecond) {
    apptest::AppWorld app;
    app.world.setActiveScene(&app.world.createScene("Scene"));
    Qos::QoSys::QoSysStart();
    app.world.step();
    // The path is relative to the app, so the folder has to appear inside the test's own data
    // folder.
    EXPECT_TRUE(std::filesystem::is_directory(app.folder / "Assets/ScreenShots"));
    auto* capture = eng::headless<eng::HeadlessScreenCapture>(app.world.services().screenCapture);
    eng::LogCapture quiet;  // a headless capture is refused with a line
    app.world.input().keyPress(eng::Key::Space);
    app.world.step();
    app.world.input().keyRelease(eng::Key::Space);
    ASSERT_EQ(capture->requests().size(), 1u);
    // Searching backwards from position 0 tests for a prefix. The rest of the name holds the
    // current time and can't be predicted.
    EXPECT_EQ(capture->requests()[0].rfind("Assets/ScreenShots/ScreenShot_001_", 0), 0u) << capture->requests()[0];
    app.world.step();
    app.world.step();
    eng::SceneObject* notice = Qos::QoSys::GetGoQoSysUI()->find("ScreenShotCanvas/ScreenShotNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(notice->find("Text")->getComponent<eng::Text>()->text(), "Take a ScreenShot\nNo.001");
    // At 60 frames a second, 61 frames are just over the second for which the notice stays up.
    app.world.stepFrames(61);
    EXPECT_FALSE(notice->activeSelf());
}

// The Add forms clamp their result. Coins stop at the bottom, as 3 - 5 gives 0 and not -2, and the
// rank stops at 998 however much is added.
TEST(AppCommonServicesTest, CountersStayInTheirClamps) {
    apptest::AppWorld app;
    AppCommon::SetHaveCoin(3);
    AppCommon::AddHaveCoin(-5);
    EXPECT_EQ(AppCommon::GetHaveCoin(), 0);
    AppCommon::SetHaveCoin(100);
    AppCommon::SetHaveCoinMax();
    EXPECT_EQ(AppCommon::GetHaveCoin(), 9999999);
    AppCommon::AddPlayerRank(2000);
    EXPECT_EQ(AppCommon::GetPlayerRank(), 998);
    AppCommon::SetPlayerExp(999999990);
    // 999999990 + 2000000000 is 2999999990, more than a signed 32-bit integer holds (2147483647).
    // The limit of 999999999 must therefore be applied without first forming that sum in 32 bits.
    AppCommon::AddPlayerExp(2000000000);
    EXPECT_EQ(AppCommon::GetPlayerExp(), 999999999) << "no overflow on the way";
    AppCommon::SetPlayerRank(5000);
    EXPECT_EQ(AppCommon::GetPlayerRank(), 5000) << "the Set forms trust their callers";
}

// Fills the cache by hand, with one path entered twice, to show what a release takes out; then
// looks up objects by name in a small tree of three levels.
TEST(AppCommonServicesTest, SpriteSheetCacheAndChildLookup) {
    apptest::AppWorld app;
    AppCommon::m_MultiTexSprites.push_back({"UI/A", {}});
    AppCommon::m_MultiTexSprites.push_back({"UI/B", {std::make_shared<eng::Sprite>(nullptr, "Star")}});
    AppCommon::m_MultiTexSprites.push_back({"UI/A", {}});
    EXPECT_NE(AppCommon::GetMultiTexSprite("UI/B", "Star"), nullptr);
    // A known path without the wanted sprite gives null, as does the unknown path below, for which
    // the error line is checked as well.
    EXPECT_EQ(AppCommon::GetMultiTexSprite("UI/B", "Moon"), nullptr);
    {
        eng::LogCapture log;
        EXPECT_EQ(AppCommon::GetMultiTexSprite("UI/C", "Star"), nullptr);
        EXPECT_TRUE(log.contains("<color=red>GetMultiTexSprite: not found multi tex sprite [UI/C]</color>"));
    }
    AppCommon::ReleaseMultiTexSprite("UI/Nothing");
    EXPECT_EQ(AppCommon::m_MultiTexSprites.size(), 3u);
    // Removes only the first entry with that path: of A, B, A the entries B and A remain, so B
    // moves to the front.
    AppCommon::ReleaseMultiTexSprite("UI/A");
    ASSERT_EQ(AppCommon::m_MultiTexSprites.size(), 2u);
    EXPECT_EQ(AppCommon::m_MultiTexSprites[0].m_Path, "UI/B");
    // An empty path stands for the whole cache, not for an entry without a name.
    AppCommon::ReleaseMultiTexSprite("");
    EXPECT_TRUE(AppCommon::m_MultiTexSprites.empty());

    eng::SceneObject* parent = app.world.createObject("Panel");
    eng::SceneObject* child = app.world.createObject("Box", parent);
    eng::SceneObject* grandchild = app.world.createObject("Label", child);
    // With the middle object switched off, the search must still pass through it to reach the
    // label below. It also counts the starting object itself as a match, and a null parent gives
    // null.
    child->setActive(false);
    EXPECT_EQ(AppCommon::GetChildSceneObject(parent, "Label"), grandchild);
    EXPECT_EQ(AppCommon::GetChildSceneObject(parent, "Panel"), parent);
    EXPECT_EQ(AppCommon::GetChildSceneObject(parent, "None"), nullptr);
    EXPECT_EQ(AppCommon::GetChildSceneObject(nullptr, "Label"), nullptr);
}

// Six calls, two for each status, leave just three lines, so a status is not logged for both
// values of the argument. The answer is true even when the network is reported as unreachable.
TEST(AppCommonServicesTest, ReachabilityIsLoggedAndAlwaysTrue) {
    apptest::AppWorld app;
    auto* reach = eng::headless<eng::HeadlessReachability>(app.world.services().reachability);
    eng::LogCapture log;
    for (auto status : {eng::NetworkReachability::LocalArea, eng::NetworkReachability::CarrierData,
                        eng::NetworkReachability::NotReachable}) {
        reach->setStatus(status);
        EXPECT_TRUE(AppCommon::IsInternetReachable(false));
        EXPECT_TRUE(AppCommon::IsInternetReachable(true));
    }
    EXPECT_EQ(log.texts(eng::LogLevel::Info),
              (std::vector<std::string>{"InternetCheck : reachable via Wifi or cable", "InternetCheck : reachable carrier data network",
                                        "InternetCheck : internet not reachable"}));
}

// Follows the two background scenes from load to unload. Asked about one scene, IsEndUnloadScenes
// turns false once that scene is there, so the waits for loading test its negation; without an
// argument it turns true again when both are gone.
TEST(AppCommonServicesTest, BackgroundScenesLoadInactiveAndUnload) {
    apptest::AppWorld app;
    app.world.setActiveScene(&app.world.createScene("Title"));
    auto* common = app.world.createObject("QoSys")->addComponent<AppCommon>();
    app.world.step();
    eng::LogCapture quiet;
    common->LoadScenes();
    EXPECT_TRUE(common->IsEndUnloadScenes()) << "nothing is ready yet";
    ASSERT_TRUE(app.reach([common] { return !common->IsEndUnloadScenes(AppCommon::LoadSceneNo::MainGame); }, 10));
    eng::Scene* game = app.world.findScene("MainGame");
    ASSERT_NE(game, nullptr);
    for (eng::SceneObject* root : game->rootObjects()) EXPECT_FALSE(root->activeSelf()) << root->name();
    EXPECT_EQ(common->GetRootCanvasEntry(AppCommon::LoadSceneNo::MainGame), game->findRoot("AppCanvas"));
    // Passing true lets the search include inactive objects. Without it the component could not be
    // found here, since the roots of its scene are switched off.
    EXPECT_EQ(app.world.findFirst<Game::MainGameTest>(true)->isStarted(), false) << "nothing of it starts";
    ASSERT_TRUE(app.reach([common] { return !common->IsEndUnloadScenes(AppCommon::LoadSceneNo::TestSetting); }, 10));
    eng::Scene* settings = app.world.findScene("TestSetting");
    ASSERT_NE(settings, nullptr);
    for (eng::SceneObject* root : settings->rootObjects()) EXPECT_FALSE(root->activeSelf()) << root->name();

    common->UnloadScenes();
    ASSERT_TRUE(app.reach([common] { return common->IsEndUnloadScenes(); }, 10));
    EXPECT_EQ(app.world.findScene("MainGame"), nullptr);
    EXPECT_EQ(app.world.findScene("TestSetting"), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessDevice.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

namespace {

TEST(DeviceServicesTest, DefaultServicesAreHeadlessAndSettable) {
    eng::World world;
    eng::Services& s = world.services();
    auto* reach = eng::headless<eng::HeadlessReachability>(s.reachability);
    auto* platform = eng::headless<eng::HeadlessPlatformInfo>(s.platform);
    ASSERT_TRUE(reach && platform);
    EXPECT_TRUE(s.files && s.browser && s.vibration && s.notifications && s.analytics && s.social &&
                s.screenCapture && s.audio);

    // Set through the concrete type but read through the service pointer, so this passes only if
    // both reach the same object.
    reach->setStatus(eng::NetworkReachability::CarrierData);
    EXPECT_EQ(s.reachability->status(), eng::NetworkReachability::CarrierData);
    platform->setKind(eng::PlatformKind::IOS);
    EXPECT_EQ(s.platform->kind(), eng::PlatformKind::IOS);
}

TEST(DeviceServicesTest, VibrationRecordsLengthsAndRefusesNonPositiveOnes) {
    eng::HeadlessVibration vibration;
    eng::LogCapture log;
    vibration.vibrate(400);
    vibration.vibrate(40);
    vibration.vibrate(0);
    vibration.vibrate(-5);
    vibration.cancel();
    EXPECT_EQ(vibration.vibrations(), (std::vector<std::int64_t>{400, 40}));
    EXPECT_EQ(vibration.cancels(), 1);
    // One warning each for 0 and -5; the two accepted lengths and the cancel add none.
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);
    EXPECT_FALSE(log.contains("vibration: 40 ms")) << "every vibration is logged only in a debug run";
    vibration.setLogEach(true);
    vibration.vibrate(40);
    // Exactly one, because the earlier 40 ms call came before logging was switched on.
    EXPECT_EQ(log.count("vibration: 40 ms"), 1);
}

TEST(DeviceServicesTest, ScreenCaptureHeadlessWritesNothingAndSaysSo) {
    eng::World world;
    std::string file = world.services().files->persistentDataPath() + "/shot.png";
    eng::LogCapture log;
    EXPECT_FALSE(world.services().screenCapture->captureNextFrame(file));
    world.step();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log.contains(file));
    // The refused capture is still recorded as a request, so callers can be tested without an
    // image.
    EXPECT_EQ(eng::headless<eng::HeadlessScreenCapture>(world.services().screenCapture)->requests(),
              std::vector<std::string>{file});
}

}  // namespace

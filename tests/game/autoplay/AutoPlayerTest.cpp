// The bot on a screen it cannot touch: no touches, one clear error line, no crash.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"

namespace {

TEST(AutoPlayer, ZeroSizeScreenGetsNoTouches) {
    eng::World world;
    world.screen().width = 0;
    world.screen().height = 960;
    Game::AutoPlay::AutoPlayer bot;
    eng::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(bot.Decide(world, frame).empty());
        world.step();
    }
    EXPECT_EQ(log.count("AutoPlayer: the screen is 0x960 pixels; the bot has nowhere to touch"), 1);
}

}  // namespace

#include "game/flow/TitleOperator.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "menu/MenuTitle.h"

namespace {

// With quarter-second frames the two seconds are used up exactly after eight frames of
// "IsGameStart": the game flag waits for the ninth, where the sum first exceeds them.
TEST(TitleOperatorTest, IsGameTurnsTrueInTheFirstFrameBeyondTwoSeconds) {
    eng::WorldOptions options;
    options.fixedFrameStep = 0.25f;
    eng::World world(options);
    eng::SceneObject* control = world.createObject("AppControl");
    auto* op = control->addComponent<Game::TitleOperator>();
    int frame = 0, firstTrue = 0;
    while (frame < 40 && !firstTrue) {
        world.step();
        ++frame;
        if (op->m_IsGame) firstTrue = frame;
    }
    // Frame 1 starts the chain and "ResourceLoad" waits a frame; "IsGameStart" counts from
    // frame 2, so its ninth frame is frame 10.
    EXPECT_EQ(firstTrue, 10);
    EXPECT_EQ(op->m_MenuTitle.get(), nullptr) << "no title script on this object";
}

}  // namespace

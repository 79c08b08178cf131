/*
 * Tests that images showing the same moving rect scroll together. GameRainbowRectCtrl moves one
 * rect with world time; SetInfo copies its present value to an image and makes the image visible.
 * The image then holds still for one frame and follows the shared rect from the next.
 */
#include "game/player/GameRainbowCtrl.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"

namespace {

using Game::GameRainbowCtrl;
using Game::GameRainbowRectCtrl;

// Members are initialised in the order they are declared, so world must stay above rect, which is
// created in it.
struct Rig {
    eng::World world;
    GameRainbowRectCtrl* rect = world.createObject("Grade")->addComponent<GameRainbowRectCtrl>();
    GameRainbowCtrl* make(const char* name) {
        eng::SceneObject* o = world.createObject(name);
        o->addComponent<eng::RawImage>()->setEnabled(false);
        return o->addComponent<GameRainbowCtrl>();
    }
    static float x(GameRainbowCtrl* c) { return c->object().getComponent<eng::RawImage>()->uvRect().x; }
};

TEST(GameRainbowCtrlTest, ShowsTheRectOfThatMomentStaysStillAFrameThenScrollsWithIt) {
    Rig r;
    GameRainbowCtrl* a = r.make("A");
    r.world.stepFrames(30);
    // 30 frames are 0.5 s, and 0.5 x 2 gives 1.
    EXPECT_NEAR(r.rect->GetRect().x, 1.f, 1e-4) << "two texture widths a second";
    a->SetInfo(r.rect);
    auto* image = a->object().getComponent<eng::RawImage>();
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color(), eng::Color(1, 1, 1, 1));
    const float shown = Rig::x(a);
    EXPECT_NEAR(shown, 1.f, 1e-4);
    r.world.step();
    EXPECT_EQ(Rig::x(a), shown) << "still for one frame";
    r.world.step();
    EXPECT_NEAR(Rig::x(a), r.rect->GetRect().x, 1e-6);
}

TEST(GameRainbowCtrlTest, TwoImagesOnOneRectScrollInStepFromTheFrameAfterTheLaterSwitch) {
    Rig r;
    GameRainbowCtrl* a = r.make("A");
    GameRainbowCtrl* b = r.make("B");
    r.world.step();
    a->SetInfo(r.rect);
    r.world.stepFrames(5);
    b->SetInfo(r.rect);
    r.world.step();
    // The later image is in its still frame while the earlier one has already scrolled on, so they
    // differ for exactly this step.
    EXPECT_NE(Rig::x(a), Rig::x(b));
    r.world.step();
    EXPECT_EQ(Rig::x(a), Rig::x(b));
}

TEST(GameRainbowCtrlTest, DisablingTheObjectHidesTheImageAndSetInfoShowsItAgain) {
    Rig r;
    GameRainbowCtrl* a = r.make("A");
    r.world.step();
    a->SetInfo(r.rect);
    a->object().setActive(false);
    EXPECT_FALSE(a->object().getComponent<eng::RawImage>()->enabled());
    // Disabling also clears the update flag, so SetInfo is called again after the object is
    // reactivated.
    EXPECT_FALSE(a->m_IsUpdate);
    a->object().setActive(true);
    a->SetInfo(r.rect);
    EXPECT_TRUE(a->object().getComponent<eng::RawImage>()->enabled());
}

}  // namespace

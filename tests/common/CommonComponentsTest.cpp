// The common components, each to the frame: fades, timers, the delayed scale, the bob, the
// spin and the button press.
#include <gtest/gtest.h>

#include <cmath>

#include "common/CmnButtonPressedController.h"
#include "common/CmnFades.h"
#include "common/CmnMotion.h"
#include "common/CmnTimers.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace {

// Most tests put a component on an object in a bare World, set it up, step a known number of
// frames and compare the result with a value worked out at 60 frames a second, the count this
// constant holds. An eng::Ref turns false once its target is destroyed, which shows whether a
// finished component removed only itself or its whole object. The button test calls the pointer
// handlers directly, and the billboard test also needs a camera registered in static state, which
// it clears at the end.
constexpr int Second = 60;

TEST(CmnFadesTest, ATextFadesInOverASecondThenOnlyTheComponentGoes) {
    eng::World world;
    eng::SceneObject* o = world.createObject("Label");
    auto* text = o->addComponent<eng::Text>();
    eng::Ref<CmnTextFadeInOut> fade = o->addComponent<CmnTextFadeInOut>();
    // The arguments are the time in seconds, the first alpha, the last alpha and whether the whole
    // object is destroyed at the end. Despite the setter's name, the two alphas decide the
    // direction, here a fade in.
    fade->SetTextFadeOut(1, 0, 1, false);
    // The first alpha is applied by the call itself, before any frame runs, so the label does not
    // flash at full strength.
    EXPECT_EQ(text->color().a, 0.f);
    world.stepFrames(30);
    EXPECT_NEAR(text->color().a, 0.5f, 1e-4);
    world.stepFrames(Second - 30);
    EXPECT_NEAR(text->color().a, 1.f, 1e-4);
    world.stepFrames(2);  // the frame past the second stops it; the one after settles
    EXPECT_EQ(text->color().a, 1.f);
    EXPECT_FALSE(fade);
    eng::Ref<eng::SceneObject> kept = o;
    EXPECT_TRUE(kept);
}

TEST(CmnFadesTest, TextAndShadowFadeOutTogetherThenTheObjectIsDestroyed) {
    eng::World world;
    eng::SceneObject* o = world.createObject("Label");
    auto* text = o->addComponent<eng::Text>();
    auto* shadow = o->addComponent<eng::Shadow>();
    o->addComponent<CmnTextFadeInOutTextAndShadow>()->SetTextFadeOut(1, 1, 0, true);
    eng::Ref<eng::SceneObject> ref = o;
    world.stepFrames(15);
    // 15 of 60 frames have passed, so both alphas are 1 - 15/60 = 0.75.
    EXPECT_NEAR(text->color().a, 0.75f, 1e-4);
    EXPECT_NEAR(shadow->effectColor().a, 0.75f, 1e-4);
    world.stepFrames(Second - 15 + 2);
    EXPECT_FALSE(ref) << "the whole object goes";
}

TEST(CmnFadesTest, AnImageFadeDestroyedWhileRunningSettlesOnItsEndValue) {
    eng::World world;
    eng::SceneObject* o = world.createObject("Icon");
    auto* image = o->addComponent<eng::Image>();
    auto* fade = o->addComponent<CmnOneImageFadeInOut>();
    fade->SetTextFadeOut(2, 0.2f, 0.9f, false);
    world.stepFrames(10);
    // Only the component is destroyed, 10 frames into a fade of 120, when the alpha is still near
    // 0.26. Its removal must jump to the end value so that the image is not left half faded.
    world.destroy(fade);
    world.step();
    EXPECT_FLOAT_EQ(image->color().a, 0.9f);
}

TEST(CmnScaleAddTest, WaitsGrowsAndRemovesItself) {
    eng::World world;
    eng::SceneObject* o = world.createObject("Pop");
    eng::Ref<CmnScaleAdd> scale = o->addComponent<CmnScaleAdd>();
    // Growing takes 0.5 s, or 30 frames, after a delay of 0.25 s, or 15 frames.
    scale->SetScaleAdd(0.5f, eng::Vec3(2, 2, 2), 0.25f, 0);
    EXPECT_EQ(scale->GetEndScale(), eng::Vec3(2, 2, 2));
    world.stepFrames(16);  // 15 frames of delay, the 16th switches to growing
    EXPECT_EQ(o->localScale(), eng::Vec3(1, 1, 1));
    world.stepFrames(15);
    // 15 of the 30 growing frames are done, so the scale is halfway from 1 to 2.
    EXPECT_NEAR(o->localScale().x, 1.5f, 1e-3);
    world.stepFrames(16);
    // An exact comparison, because the end scale is set outright and not left to summed steps.
    EXPECT_EQ(o->localScale(), eng::Vec3(2, 2, 2));
    EXPECT_FALSE(scale);
}

TEST(CmnTimersTest, ThePanelIsHiddenNowAndShownAfterTwoSeconds) {
    eng::World world;
    eng::SceneObject* panel = world.createObject("Panel");
    eng::SceneObject* o = world.createObject("Timer");
    eng::Ref<CmnTimertoActive> timer = o->addComponent<CmnTimertoActive>();
    timer->SetActiveTime(2, panel, true);
    // The call puts the panel in the opposite state at once; the requested state comes when the
    // time is up.
    EXPECT_FALSE(panel->activeSelf());
    world.stepFrames(2 * Second + 1);
    EXPECT_FALSE(panel->activeSelf()) << "stops in the frame its time passes two seconds";
    world.step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(timer);
}

TEST(CmnTimersTest, TheDestroyTimerDestroysItsObjectTheFrameAfterItsTime) {
    eng::World world;
    eng::Ref<eng::SceneObject> o = world.createObject("Effect");
    o->addComponent<CmnDestroyTimer>()->SetDestroyTime(0.5f);
    // 29 frames stay one short of half a second, so rounding cannot end the timer yet.
    world.stepFrames(Second / 2 - 1);
    EXPECT_TRUE(o);
    world.stepFrames(3);  // the frame past half a second (summed 1/60 steps may reach it a frame early)
    EXPECT_FALSE(o);
    eng::Ref<eng::SceneObject> unset = world.createObject("Unset");
    unset->addComponent<CmnDestroyTimer>();
    world.step();
    EXPECT_FALSE(unset) << "a timer never set destroys at once";
}

TEST(CmnMotionTest, TheBobStartsAtItsTopAndTheSpinTurnsAtItsRate) {
    eng::World world;
    eng::SceneObject* o = world.createObject("Bob");
    // The height of 1 is the middle of the swing, which the bob adds its offset to.
    o->setLocalPosition({0, 1, 0});
    auto* bob = o->addComponent<CmnSetCosCarve>();
    // The period is one second and the reach 0.3, so the height is 1 + 0.3 * cos(2 * pi * t):
    // about 1.298 after one frame and 0.7 after 30.
    bob->m_UpdateTime = 1;
    bob->m_PosYAbsValue = 0.3f;
    world.step();
    EXPECT_NEAR(o->localPosition().y, 1 + 0.3f * std::cos(2 * 3.14159265f / 60), 1e-4);
    world.stepFrames(29);
    EXPECT_NEAR(o->localPosition().y, 1 - 0.3f, 1e-3) << "half a period: the bottom";

    eng::SceneObject* spin = world.createObject("Spin");
    spin->addComponent<CmnTestEndlessRot>()->SetInfo(2, eng::Vec3(0, 90, 0));
    world.stepFrames(Second);
    // The factor 2 times 90 degrees a second gives 180 degrees after one second.
    EXPECT_NEAR(spin->localEuler().y, 180.f, 0.1f);
}

TEST(CmnButtonPressedControllerTest, SinksWhilePressedAndComesBackWhenTheFingerLeaves) {
    eng::World world;
    eng::SceneObject* button = world.createObject("Button");
    button->addComponent<eng::Image>();
    eng::SceneObject* label = world.createObject("Text", button);
    label->addComponent<eng::Text>();
    label->setLocalPosition({0, 5, 0});
    eng::SceneObject* inner = world.createObject("Icon", button);
    auto* innerImage = inner->addComponent<eng::Image>();
    inner->setLocalPosition({3, 0, 0});
    auto* press = button->addComponent<CmnButtonPressedController>();
    press->m_PressedImage = innerImage;
    // One frame lets the controller start, with the children at their rest positions, before the
    // first event.
    world.step();
    const eng::PointerEvent e{};
    press->onPointerDown(e);
    // Pressing moves each child down by 20 and leaves x alone: 5 becomes -15, and the icon's 0
    // becomes -20.
    EXPECT_EQ(label->localPosition(), eng::Vec3(0, -15, 0));
    EXPECT_EQ(inner->localPosition(), eng::Vec3(3, -20, 0));
    press->onPointerExit(e);
    EXPECT_EQ(label->localPosition(), eng::Vec3(0, 5, 0));
    EXPECT_EQ(inner->localPosition(), eng::Vec3(3, 0, 0));
    press->onPointerEnter(e);
    EXPECT_EQ(label->localPosition(), eng::Vec3(0, -15, 0)) << "slid back on: sinks again";
    press->onPointerExit(e);
    // The release arrives while the finger is outside and must still clear the pressed state;
    // otherwise the next enter would sink the label again.
    press->onPointerUp(e);
    press->onPointerEnter(e);
    EXPECT_EQ(label->localPosition(), eng::Vec3(0, 5, 0)) << "released outside: stays up";
    EXPECT_FALSE(press->m_IsPressed);
}

}  // namespace

#include "engine/render/Camera.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace {

TEST(CmnMotionTest, TheBillboardFacesTheGroundBelowTheStageCameraAndTheFreezeFollowsWithoutTurning) {
    eng::World world;
    eng::SceneObject* cam = world.createObject("StageCamera");
    // The camera's height is left out of the aim: from (0, 0, 10) towards (0, 0, -10) the
    // direction is (0, 0, -1). Aiming at the camera itself would tilt the board upwards.
    cam->setPosition({0, 10, -10});
    Game::MainGameTestStaticInfo::SetStageCamera(cam->addComponent<eng::Camera>());
    eng::SceneObject* board = world.createObject("Board");
    board->setPosition({0, 0, 10});
    board->addComponent<CmnBillborad>()->SetInfo();
    eng::SceneObject* parent = world.createObject("Parent");
    parent->setPosition({1, 2, 3});
    parent->setEuler({0, 90, 0});
    eng::SceneObject* follower = world.createObject("Follower");
    follower->addComponent<CmnTestTransformFreeze>()->SetTransform(parent);
    world.step();
    EXPECT_NEAR(glm::length(board->forward() - eng::Vec3(0, 0, -1)), 0.f, 1e-4) << "towards (0, 0, -10)";
    EXPECT_NEAR(glm::length(follower->position() - eng::Vec3(1, 2, 3)), 0.f, 1e-5);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. The parent's 90 degree turn must not appear in the result.
    EXPECT_NEAR(std::abs(glm::dot(follower->localRotation(), eng::eulerToQuat({-135, 0, 0}))), 1.f, 1e-4)
        << "tilted, not turned with the parent (no player registered)";
    // The registration is static and outlives this world, so it is cleared before the camera is
    // destroyed with it.
    Game::MainGameTestStaticInfo::SetStageCamera(nullptr);
}

}  // namespace

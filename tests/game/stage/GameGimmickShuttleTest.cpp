/*
 * Drives two kinds of shuttle, a plain one and a scissors one, through a small scene and checks
 * their x position, facing and part rotation frame by frame. Both are handled through
 * GameGimmickShuttle and differ here in their ends, 1.6 against 2.4, and in what moves besides the
 * model: spinning parts or an animation. SetInfo has to come first, as it finds the child "Model",
 * places it and starts the run.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/stage/GameGimmick2Ctrl.h"
#include "game/stage/GameGimmick2Ctrl_scisser.h"

using Game::GameGimmick2Ctrl;
using Game::GameGimmick2Ctrl_scisser;
using eng::SceneObject;

namespace {

// Frames of 1/8 s keep every position exact.
constexpr float Step = 0.125f;

// The model starts off its lane, at z 0.7, and at a height of 0.3, so that a test can tell that
// SetInfo clears z but keeps y. The two parts are children 0 and 1, the order in which the spin
// test reads them.
template <class T>
T* MakeShuttle(eng::World& world, float modelX, SceneObject** model = nullptr) {
    SceneObject* gimmick = world.createObject("Gimmick");
    gimmick->setPosition({0, 0, 12});
    SceneObject* m = world.createObject("Model", gimmick);
    m->setLocalPosition({modelX, 0.3f, 0.7f});
    world.createObject("part0", m);
    world.createObject("part1", m);
    if (model) *model = m;
    return gimmick->addComponent<T>();
}

float WorldYaw(const SceneObject& o) { return o.euler().y; }

}  // namespace

TEST(GameGimmick2CtrlTest, StartsAtTheGivenXOrAtTheEndTheModelIsBeyond) {
    struct Case {
        bool scissors;
        float modelX, stPosX, startX;
    };
    // The given x counts only while the model lies within its ends. A model at 2.0 is beyond 1.6
    // and starts at 1.6, but the scissors reach 2.4 and so start at the given 0.5. A model exactly
    // on 1.6 is not beyond it and starts at the given -1.
    const Case cases[] = {
        {false, 0, 0.5f, 0.5f},   {false, 2.0f, 0.5f, 1.6f}, {false, -2.0f, 0.5f, -1.6f},
        {false, 1.6f, -1, -1},    {true, 2.0f, 0.5f, 0.5f},  {true, 3.0f, 0.5f, 2.4f},
        {true, -2.5f, 0.5f, -2.4f},
    };
    for (const Case& c : cases) {
        eng::World world;
        SceneObject* model = nullptr;
        // Both branches of the conditional need one common type; with the first cast to the base,
        // the second converts by itself.
        Game::GameGimmickShuttle* shuttle =
            c.scissors ? static_cast<Game::GameGimmickShuttle*>(MakeShuttle<GameGimmick2Ctrl_scisser>(world, c.modelX, &model))
                       : MakeShuttle<GameGimmick2Ctrl>(world, c.modelX, &model);
        shuttle->SetInfo(c.stPosX, false);
        EXPECT_EQ(shuttle->GetModel(), model);
        EXPECT_EQ(model->localPosition(), eng::Vec3(c.startX, 0.3f, 0))
            << (c.scissors ? "scissors " : "") << "model at " << c.modelX;
    }
}

TEST(GameGimmick2CtrlTest, RunsBetweenTheOuterLanesAndTurnsAtEachEnd) {
    struct Case {
        bool isSpdUp;
        float speed;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 1.5f}}) {
        eng::World world;
        SceneObject* model = nullptr;
        auto* shuttle = MakeShuttle<GameGimmick2Ctrl>(world, 0, &model);
        shuttle->SetInfo(0.5f, c.isSpdUp);
        EXPECT_EQ(shuttle->GetAddSpeed(), eng::Vec3(c.speed, 0, 0));
        // Read after SetInfo, so that whatever facing SetInfo gives is the base from which the
        // half turns are counted.
        const float startYaw = WorldYaw(*model);

        // Right from 0.5 until the first position past 1.6, then left until past -1.6.
        float x = 0.5f;
        bool right = true;
        int turns = 0;
        for (int frame = 1; frame <= 80; ++frame) {
            // The expected path is worked out apart from the shuttle. The end is tested after the
            // move, so the position may overshoot by at most one step, 0.125 or 0.1875, and is not
            // clamped back.
            x += (right ? 1 : -1) * c.speed * Step;
            bool turn = right ? x > 1.6f : x < -1.6f;
            world.step(Step);
            ASSERT_FLOAT_EQ(model->localPosition().x, x) << "frame " << frame;
            if (turn) {
                right = !right;
                ++turns;
                const float yaw = std::fmod(startYaw + 180.f * float(turns), 360.f);
                EXPECT_NEAR(std::abs(glm::dot(model->rotation(), eng::eulerToQuat({0, yaw, 0}))), 1.f, 1e-5f)
                    << "turns round at frame " << frame;
            }
            ASSERT_EQ(shuttle->IsMoveRight(), right) << "frame " << frame;
            ASSERT_GE(x, -1.6f - c.speed * Step);
            ASSERT_LE(x, 1.6f + c.speed * Step);
        }
        // At speed 1 the turns fall on frames 9, 35 and 61: the first run takes 9 steps, and each
        // full crossing from 1.625 to -1.625 takes 26.
        EXPECT_GE(turns, 3);
        EXPECT_FLOAT_EQ(model->localPosition().z, 0);
    }
}

TEST(GameGimmick2CtrlTest, FirstTurnComesRightAfterPassingTheLane) {
    // 0.5 + 9 x 0.125 = 1.625 is the first position past 1.6.
    eng::World world;
    SceneObject* model = nullptr;
    auto* shuttle = MakeShuttle<GameGimmick2Ctrl>(world, 0, &model);
    shuttle->SetInfo(0.5f, false);
    for (int i = 0; i < 8; ++i) world.step(Step);
    EXPECT_FLOAT_EQ(model->localPosition().x, 1.5f);
    EXPECT_TRUE(shuttle->IsMoveRight());
    world.step(Step);
    EXPECT_FLOAT_EQ(model->localPosition().x, 1.625f);
    EXPECT_FALSE(shuttle->IsMoveRight());
    world.step(Step);
    EXPECT_FLOAT_EQ(model->localPosition().x, 1.5f);
}

TEST(GameGimmick2CtrlTest, PartsSpinOppositeWaysAndNothingMovesBeforeSetInfoOrWhileHidden) {
    eng::World world;
    SceneObject* model = nullptr;
    auto* shuttle = MakeShuttle<GameGimmick2Ctrl>(world, 0.25f, &model);
    world.stepFrames(10);
    EXPECT_EQ(model->localPosition(), eng::Vec3(0.25f, 0.3f, 0.7f)) << "still before SetInfo";

    shuttle->SetInfo(0, false);
    for (int i = 0; i < 4; ++i) world.step(Step);  // 0.5 s
    // The parts turn about z at 90 degrees a second, so 0.5 s gives 45 degrees, with the sign
    // depending on the part.
    EXPECT_NEAR(std::abs(glm::dot(model->child(0)->localRotation(), eng::eulerToQuat({0, 0, 45}))), 1.f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(model->child(1)->localRotation(), eng::eulerToQuat({0, 0, -45}))), 1.f, 1e-5f);

    model->setActive(false);
    const eng::Vec3 held = model->localPosition();
    world.stepFrames(10);
    EXPECT_EQ(model->localPosition(), held);
}

TEST(GameGimmick2Ctrl_scisserTest, SpeedsUpItsAnimationAndRunsToTheWiderEnds) {
    struct Case {
        bool isSpdUp;
        float animSpeed;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 1.5f}}) {
        eng::World world;
        SceneObject* model = nullptr;
        auto* scissors = MakeShuttle<GameGimmick2Ctrl_scisser>(world, 0, &model);
        auto* animator = model->addComponent<eng::Animator>();
        // A start value that neither case expects, so that the plain case also shows SetInfo
        // writing the speed.
        animator->setSpeed(0.2f);
        scissors->SetInfo(2.0f, c.isSpdUp);
        EXPECT_FLOAT_EQ(animator->speed(), c.animSpeed);
        // 2.0 + 4 x 0.125 x speed passes 2.4 only then; its parts do not spin.
        int frames = 0;
        // At speed 1 the third step reaches 2.375, still short of 2.4, and the fourth 2.5. At 1.5
        // the second step reaches 2.375 and the third 2.5625. The limit of 20 ends the loop if the
        // turn never comes.
        while (scissors->IsMoveRight() && frames < 20) {
            world.step(Step);
            ++frames;
        }
        EXPECT_GT(model->localPosition().x, 2.4f);
        EXPECT_EQ(frames, c.isSpdUp ? 3 : 4);
        EXPECT_NEAR(std::abs(model->child(0)->localRotation().w), 1.f, 1e-6f);
    }
}

TEST(GameGimmick2CtrlTest, WithoutAModelItWarnsAndStaysStill) {
    eng::World world;
    auto* shuttle = world.createObject("Empty")->addComponent<GameGimmick2Ctrl>();
    eng::LogCapture log;
    shuttle->SetInfo(0, true);
    EXPECT_TRUE(log.contains("\"Model\""));
    // Stepping on after the failed SetInfo shows that the frame update also copes with having no
    // model.
    world.stepFrames(3);
    EXPECT_EQ(shuttle->GetModel(), nullptr);
}

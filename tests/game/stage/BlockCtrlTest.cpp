/*
 * Checks a block that bursts into pieces when the runner hits it. SetExec takes the pieces'
 * lifetime and, by the end of the next step, the block has released each Rigidbody below it,
 * thrown it away from the runner and destroyed itself. Each released piece carries a
 * BlockChildCtrl that removes it when the time is up. The runner is found through
 * MainGameTestStaticInfo, which outlives a single test and so has to be cleared after each one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/stage/BlockChildCtrl.h"
#include "game/stage/BlockCtrl.h"

using Game::BlockChildCtrl;
using Game::BlockCtrl;
using eng::Rigidbody;
using eng::SceneObject;
using eng::Vec3;

namespace {

// Pieces start kinematic, so they rest in the block until it releases them; the tests take a
// cleared flag as a sign of that release.
Rigidbody* AddPiece(eng::World& world, SceneObject* parent, const std::string& name, const Vec3& local) {
    SceneObject* piece = world.createObject(name, parent);
    piece->setLocalPosition(local);
    auto* body = piece->addComponent<Rigidbody>();
    body->setKinematic(true);
    return body;
}

SceneObject* PlaceRunner(eng::World& world, const Vec3& pos) {
    SceneObject* runner = world.createObject("Player");
    runner->setPosition(pos);
    Game::MainGameTestStaticInfo::SetPlayer(runner);
    return runner;
}

}  // namespace

class BlockCtrlTest : public ::testing::Test {
protected:
    BlockCtrlTest() {
        block = world.createObject("Block");
        block->setPosition({0, 0, 5});
        ctrl = block->addComponent<BlockCtrl>();
    }
    // Runs before world is destroyed, so the static runner pointer never outlives the object it
    // points to.
    ~BlockCtrlTest() override { Game::MainGameTestStaticInfo::SetPlayer(nullptr); }
    eng::World world;
    SceneObject* block = nullptr;
    BlockCtrl* ctrl = nullptr;
};

TEST_F(BlockCtrlTest, PiecesFlyUpAndAwayFromTheRunnerAndTheBlockIsGone) {
    PlaceRunner(world, {0, 0, 0});
    Rigidbody* ahead = AddPiece(world, block, "Ahead", {0, 0, 0});         // straight ahead: d = (0, 0, 1)
    // The block stands at z = 5, so local (2, 0, -5) is world (2, 0, 0), level with the runner at
    // the origin. The throw then goes along x alone.
    Rigidbody* side = AddPiece(world, block, "Side", {2, 0, -5});          // beside: d = (1, 0, 0)
    SceneObject* group = world.createObject("Group", block);
    Rigidbody* deep = AddPiece(world, group, "Deep", {0, 0, 1});           // a grandchild
    Rigidbody* hidden = AddPiece(world, block, "Hidden", {0, 0, 0});
    hidden->object().setActive(false);
    world.createObject("Decoration", block);
    eng::Ref<SceneObject> blockRef(block);

    world.stepFrames(3);
    EXPECT_FALSE(ahead->object().parent() == nullptr) << "nothing happens before SetExec";
    ctrl->SetExec(2);
    EXPECT_TRUE(ctrl->IsExec());
    world.step();

    EXPECT_FALSE(blockRef) << "the block's own object is destroyed";
    for (Rigidbody* body : {ahead, side, deep, hidden}) {
        SCOPED_TRACE(body->object().name());
        EXPECT_EQ(body->object().parent(), nullptr);
        EXPECT_FALSE(body->isKinematic());
        auto* child = body->object().getComponent<BlockChildCtrl>();
        ASSERT_NE(child, nullptr);
        EXPECT_FLOAT_EQ(child->time, 2);
    }
    EXPECT_EQ(ahead->object().position(), Vec3(0, 0, 5)) << "keeps its world place";
    // World z is 5 from the block, 0 from Group and 1 from the piece. Detaching without keeping
    // the world place would leave it at z = 1.
    EXPECT_EQ(deep->object().position(), Vec3(0, 0, 6));

    // Each piece draws one speed upward and one away from the runner. They are compared exactly,
    // which works because they are read after the very step that sets them.
    const std::set<float> ups = {1.5f, 3.f, 4.5f}, aways = {8.f, 12.f};
    const Vec3 va = ahead->velocity(), vs = side->velocity();
    EXPECT_FLOAT_EQ(va.x, 0);
    EXPECT_TRUE(ups.count(va.y)) << va.y;
    EXPECT_TRUE(aways.count(va.z)) << va.z;
    EXPECT_TRUE(aways.count(vs.x)) << vs.x;
    EXPECT_TRUE(ups.count(vs.y)) << vs.y;
    EXPECT_FLOAT_EQ(vs.z, 0);
    EXPECT_GT(glm::length(ahead->angularVelocity()), 0) << "spun by the same impulse";
}

TEST_F(BlockCtrlTest, EveryThrowOfTheDrawsOccursAmongManyPieces) {
    PlaceRunner(world, {0, 0, 0});
    std::vector<Rigidbody*> pieces;
    // All pieces lie straight ahead, so z holds the whole away speed. If the draws are even, 40
    // pieces miss a given upward speed with a chance of (2/3)^40, about one in ten million.
    for (int i = 0; i < 40; ++i) pieces.push_back(AddPiece(world, block, "Piece" + std::to_string(i), {0, 0, 0}));
    ctrl->SetExec(1);
    world.step();
    std::set<float> ups, aways;
    for (Rigidbody* p : pieces) {
        ups.insert(p->velocity().y);
        aways.insert(p->velocity().z);
    }
    EXPECT_EQ(ups, (std::set<float>{1.5f, 3.f, 4.5f}));
    EXPECT_EQ(aways, (std::set<float>{8.f, 12.f}));
}

TEST_F(BlockCtrlTest, PiecesRemoveThemselvesAfterTheirTime) {
    PlaceRunner(world, {0, 0, 0});
    eng::Ref<SceneObject> piece(&AddPiece(world, block, "Piece", {0, 0, 0})->object());
    ctrl->SetExec(0.5f);
    world.step();
    ASSERT_TRUE(piece);
    world.stepFrames(25);
    EXPECT_TRUE(piece) << "still flying before half a second";
    // 26 frames have passed and half a second is 30, so the piece should go within a few more; the
    // limit of 10 leaves some slack.
    int frames = world.stepUntil([&] { return !piece; }, 60);
    EXPECT_LE(frames, 10);
    EXPECT_FALSE(piece);
}

TEST_F(BlockCtrlTest, WithoutARunnerPiecesFlyOutFromTheBlock) {
    world.createObject("Player")->setPosition({0, 0, 10});  // not registered: not the runner
    Rigidbody* front = AddPiece(world, block, "Front", {0, 0, 1});
    ctrl->SetExec(3);
    world.step();
    EXPECT_FLOAT_EQ(front->velocity().x, 0);
    // The front piece is at world z = 6, between the block at 5 and the unregistered object at 10.
    // Flying from that object would give a negative z speed, so a positive one shows that the
    // block was the origin.
    EXPECT_TRUE(front->velocity().z == 8.f || front->velocity().z == 12.f) << front->velocity().z;
}

TEST(BlockChildCtrlTest, DestroysItsObjectAfterItsTimeFromItsFirstFrame) {
    eng::World world;
    SceneObject* piece = world.createObject("Piece");
    auto* child = piece->addComponent<BlockChildCtrl>();
    // Setting the time after attaching is early enough, since the countdown begins with the first
    // frame. One second is 60 frames, which the checks at 55 and 65 enclose.
    child->time = 1;
    eng::Ref<SceneObject> ref(piece);
    world.stepFrames(55);
    EXPECT_TRUE(ref);
    world.stepFrames(10);
    EXPECT_FALSE(ref);
}

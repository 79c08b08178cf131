/*
 * Builds small present gates by hand and checks how GmPresentGateCtrl sets them up and answers a
 * touch. A gate starts as a tree of plain objects; the controller is added to its root, and
 * SetInfo then settles the good side, one present per side, the turn of the arch and the effects.
 * Later calls pass the touched x, which picks a half and locks the gate. The tests share a fixture
 * whose world and effect generator must both be ready before SetInfo, since the effects come from
 * the generator's templates.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/player/GameParticleGenerator.h"
#include "game/stage/GmPresentGateCtrl.h"
#include "tests/game/player/EffectTestAssets.h"

using Game::GmPresentGateCtrl;
using eng::SceneObject;
using eng::Vec3;

namespace {

// The gate as its template lays it out: halves at x = -1.2 and 1.2, each with a model
// holding inactive "Plus" and "Minus" presents, and a hit check.
SceneObject* MakeGate(eng::World& world, int plusCount = 4, int minusCount = 7) {
    // The gate stands at x = 0, so local x offsets of its direct children are also world x. Only z
    // is moved, to 20.
    SceneObject* gate = world.createObject("PresentGate");
    gate->setPosition({0, 0, 20});
    SceneObject* arch = world.createObject("Arch", gate);
    world.createObject("arch_R", arch)->setLocalPosition({1.5f, 2, 0});
    world.createObject("arch_L", arch)->setLocalPosition({-1.5f, 2, 0});
    for (const char* half : {"Gate1", "Gate2"}) {
        SceneObject* h = world.createObject(half, gate);
        // The fifth character tells the halves apart: '1' puts Gate1 on the left at -1.2, anything
        // else goes right to 1.2.
        h->setLocalPosition({half[4] == '1' ? -1.2f : 1.2f, 0, 0});
        SceneObject* model = world.createObject("model", h);
        SceneObject* plus = world.createObject("Plus", model);
        SceneObject* minus = world.createObject("Minus", model);
        // Presents start inactive, so one found active later must have been switched on by the
        // controller.
        for (int i = 0; i < plusCount; ++i) world.createObject("plus" + std::to_string(i), plus)->setActive(false);
        for (int i = 0; i < minusCount; ++i) world.createObject("minus" + std::to_string(i), minus)->setActive(false);
        world.createObject("HitCheck", h);
    }
    return gate;
}

// Makes a complete gate and sets it up at once. With isRandam false, isPlusR true makes Gate2 (x =
// 1.2) the good half and false makes Gate1 the good one. The returned controller belongs to the
// gate object, so it must not be used after that object is destroyed.
GmPresentGateCtrl* AddGate(eng::World& world, bool isRandam, bool isPlusR, int plusCount = 4, int minusCount = 7) {
    auto* gate = MakeGate(world, plusCount, minusCount)->addComponent<GmPresentGateCtrl>();
    gate->SetInfo(isRandam, isPlusR);
    return gate;
}

// Indices of the active children.
std::vector<int> ActiveChildren(const SceneObject* container) {
    std::vector<int> out;
    for (std::size_t i = 0; i < container->childCount(); ++i)
        if (container->child(i)->activeSelf()) out.push_back(int(i));
    return out;
}

// The gate's effects by their template tag.
std::map<std::string, const SceneObject*> Effects(const SceneObject& gate) {
    std::map<std::string, const SceneObject*> out;
    // Keying by tag merges effects that share one, so the map's size counts distinct tags, not
    // particles.
    for (const auto& child : gate.children())
        if (child->name() == "Particle") out[child->tag()] = child.get();
    return out;
}

float Yaw(const SceneObject& o) {
    // Brings an angle from 0..360 into -180..180, so a small negative turn does not read as nearly
    // a full circle: 350 becomes -10, while 90 stays 90.
    float y = o.localEuler().y;
    return y > 180 ? y - 360 : y;
}

}  // namespace

// Members are built in order and destroyed in reverse: the world needs the options from assets, so
// it comes after them and goes before them, and reset goes last. SetUp runs once all three exist,
// so the generator is set up with the world already there.
class GmPresentGateCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { Game::GameParticleGenerator::Setup(); }
    effecttest::GeneratorReset reset;
    effecttest::EffectAssets assets;
    eng::World world{assets.Options()};
};

TEST_F(GmPresentGateCtrlTest, FixedKindsUseTheirSidesForPresentsArchAndEffects) {
    struct Case {
        const char* kind;
        bool isPlusR;
        const char* plusHalf;
        const char* minusHalf;
        float plusX;  // local x of the good side's effects
    };
    const Case cases[] = {
        {"LPlus (28)", false, "Gate1", "Gate2", -1.2f},
        {"RPlus (29)", true, "Gate2", "Gate1", 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GmPresentGateCtrl* gate = AddGate(world, false, c.isPlusR);
        SceneObject& g = gate->object();
        EXPECT_EQ(gate->IsGateRPlus(), c.isPlusR);
        EXPECT_EQ(gate->GetPlusItem(), g.find(std::string(c.plusHalf) + "/model/Plus"));
        EXPECT_EQ(gate->GetMinusItem(), g.find(std::string(c.minusHalf) + "/model/Minus"));

        // One present shows on each side: the chosen one; the other side's containers stay empty.
        EXPECT_EQ(ActiveChildren(gate->GetPlusItem()), std::vector<int>{gate->GetPlusPresentId()});
        // The braces build a one-element vector holding the id, so this demands that exactly the
        // chosen child is active.
        EXPECT_EQ(ActiveChildren(gate->GetMinusItem()), std::vector<int>{gate->GetMinusPresentId()});
        EXPECT_TRUE(ActiveChildren(g.find(std::string(c.plusHalf) + "/model/Minus")).empty());
        EXPECT_TRUE(ActiveChildren(g.find(std::string(c.minusHalf) + "/model/Plus")).empty());

        // The arch is turned round; its halves swap world places when the left side is good.
        SceneObject* arch = g.find("Arch");
        // A quaternion and its negative are the same rotation, hence the absolute value: a dot
        // product of 1 or -1 both mean a turn of 180 degrees.
        EXPECT_NEAR(std::abs(glm::dot(arch->localRotation(), eng::eulerToQuat({0, 180, 0}))), 1.f, 1e-5f);
        // The half turn alone takes arch_R from local 1.5 to world -1.5, the result with the right
        // side good. With the left side good its local x must have been swapped as well, so it
        // ends at 1.5.
        const float rx = g.find("Arch/arch_R")->position().x;
        EXPECT_NEAR(rx, c.isPlusR ? -1.5f : 1.5f, 1e-4f) << "arch_R at local 1.5 under an arch turned by 180";
        EXPECT_NEAR(g.find("Arch/arch_L")->position().x, -rx, 1e-4f);

        auto effects = Effects(g);
        const std::string minusTag = effecttest::EffectAssets::Tag(10), plusTag = effecttest::EffectAssets::Tag(11),
                          glitterTag = effecttest::EffectAssets::Tag(19);
        ASSERT_EQ(effects.size(), 3u);
        // Stops here if a tag is absent, because the lookups below use operator[], which would
        // insert a null pointer that is then dereferenced.
        ASSERT_TRUE(effects.count(minusTag) && effects.count(plusTag) && effects.count(glitterTag));
        // The bad side mirrors the good one: with plusX = -1.2 this effect sits at 1.2.
        EXPECT_EQ(effects[minusTag]->localPosition(), Vec3(-c.plusX, 0, 0));
        EXPECT_EQ(effects[plusTag]->localPosition(), Vec3(c.plusX, 0, 0));
        EXPECT_EQ(effects[glitterTag]->localPosition(), Vec3(c.plusX, 1, 0));
        EXPECT_EQ(effects[glitterTag]->localScale(), Vec3(6, 6, 6));
        EXPECT_EQ(effects[plusTag]->localScale(), Vec3(1, 1, 1));
        EXPECT_TRUE(gate->IsUpdate());
    }
}

TEST_F(GmPresentGateCtrlTest, RandomKindDrawsTheSideAnewForEveryGate) {
    int right = 0;
    const int gates = 400;
    for (int i = 0; i < gates; ++i) {
        // isPlusR is ignored when the side is drawn.
        GmPresentGateCtrl* gate = AddGate(world, true, i % 2 == 0);
        right += gate->IsGateRPlus();
        const char* plusHalf = gate->IsGateRPlus() ? "Gate2/model/Plus" : "Gate1/model/Plus";
        ASSERT_EQ(gate->GetPlusItem(), gate->object().find(plusHalf));
    }
    // Of 400 even draws about 200 fall right, with a standard deviation of 10. The limits of 160
    // and 240 are four deviations away, so an even draw rarely leaves them.
    EXPECT_GT(right, gates * 4 / 10);
    EXPECT_LT(right, gates * 6 / 10);
}

TEST_F(GmPresentGateCtrlTest, DrawsRepeatWithTheWorldSeed) {
    auto draws = [&](std::uint64_t seed) {
        // Drops the set-up of the fixture or of the previous call before the new world is made;
        // Setup follows only once that world exists.
        Game::GameParticleGenerator::Release();
        eng::World seeded(assets.Options(seed));
        Game::GameParticleGenerator::Setup();
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            GmPresentGateCtrl* gate = AddGate(seeded, true, false);
            // Each gate adds three numbers, the side as 0 or 1 and then both ids, so a run yields
            // 60 values to compare.
            out.insert(out.end(), {gate->IsGateRPlus(), gate->GetPlusPresentId(), gate->GetMinusPresentId()});
        }
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST_F(GmPresentGateCtrlTest, PresentIdsCoverEveryChildOfTheirContainer) {
    struct Case {
        int plusCount, minusCount;
    };
    for (const Case& c : {Case{4, 7}, Case{1, 1}, Case{2, 3}}) {
        std::set<int> plusIds, minusIds;
        // With seven presents drawn evenly, the chance that a given one is missing after 200 gates
        // is (6/7)^200, far below one in a billion.
        for (int i = 0; i < 200; ++i) {
            GmPresentGateCtrl* gate = AddGate(world, false, true, c.plusCount, c.minusCount);
            // The ids are read before the gate is destroyed, as the controller goes with its
            // object.
            plusIds.insert(gate->GetPlusPresentId());
            minusIds.insert(gate->GetMinusPresentId());
            world.destroy(&gate->object());
        }
        world.step();
        // Size, smallest and largest id together prove the full range: four distinct ids from 0 to
        // 3 can only be 0, 1, 2 and 3.
        EXPECT_EQ(int(plusIds.size()), c.plusCount) << "every good present occurs, none beyond";
        EXPECT_EQ(*plusIds.begin(), 0);
        EXPECT_EQ(*plusIds.rbegin(), c.plusCount - 1);
        EXPECT_EQ(int(minusIds.size()), c.minusCount);
        EXPECT_EQ(*minusIds.rbegin(), c.minusCount - 1);
    }
}

TEST_F(GmPresentGateCtrlTest, FirstTouchLocksTheGateAndLaterTouchesChangeNothing) {
    struct Case {
        const char* what;
        float touchX;
        const char* hiddenModel;
        const char* hiddenHitCheck;
    };
    const Case cases[] = {
        {"right half", 1.2f, "Gate2/model", "Gate1/HitCheck"},
        {"left half", -1.2f, "Gate1/model", "Gate2/HitCheck"},
        {"x = 0 counts as left", 0.f, "Gate1/model", "Gate2/HitCheck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GmPresentGateCtrl* gate = AddGate(world, false, true);
        SceneObject& g = gate->object();
        EXPECT_TRUE(gate->SetProcGateIn(c.touchX));
        EXPECT_TRUE(gate->IsGateIn());
        // Reads the four flags a touch may change, so the state after the first touch can be
        // compared with the state after further ones.
        auto activeFlags = [&] {
            std::vector<bool> out;
            for (const char* p : {"Gate1/model", "Gate2/model", "Gate1/HitCheck", "Gate2/HitCheck"})
                out.push_back(g.find(p)->activeSelf());
            return out;
        };
        EXPECT_FALSE(g.find(c.hiddenModel)->activeSelf());
        EXPECT_FALSE(g.find(c.hiddenHitCheck)->activeSelf());
        const auto after = activeFlags();
        // A touch switches off exactly two of the four: the model of the touched half and the hit
        // check of the other. A touch at 1.2 hides Gate2/model and Gate1/HitCheck.
        EXPECT_EQ(std::count(after.begin(), after.end(), false), 2);
        for (float x : {1.2f, -1.2f, 0.f}) EXPECT_FALSE(gate->SetProcGateIn(x));
        EXPECT_EQ(activeFlags(), after);
    }
}

TEST_F(GmPresentGateCtrlTest, GoodHalfAndPresentIdByTouchedSide) {
    struct Case {
        bool isPlusR;
        float x;
        bool plus;
    };
    // The side is asked for without touching the gate first. x = 0 gives the bad present in both
    // layouts, so only an x clearly on the good side yields the good one.
    const Case cases[] = {
        {true, 1.2f, true}, {true, -1.2f, false}, {true, 0.f, false},
        {false, -1.2f, true}, {false, 1.2f, false}, {false, 0.f, false},
    };
    for (const Case& c : cases) {
        GmPresentGateCtrl* gate = AddGate(world, false, c.isPlusR);
        EXPECT_EQ(gate->IsGatePlus(c.x), c.plus) << c.isPlusR << " " << c.x;
        EXPECT_EQ(gate->GetPresetId(c.x), c.plus ? gate->GetPlusPresentId() : gate->GetMinusPresentId());
    }
}

TEST_F(GmPresentGateCtrlTest, PresentsSpinSixtyDegreesASecondAlsoAfterThePass) {
    // AddGate is not used here because it calls SetInfo at once, and the first ten frames must
    // pass before set-up.
    GmPresentGateCtrl* gate = MakeGate(world)->addComponent<GmPresentGateCtrl>();
    world.stepFrames(10);
    EXPECT_FLOAT_EQ(Yaw(*gate->object().find("Gate2/model/Plus")), 0) << "no spin before set-up";
    gate->SetInfo(false, true);
    world.stepFrames(30);
    // 30 frames are half a second at 60 frames a second, so 60 degrees a second gives 30. The ten
    // earlier frames add nothing.
    EXPECT_NEAR(Yaw(*gate->GetPlusItem()), 30, 1e-2f);
    EXPECT_NEAR(Yaw(*gate->GetMinusItem()), 30, 1e-2f);
    // This touch hides Gate2/model, the parent of the good present's container, yet both
    // containers must gain another 60 degrees and reach 90.
    gate->SetProcGateIn(1.2f);
    world.stepFrames(60);
    EXPECT_NEAR(Yaw(*gate->GetMinusItem()), 90, 1e-2f);
    EXPECT_NEAR(Yaw(*gate->GetPlusItem()), 90, 1e-2f) << "the hidden present keeps turning";
}

TEST_F(GmPresentGateCtrlTest, MissingPartsAreLoggedAndTheRestIsSetUp) {
    SceneObject* bare = world.createObject("PresentGate");
    auto* gate = bare->addComponent<GmPresentGateCtrl>();
    eng::LogCapture log;
    // The object has no children at all. SetInfo must log the parts it cannot find and carry on,
    // leaving the item null and its id 0.
    gate->SetInfo(false, false);
    EXPECT_TRUE(log.contains("\"Arch\""));
    EXPECT_TRUE(log.contains("\"Gate1\""));
    EXPECT_EQ(gate->GetPlusItem(), nullptr);
    EXPECT_EQ(gate->GetPlusPresentId(), 0);
    EXPECT_TRUE(gate->SetProcGateIn(1));
    // Runs the per-frame update while the items are null, which must not crash.
    world.stepFrames(2);

    // Without effect templates the gate still shows its presents.
    Game::GameParticleGenerator::Release();
    GmPresentGateCtrl* plain = AddGate(world, false, true);
    EXPECT_EQ(ActiveChildren(plain->GetPlusItem()).size(), 1u);
    EXPECT_TRUE(Effects(plain->object()).empty());
}

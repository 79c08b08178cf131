// A bouquet size change during play: the smoke puffs where the HUD camera shows it, behind the
// size label, and the label says which way the size went (a loss greyed, shrinking and
// sinking).
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/player/GamePlayerCtrl.h"
#include "tests/game/hud/HudTestWorld.h"

namespace {

using Game::GameParticleGenerator;
using ImageNo = Game::GmCanvasOpe::ImageNo;

// Play is reached first, because the size effects belong to a live runner. Each test therefore
// starts with the game flag up and the runner's controller in hand.
class BouquetRankChangeTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        g.tap();
        // The tap only starts the way into play, so up to 600 frames are stepped until the flag
        // turns true. The runner is fetched after that.
        ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600));
        runner = Game::MainGameTestStaticInfo::GetPlayerCtrl();
        ASSERT_NE(runner, nullptr);
    }
    // Collects the direct children of the particle root that are named "Particle". With no root
    // the set is empty, so a first effect still counts as new in madeBy.
    std::set<eng::SceneObject*> effects() const {
        std::set<eng::SceneObject*> out;
        eng::SceneObject* root = GameParticleGenerator::GetRoot();
        for (std::size_t i = 0; root && i < root->childCount(); ++i)
            if (root->child(i)->name() == "Particle") out.insert(root->child(i));
        return out;
    }
    // The effect a call made, or null.
    template <class F>
    eng::SceneObject* madeBy(F call) {
        // The effect calls are used without a return value, so the new object is found by
        // comparing the children before and after the call.
        const auto before = effects();
        call();
        for (eng::SceneObject* e : effects())
            if (!before.count(e)) return e;
        return nullptr;
    }
    eng::Text* word(eng::Image* label) const {
        eng::SceneObject* text = label->object().find("Text");
        return text ? text->getComponent<eng::Text>() : nullptr;
    }

    Game::GamePlayerCtrl* runner = nullptr;
};

TEST_F(BouquetRankChangeTest, TheSmokeShowsBehindTheLabelAndTheWordSaysWhichWay) {
    const int w = g.world.screen().width, h = g.world.screen().height;
    eng::Camera* hudCamera = hud()->m_BGCamera.get();
    ASSERT_NE(hudCamera, nullptr);
    struct Case {
        int rank;
        bool isUp;
        const char* word;
    };
    // The rank is added to Bouquet_Small to pick the label: rank 1 going up uses the image after
    // it, rank 0 going down uses Bouquet_Small itself.
    for (const Case& c : {Case{1, true, "SIZE UP!"}, Case{0, false, "SIZE DOWN"}}) {
        SCOPED_TRACE(c.word);
        eng::Image* label = hud()->GetImage(ImageNo(int(ImageNo::Bouquet_Small) + c.rank));
        eng::UiRect* rect = label->object().getComponent<eng::UiRect>();
        // Both the resting place and the screen rectangle are read before SetBouquetImage, since
        // the animation scales the label and, for a loss, moves it.
        const eng::Vec2 home = rect->anchoredPosition();
        const eng::Rect shown = rect->screenRect(eng::Vec2(float(w), float(h)));
        hud()->SetBouquetImage(c.rank, c.isUp);
        // The rank is set by hand because the effect methods are called directly here, without a
        // bouquet change in play before them.
        runner->m_RankEffectNo = c.rank;
        eng::SceneObject* smoke = madeBy([&] {
            if (c.isUp)
                runner->SetEffectBouquetRankUP();
            else
                runner->SetEffectBouquetRankDown();
        });
        ASSERT_NE(smoke, nullptr);
        smoke->forEachInTree([&](eng::SceneObject& o) { EXPECT_TRUE(hudCamera->drawsLayer(o.layer())) << o.name(); });
        // The depth is checked along with x and y, because a point behind the camera can project
        // onto the same pixel.
        const eng::Vec3 at = hudCamera->worldToScreen(smoke->position(), w, h);
        EXPECT_GT(at.z, 0.f) << "in front of the HUD camera";
        EXPECT_NEAR(at.x, shown.x + shown.width / 2, 2.f) << "behind the label";
        EXPECT_NEAR(at.y, shown.y + shown.height / 2, 2.f);

        ASSERT_TRUE(label->enabled());
        ASSERT_NE(word(label), nullptr);
        EXPECT_TRUE(word(label)->object().activeInHierarchy());
        EXPECT_EQ(word(label)->text(), c.word);
        if (c.isUp) {
            EXPECT_EQ(label->color(), eng::Color::white());
            EXPECT_LT(label->object().localScale().x, 0.5f) << "popping in from nothing";
        } else {
            EXPECT_LT(label->color().r, 0.7f) << "greyed";
            EXPECT_GT(label->object().localScale().x, 1.2f) << "shrinking from large";
        }
        g.world.stepFrames(int(Game::GmCanvasOpe::LabelPopTime * 60));
        if (c.isUp) {
            EXPECT_NEAR(label->object().localScale().x, 1.f, 0.02f);
            EXPECT_EQ(rect->anchoredPosition(), home);
        } else {
            EXPECT_LT(label->object().localScale().x, 0.9f);
            EXPECT_LT(rect->anchoredPosition().y, home.y - 50) << "sunk";
        }
        // Both durations are cut down to whole frames, so two more frames make sure that the hold
        // has run out. Colour and position must be back by then, or the next use of the label
        // would start grey or sunk.
        g.world.stepFrames(int(Game::GmCanvasOpe::LabelHoldTime * 60) + 2);
        EXPECT_FALSE(label->enabled());
        EXPECT_FALSE(word(label)->object().activeInHierarchy());
        EXPECT_EQ(rect->anchoredPosition(), home);
        EXPECT_EQ(label->color(), eng::Color::white());
    }
}

}  // namespace

// Every flower kind a shipped stage uses reads as one colour wherever the player meets it: the
// flower on the course, its icon over the recipe bar, the icon that flies to the gauge, and
// the bar segment of its colour group.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/data/FlowerColors.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "game/hud/GmFlowerGaugeCtrl2.h"
#include "game/stage/GmObjCreate.h"
#include "tests/game/hud/HudTestWorld.h"

namespace {

using Game::FlowerColorTable;

// Straight-line distance in RGB. Alpha takes no part, so a transparent and an opaque version of
// one colour count as equal.
float distance(const eng::Color& a, const eng::Color& b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// The colour group whose display colour is nearest to c.
int nearestGroup(const eng::Color& c) {
    // Group 0 is the starting candidate and a later group wins only when strictly nearer, so a tie
    // goes to the lower index.
    int best = 0;
    for (int k = 1; k < 4; ++k)
        if (distance(c, FlowerColorTable[std::size_t(k)]) < distance(c, FlowerColorTable[std::size_t(best)])) best = k;
    return best;
}

// The mean colour of the petal ring of a 64-pixel flower icon (between its centre and rim).
eng::Color petalColour(const eng::Texture& icon) {
    eng::Color sum(0, 0, 0, 0);
    int n = 0;
    // Half the width serves as the centre for both axes, so the icon has to be square.
    const float c = float(icon.width()) / 2;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            // The half pixel measures from pixel centres, and the factor brings other sizes to the
            // 64-pixel scale. In a 128-pixel icon a pixel 38 pixels from the centre gets r = 19
            // and falls inside the ring of 18 to 20.
            const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) * 64.f / float(icon.width());
            if (r < 18 || r > 20) continue;
            const eng::Color p = icon.pixel(x, y);
            sum.r += p.r, sum.g += p.g, sum.b += p.b;
            ++n;
        }
    // An icon without a pixel in the ring gives the zero colour instead of a division by zero.
    return n ? eng::Color(sum.r / float(n), sum.g / float(n), sum.b / float(n)) : sum;
}

class FlowerColoursTest : public hudtest::HudTest {};

TEST_F(FlowerColoursTest, CourseFlowerIconFlyingIconAndBarAgreeForEveryKind) {
    Game::GmObjCreate* course = g.op()->m_ObjOperator->GetCreateMethod();
    ASSERT_NE(course, nullptr);
    const auto& icons = hud()->GetFlowerTexList();
    // Holds the pairs of flower and colour group already checked, as several stages may use the
    // same pair.
    std::set<int> seen;
    for (const Game::StagePatternData& stage : Game::GD_StageList::GetDataLists())
        for (const Game::FlowerData& kind : stage.m_FlowerDataList) {
            const int id = int(kind.m_FlowerId), group = int(kind.m_FlowerColor);
            // Flower and group are packed into one number: flower 2 in group 3 becomes 23. This
            // stays unique while groups are below 10.
            if (!seen.insert(id * 10 + group).second) continue;
            SCOPED_TRACE("flower kind " + std::to_string(id) + ", colour group " + std::to_string(group));
            // The id comes from stage data and indexes the icon list below, so a bad one must stop
            // the test before the access.
            ASSERT_GE(id, 0);
            ASSERT_LT(id, int(icons.size()));
            ASSERT_TRUE(icons[std::size_t(id)] && icons[std::size_t(id)]->texture);
            EXPECT_EQ(nearestGroup(petalColour(*icons[std::size_t(id)]->texture)), group) << "the icon";
            std::shared_ptr<eng::Material> flower = course->GetFlowerMat(id);
            ASSERT_TRUE(flower);
            EXPECT_EQ(nearestGroup(flower->color()), group) << "the flower on the course";
        }
    EXPECT_GE(seen.size(), 4u) << "the shipped stages use all four kinds";

    // On stage 1 the recipe icons, the bar segments and a flying icon of each kind.
    hud()->ProcGameStart();
    hud()->SetFlowerGaugeModelActive(true);
    Game::GmFlowerGaugeCtrl2* recipe = hud()->GetFlowerGaugeModelCtrl();
    const auto& list = recipe->m_FlowerDataList;
    ASSERT_GE(list.size(), 2u);
    std::vector<eng::Image*> recipeIcons;
    // The icons are gathered in tree order and later matched to the recipe by index, so the
    // hierarchy has to keep the order of m_FlowerDataList. The count check below guards the
    // indexing.
    recipe->object().forEachInTree([&](eng::SceneObject& o) {
        if (o.name() == "Flower_Icon")
            if (auto* image = o.getComponent<eng::Image>()) recipeIcons.push_back(image);
    });
    ASSERT_EQ(recipeIcons.size(), list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        SCOPED_TRACE("stage 1, kind " + std::to_string(k));
        const int group = int(list[k].m_FlowerColor);
        ASSERT_TRUE(recipeIcons[k]->sprite());
        EXPECT_EQ(nearestGroup(petalColour(*recipeIcons[k]->sprite()->texture)), group) << "the recipe icon";
        // The recipe and the gauge used in play both give segment k to the k-th flower of the
        // stage, so one expected group serves for both.
        for (Game::GmFlowerGaugeCtrl2* gauge : {recipe, hud()->GetFlowerGaugeCtrl2()}) {
            eng::SceneObject* segment = gauge->m_GaugeSegments[k] ? &gauge->m_GaugeSegments[k]->object() : nullptr;
            ASSERT_NE(segment, nullptr);
            EXPECT_EQ(nearestGroup(segment->getComponent<eng::Image>()->color()), group) << "the bar segment";
        }
        // The count is compared with its value before the launch, so the check needs no assumption
        // that the pool is idle.
        const int before = hud()->GetFlyingIconCount();
        hud()->AngerAnimSetUp(int(k), int(list[k].m_FlowerId));
        ASSERT_GT(hud()->GetFlyingIconCount(), before);
        for (const auto& icon : hud()->GetAngerPool()) {
            // The pool also holds idle icons, which are inactive. The texture comparison below
            // then keeps only icons that show the flower just launched.
            if (!icon || !icon->object().activeSelf()) continue;
            eng::Material* m = icon->object().child(0)->getComponent<eng::MeshRenderer>()->material();
            if (m->mainTexture != icons[std::size_t(list[k].m_FlowerId)]->texture) continue;
            EXPECT_EQ(nearestGroup(petalColour(*m->mainTexture)), group) << "the flying icon";
        }
        // Eighty frames are about 1.33 s at 60 frames a second. Waiting them out keeps this kind's
        // icons from mixing with those of the next.
        g.world.stepFrames(80);  // the icons land and free themselves
    }
}

}  // namespace

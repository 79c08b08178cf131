// The HUD on the two phone shapes it is laid out for, 540x960 (9:16) and 1080x2400 (9:20):
// every element stays on the screen, the gauges span the same share of the width, and the
// numbers stay large.
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "game/hud/GmFlowerGaugeCtrl2.h"
#include "game/hud/GmGoalHeartGaugeCtrl.h"
#include "game/hud/GmPresentIconCtrl.h"
#include "tests/game/hud/HudTestWorld.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
};

class HudLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

// Opens the real HUD at the given size, brings up its gauges, clear display and present icons
// together, and then measures their screen rectangles in pixels.
TEST_P(HudLayoutTest, EveryElementIsOnScreenAndReadable) {
    const ScreenCase& c = GetParam();
    flowtest::GameWorld g;
    // The size is set before the game opens, so that the HUD is laid out for it from the start.
    g.world.screen().width = c.width;
    g.world.screen().height = c.height;
    Game::GameParticleGenerator::Setup(g.world.resources());
    g.openMainGameToTitle();
    Game::GmCanvasOpe* hud = Game::MainGameTestStaticInfo::GetCanvasOpe();
    const eng::Vec2 screen(float(c.width), float(c.height));
    hud->ProcGameStart();
    hud->SetFlowerGaugeModelActive(true);
    hud->SetHeartPersentText(100, 0.2f, 1, true);
    hud->GmClearUIUpdate();
    for (int i = 0; i < 5; ++i) hud->SetPresentIcon(i, 0, true);
    // Gives the heart count, 0.2 s or 12 frames, time to finish, so that the text is measured with
    // its final "100%".
    g.world.stepFrames(20);
    // Checks one element against all four screen edges and returns its rectangle for further
    // checks. An element without a rectangle fails the test and returns an empty one, so the
    // others are still checked.
    auto onScreen = [&](eng::SceneObject* o) -> eng::Rect {
        SCOPED_TRACE(o->name());
        eng::UiRect* rect = o->getComponent<eng::UiRect>();
        EXPECT_NE(rect, nullptr);
        if (!rect) return {};
        const eng::Rect r = rect->screenRect(screen);
        EXPECT_GE(r.x, 0.f);
        EXPECT_GE(r.y, 0.f);
        // Half a pixel is allowed for rounding at the far edges.
        EXPECT_LE(r.x + r.width, screen.x + 0.5f);
        EXPECT_LE(r.y + r.height, screen.y + 0.5f);
        return r;
    };
    const eng::Rect live = onScreen(&hud->GetFlowerGaugeCtrl2()->object());
    // 470 of 1080 pixels on the large phone corresponds to 235 of 540 on the small one.
    EXPECT_NEAR(live.width / screen.x, 470.f / 1080.f, 0.01f) << "the same share of the width on both";
    onScreen(&hud->GetFlowerGaugeModelCtrl()->object());
    onScreen(&hud->GetGoalHeartGaugeCtrl()->object());
    for (int i = 0; i < 5; ++i) onScreen(&hud->GetPresentIconCtrl(i)->object());
    onScreen(hud->GetClearObj());
    const eng::Rect heartText = onScreen(&hud->GetGoalHeartGaugeCtrl()->m_Text->object());
    // A twelfth is 0.083 of the width, just above this limit: 45 pixels against 43.2 on the narrow
    // screen.
    EXPECT_GT(heartText.height, 0.08f * screen.x) << "the percentage line is a twelfth of the width tall";
    // Walks the enum by number, so the bouquet images from small to huge must stay next to each
    // other in it.
    for (int no = int(Game::GmCanvasOpe::ImageNo::Bouquet_Small); no <= int(Game::GmCanvasOpe::ImageNo::Bouquet_Huge); ++no)
        onScreen(&hud->GetImage(Game::GmCanvasOpe::ImageNo(no))->object());
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(ScreenCase{"Phone540x960", 540, 960}, ScreenCase{"Phone1080x2400", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

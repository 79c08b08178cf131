// Gradients, text vertex effects and scrolling textures.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GradationController.h"
#include "game/hud/LuTextVertexController.h"
#include "game/hud/UVScroll.h"

namespace {

using eng::Color;
using eng::UiVertex;

// One glyph as the stream expands it: top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left.
std::vector<UiVertex> glyphs(int count) {
    std::vector<UiVertex> out;
    for (int g = 0; g < count; ++g) {
        // Glyphs are 8 wide and start 10 apart, with their top at y 10 and their bottom at 0, so
        // the expected positions can be worked out by hand.
        const float x = float(g) * 10;
        for (eng::Vec2 p : {eng::Vec2(x, 10), eng::Vec2(x + 8, 10), eng::Vec2(x + 8, 0), eng::Vec2(x + 8, 0),
                            eng::Vec2(x, 0), eng::Vec2(x, 10)}) {
            UiVertex v;
            v.position = p;
            out.push_back(v);
        }
    }
    return out;
}

TEST(GradationControllerTest, TopCornersTakeTheTopColourAndBottomCornersTheBottomOne) {
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    std::vector<UiVertex> v = glyphs(1);
    Game::ApplyGradation(v, red, blue);
    // In the six-vertex order the top corners are places 0, 1 and 5, the bottom ones 2, 3 and 4.
    // The top-left and bottom-right corners appear twice, once for each triangle.
    for (int i : {0, 1, 5}) EXPECT_EQ(v[std::size_t(i)].color, red) << i;
    for (int i : {2, 3, 4}) EXPECT_EQ(v[std::size_t(i)].color, blue) << i;
    // Any length: the place in the stream decides, six by six.
    std::vector<UiVertex> odd = glyphs(2);
    // Cuts the second glyph down to its first two vertices, which are both top corners. An
    // incomplete group must neither be skipped nor read past its end.
    odd.resize(8);
    Game::ApplyGradation(odd, red, blue);
    EXPECT_EQ(odd[6].color, red);
    EXPECT_EQ(odd[7].color, red);
    // Colours are stored as 8-bit vertex colours.
    std::vector<UiVertex> q = glyphs(1);
    Game::ApplyGradation(q, Color(0.5f, 0.5f, 0.5f, 1), blue);
    // 0.5 * 255 is 127.5, which is rounded up to 128, so the colour read back is slightly more
    // than a half.
    EXPECT_EQ(q[0].color.r, 128.f / 255.f);
}

// SetAlpha replaces the alpha of both colours and AddAlpha adds to it: 0.25 + 1 = 1.25.
TEST(GradationControllerTest, AlphaIsSetOrAddedOnBothColours) {
    Game::GradationController g;
    g.SetColor(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    g.SetAlpha(0.25f);
    g.AddAlpha(1.f);
    EXPECT_FLOAT_EQ(g.GetColorTop().a, 1.25f) << "the stored value is not clamped";
    EXPECT_FLOAT_EQ(g.GetColorBottom().a, 1.25f);
}

// The rise is 20 units times the distance of the step from zero. Steps 0 to 4 give 0 to 80, then
// the count jumps to -4, which gives 80 again and leads back down.
TEST(LuTextVertexControllerTest, TheWaveRisesInAVAndCarriesOverBetweenRebuilds) {
    eng::World world;
    auto* fx = world.createObject("Text")->addComponent<Game::LuTextVertexController>();
    fx->m_IsWave = true;
    std::vector<UiVertex> v = glyphs(6);
    fx->VertexProc(v);
    const float rise[] = {0, 20, 40, 60, 80, 80};  // steps 0..4, then -4
    for (int g = 0; g < 6; ++g)
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v[std::size_t(g * 6 + i)].position.y, glyphs(6)[std::size_t(g * 6 + i)].position.y + rise[g]);
    // After six glyphs the stored step is the one for the next glyph. Keeping it between calls is
    // what makes the wave travel when the text is rebuilt.
    EXPECT_EQ(fx->m_VertexIdx, -3);
    std::vector<UiVertex> next = glyphs(1);
    fx->VertexProc(next);
    EXPECT_FLOAT_EQ(next[0].position.y, 10 + 60) << "the next rebuild goes on at step -3";
}

// Without the wave flag the component jitters. The direction is left open, so the test checks the
// length of the shift and not its coordinates.
TEST(LuTextVertexControllerTest, TheJitterMovesEachGlyphFiveUnitsAsAWhole) {
    eng::World world;
    auto* fx = world.createObject("Text")->addComponent<Game::LuTextVertexController>();
    std::vector<UiVertex> v = glyphs(3);
    const std::vector<UiVertex> before = v;
    fx->VertexProc(v);
    // The first vertex gives the glyph's shift and the other five must share it. If they moved
    // separately, the letter would be distorted.
    for (int g = 0; g < 3; ++g) {
        const eng::Vec2 d = v[std::size_t(g * 6)].position - before[std::size_t(g * 6)].position;
        EXPECT_NEAR(glm::length(d), 5.f, 1e-3);
        for (int i = 1; i < 6; ++i) {
            const eng::Vec2 di = v[std::size_t(g * 6 + i)].position - before[std::size_t(g * 6 + i)].position;
            EXPECT_NEAR(glm::length(di - d), 0.f, 1e-4);
        }
    }
}

// Checks the path through a real text: the component sits on the same object, and its colours must
// arrive in the mesh that the text builds.
TEST(LuTextVertexControllerTest, ATextThatCarriesItIsRebuiltThroughIt) {
    eng::World world;
    eng::SceneObject* canvas = world.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::UiRect>();
    eng::SceneObject* o = world.createObject("Label", canvas);
    o->addComponent<eng::UiRect>()->setSizeDelta({400, 100});
    auto* text = o->addComponent<eng::Text>();
    text->setText("AB");
    text->setFontSize(40);
    auto* fx = o->addComponent<Game::GradationController>();
    fx->SetColor(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    world.step();
    const eng::VertexStream& mesh = text->mesh();
    // "AB" is two glyphs of two triangles each. In the first triangle, vertex 0 is a top corner
    // and vertex 2 a bottom one, so they carry the two colours.
    ASSERT_EQ(mesh.triangleCount(), 4u);
    const auto list = mesh.triangleList();
    EXPECT_EQ(list[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list[2].color, Color(0, 0, 1, 1));
}

TEST(UVScrollTest, ScrollsTheSharedMaterialByTheFractionOfTimeTimesSpeed) {
    // 2.5 * -0.1 is -0.25, whose fraction counted upwards from -1 is 0.75. Offsets therefore stay
    // in 0 to 1 for negative speeds too.
    EXPECT_NEAR(Game::UVScroll::OffsetAt(2.5, -0.1f), 0.75f, 1e-5);
    EXPECT_NEAR(Game::UVScroll::OffsetAt(2.5, 0.1f), 0.25f, 1e-5);
    eng::World world;
    eng::SceneObject* a = world.createObject("A");
    eng::SceneObject* b = world.createObject("B");
    auto shared = std::make_shared<eng::Material>("Unlit");
    // A starting offset other than zero shows that scrolling replaces the offset and does not add
    // to it.
    shared->mainTextureOffset = {0.3f, 0.3f};
    a->addComponent<eng::MeshRenderer>()->setSharedMaterial(shared);
    b->addComponent<eng::MeshRenderer>()->setSharedMaterial(shared);
    auto* scroll = a->addComponent<Game::UVScroll>();
    scroll->scrollSpeedX = -0.1f;
    scroll->scrollSpeedY = 0.2f;
    // 150 frames are 2.5 s, so y becomes 2.5 * 0.2 = 0.5 and x wraps to 0.75.
    world.stepFrames(150);
    EXPECT_NEAR(shared->mainTextureOffset.x, 0.75f, 1e-4);
    EXPECT_NEAR(shared->mainTextureOffset.y, 0.5f, 1e-4);
    // The scroller sits on one object only. The other must still hold the very same material, as a
    // private copy would leave it standing still.
    EXPECT_EQ(b->getComponent<eng::MeshRenderer>()->sharedMaterial(), shared) << "both scroll together";
}

}  // namespace

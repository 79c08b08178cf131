/*
 * Follows text from a UTF-8 string to drawable glyph quads. The layout tests call layoutText
 * through a helper, on a font with an atlas of its own, and look at glyph boxes, line counts and
 * atlas changes. One test drives a bare atlas. The TextMeshTest cases go through a text component,
 * whose mesh() gives an up-to-date mesh, rebuilt only after a change and passed through the
 * enabled mesh effects on the same object. Where the default font file is absent, the tests that
 * need it are skipped.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using eng::Rect;
using eng::TextAnchor;
using eng::Vec2;

// A font of its own (fresh atlas, no fallbacks unless a test adds them).
std::shared_ptr<eng::Font> dejaVu() {
    // Callers have to check for null before using the font; the macro below and the TextMeshTest
    // fixture both turn it into a skip.
    if (eng::Font::defaultFontFile().empty()) return nullptr;
    auto font = std::make_shared<eng::Font>(eng::FontFace::open(eng::Font::defaultFontFile()));
    font->setFallbacks({});
    return font;
}

// Declares f in the calling test. GTEST_SKIP returns from the function it stands in, so this has
// to be a macro: inside a helper function it would leave only the helper.
#define REQUIRE_FONT(f)                                             \
    auto f = dejaVu();                                              \
    if (!f) GTEST_SKIP() << "DejaVu Sans is not installed here"

// Sets one pixel per unit by taking pixelSize from fontSize, so a caller's own pixelSize is
// overwritten and a fraction is cut off. The settings come by value, which keeps the caller's copy
// unchanged for later calls.
eng::TextLayout layout(eng::Font& font, std::string_view text, const Rect& rect, eng::TextSettings s = {}) {
    s.pixelSize = int(s.fontSize);
    return eng::layoutText(eng::decodeUtf8(text), font, s, rect);
}

// The box starts inside out, so the first glyph sets both corners. Without any glyphs it stays
// that way and the size comes out hugely negative, so pass a layout that has some.
Rect boundsOf(const eng::TextLayout& l) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& g : l.glyphs) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST(TextLayoutTest, OneQuadPerVisibleGlyphInStringOrder) {
    REQUIRE_FONT(font);
    auto l = layout(*font, "Hello World", {0, 0, 1000, 100}, {.fontSize = 20});
    // Eleven characters less the space.
    ASSERT_EQ(l.glyphs.size(), 10u);
    std::u32string seen;
    for (const auto& g : l.glyphs) seen += g.codepoint;
    EXPECT_EQ(seen, U"HelloWorld");
    for (std::size_t i = 1; i < l.glyphs.size(); ++i) EXPECT_GT(l.glyphs[i].min.x, l.glyphs[i - 1].min.x);
    // The space between the words is a gap, not a quad.
    EXPECT_GT(l.glyphs[5].min.x - l.glyphs[4].max.x, 3.f);
    for (const auto& g : l.glyphs) {
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_LT(g.uvMin.y, g.uvMax.y);
    }
    EXPECT_EQ(l.lineWidths.size(), 1u);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
    REQUIRE_FONT(font);
    const Rect rect{100, 200, 400, 300};
    const float size = 20;
    const float slack = size * 0.3f;  // side bearings and the space above capitals
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        eng::TextSettings s{.fontSize = size, .alignment = TextAnchor(a)};
        Rect b = boundsOf(layout(*font, "Top line\nand a longer second line", rect, s));
        // The anchors are numbered row by row from the top left: 5 gives column 2 and row 1, which
        // is right and middle.
        const int column = a % 3, row = a / 3;
        // Holds the distance to the left edge, centre and right edge; y does the same for top,
        // centre and bottom, with the y axis pointing up. Only the entry chosen by column or row
        // has to be near zero.
        const float x[] = {b.x - rect.x, b.center().x - rect.center().x, b.xMax() - rect.xMax()};
        const float y[] = {b.yMax() - rect.yMax(), b.center().y - rect.center().y, b.y - rect.y};
        EXPECT_NEAR(x[column], 0, slack);
        EXPECT_NEAR(y[row], 0, slack);
    }
    // Each line is aligned on its own: centred lines share a centre.
    auto centred = layout(*font, "ab\nabcdefgh", rect, {.fontSize = size, .alignment = TextAnchor::MiddleCenter});
    // The newline has no quad, so glyphs 0 and 1 are the first line and glyph 2 starts the second.
    float firstMid = (centred.glyphs[0].min.x + centred.glyphs[1].max.x) / 2;
    float secondMid = (centred.glyphs[2].min.x + centred.glyphs.back().max.x) / 2;
    EXPECT_NEAR(firstMid, secondMid, slack);
}

TEST(TextLayoutTest, WrapsAtSpacesAndTruncatesLinesThatDoNotFit) {
    REQUIRE_FONT(font);
    eng::TextSettings s{.fontSize = 20};
    // The word is measured because its width depends on the font. A line of 1.5 words then holds
    // one word but never two.
    const float word = layout(*font, "wwww", {0, 0, 1000, 100}, s).lineWidths[0];
    const Rect narrow{0, 0, word * 1.5f, 1000};

    auto wrapped = layout(*font, "wwww wwww wwww", narrow, s);
    ASSERT_EQ(wrapped.lineWidths.size(), 3u);
    for (float w : wrapped.lineWidths) EXPECT_NEAR(w, word, 0.01f);  // trailing spaces not counted
    EXPECT_EQ(wrapped.glyphs.size(), 12u);
    // Spaces leave no quads, so index 4 is the first letter of the second word.
    EXPECT_EQ(wrapped.glyphs[4].line, 1);

    s.horizontalOverflow = eng::HorizontalOverflow::Overflow;
    EXPECT_EQ(layout(*font, "wwww wwww wwww", narrow, s).lineWidths.size(), 1u);
    s.horizontalOverflow = eng::HorizontalOverflow::Wrap;

    // A word longer than the line breaks inside.
    EXPECT_EQ(layout(*font, "wwwwwwww", narrow, s).lineWidths.size(), 2u);
    // Newlines always break; an empty paragraph is an empty line.
    EXPECT_EQ(layout(*font, "a\n\nb", {0, 0, 1000, 1000}, s).lineWidths.size(), 3u);

    // Room for two lines: the third is dropped unless the text may overflow.
    const float lineHeight = wrapped.lineHeight;
    // The extra half unit keeps rounding from pushing out the second line, and is far too little
    // for a third.
    const Rect shortRect{0, 0, narrow.width, lineHeight * 2 + 0.5f};
    auto truncated = layout(*font, "wwww wwww wwww", shortRect, s);
    EXPECT_EQ(truncated.lineWidths.size(), 2u);
    // totalLines also counts dropped lines, while lineWidths holds only those kept: 3 against 2
    // here.
    EXPECT_EQ(truncated.totalLines, 3);
    EXPECT_EQ(truncated.glyphs.size(), 8u);
    s.verticalOverflow = eng::VerticalOverflow::Overflow;
    EXPECT_EQ(layout(*font, "wwww wwww wwww", shortRect, s).glyphs.size(), 12u);
}

TEST(TextLayoutTest, JapaneseUsesTheFallbackFontAndWrapsBetweenCharacters) {
    REQUIRE_FONT(font);
    if (eng::Font::cjkFontFile().empty()) GTEST_SKIP() << "no Japanese font installed here";
    // If the main face had kana of its own, the fallback might never be asked and the test would
    // show nothing.
    ASSERT_FALSE(font->face().hasGlyph(U'\u3042'));
    font->setFallbacks({eng::FontFace::open(eng::Font::cjkFontFile())});
    eng::TextSettings s{.fontSize = 20};
    auto l = layout(*font, "へ遷移しました", {0, 0, 1000, 100}, s);
    ASSERT_EQ(l.glyphs.size(), 7u);
    EXPECT_EQ(l.glyphs[0].codepoint, U'\u3078');
    // No spaces, yet it wraps: four characters wide makes two lines.
    auto wrapped = layout(*font, "へ遷移しました", {0, 0, l.lineWidths[0] * 4.5f / 7, 1000}, s);
    // At 4.5 sevenths of the full width a single break is enough, and no character is lost at it.
    EXPECT_EQ(wrapped.lineWidths.size(), 2u);
    EXPECT_EQ(wrapped.glyphs.size(), 7u);
}

TEST(TextLayoutTest, GlyphsNoFaceHasAreSkippedAndReportedOnce) {
    REQUIRE_FONT(font);
    eng::LogCapture capture;
    // The missing code point occurs twice but may be logged once only, and the letters around it
    // keep their quads.
    auto l = layout(*font, "a\U0010FFFDb\U0010FFFD", {0, 0, 1000, 100}, {.fontSize = 20});
    EXPECT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(capture.count("U+10FFFD"), 1);
    // Broken UTF-8 neither crashes nor invents glyphs.
    auto broken = layout(*font, std::string("x\xC3") + "\xFF" + "y", {0, 0, 1000, 100}, {.fontSize = 20});
    // The cut-off C3 and the stray FF lie between the letters, so x first and y last shows that
    // decoding picks up again after bad bytes.
    EXPECT_EQ(broken.glyphs.front().codepoint, U'x');
    EXPECT_EQ(broken.glyphs.back().codepoint, U'y');
}

TEST(TextLayoutTest, AtlasGrowsOnlyForNewGlyphs) {
    REQUIRE_FONT(font);
    eng::GlyphAtlas& atlas = font->atlas();
    layout(*font, "abc", {0, 0, 1000, 100}, {.fontSize = 20});
    auto texture = atlas.texture();
    const auto version = texture->version();
    const auto glyphs = atlas.glyphCount();
    // Clearing the flag here means that a dirty atlas later on can only come from the layouts
    // below.
    atlas.clearDirty();

    // The same glyphs at the same size are all found in the atlas, whatever their order, so
    // nothing may be drawn into it.
    layout(*font, "cab", {0, 0, 1000, 100}, {.fontSize = 20});
    EXPECT_FALSE(atlas.dirty());
    EXPECT_EQ(atlas.texture()->version(), version);

    layout(*font, "abcd", {0, 0, 1000, 100}, {.fontSize = 20});
    EXPECT_TRUE(atlas.dirty());
    // Of the four letters only d is new.
    EXPECT_EQ(atlas.glyphCount(), glyphs + 1);
    EXPECT_NE(atlas.texture()->version(), version);
    // Coverage landed in the texture's alpha, with white colour.
    const auto& px = atlas.texture()->pixels();
    bool covered = false;
    // A pixel is four bytes with alpha last, hence the start at 3 and the step of 4. One pixel
    // more than half covered is enough.
    for (std::size_t i = 3; i < px.size(); i += 4) covered = covered || px[i] > 128;
    EXPECT_TRUE(covered);
    EXPECT_EQ(px[0], 255);
}

TEST(GlyphAtlasTest, FullAtlasGrowsThenStartsOver) {
    // Begins at 16 x 16 and may grow to 32 on a side.
    eng::GlyphAtlas atlas(16, 16, 32);
    // Every pixel of a block is 200, so reading 200 at its place later shows that the contents
    // survived the growth.
    const std::vector<std::uint8_t> block(10 * 10, 200);
    auto first = atlas.add({nullptr, 1, 10}, 10, 10, block.data(), 0, 10);
    ASSERT_TRUE(first);
    const auto generation = atlas.generation();
    // The second block does not fit 16 x 16: the atlas doubles and keeps the first in place.
    ASSERT_TRUE(atlas.add({nullptr, 2, 10}, 10, 10, block.data(), 0, 10));
    // The generation changes even though the first block stays where it was, so a reader can tell
    // that the atlas is no longer the one it saw.
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_EQ(atlas.find({nullptr, 1, 10})->x, first->x);
    // The row offset uses the width after growth, not the 16 it began with.
    EXPECT_EQ(atlas.alpha()[std::size_t(first->y) * std::size_t(atlas.width()) + std::size_t(first->x)], 200);
    // By the fifth block the atlas is at its limit and out of room, so it empties itself once and
    // goes on instead of failing. Block 1 is then gone: a place obtained from add is good only
    // until a restart, and the glyph must be added again.
    for (int g = 3; g < 6; ++g) ASSERT_TRUE(atlas.add({nullptr, g, 10}, 10, 10, block.data(), 0, 10));
    EXPECT_EQ(atlas.width(), 32);
    EXPECT_EQ(atlas.height(), 32);
    EXPECT_EQ(atlas.restarts(), 1u);
    EXPECT_FALSE(atlas.find({nullptr, 1, 10}));
    // 40 x 40 is larger than the limit of 32 even with the atlas empty, so add has to give back
    // nothing.
    EXPECT_FALSE(atlas.add({nullptr, 9, 40}, 40, 40, std::vector<std::uint8_t>(1600).data(), 0, 0));
}

// Offsets every glyph quad by its index, and counts its calls.
struct StairEffect : eng::MeshEffectOf<StairEffect> {
    int calls = 0;
    float step = 10;
    void modifyMesh(eng::VertexStream& s) override {
        ++calls;
        // Four vertices make one glyph, so i / 4 is the glyph's index: vertices 0 to 3 stay, 4 to
        // 7 rise by 10, 8 to 11 by 20.
        for (std::size_t i = 0; i < s.vertices.size(); ++i) s.vertices[i].position.y += step * float(i / 4);
    }
};

// Replaces every colour; shows in which order effects ran.
struct PaintEffect : eng::MeshEffectOf<PaintEffect> {
    eng::Color color;
    void modifyMesh(eng::VertexStream& s) override {
        // Overwrites instead of blending, so the last effect to run decides the colour.
        for (auto& v : s.vertices) v.color = color;
    }
};

class TextMeshTest : public uitest::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        font = dejaVu();
        // A skip in SetUp also keeps the test body from running, so the tests can use font and
        // text without a null check.
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed here";
        canvas = makeCanvas("Canvas");
        label = makeRect(canvas, "Label", {.sizeDelta = {600, 100}});
        text = label->addComponent<eng::Text>();
        text->setFont(font);
        text->setFontSize(40);
        text->setText("Level 12");
    }
    std::shared_ptr<eng::Font> font;
    eng::SceneObject* canvas = nullptr;
    eng::SceneObject* label = nullptr;
    eng::Text* text = nullptr;
};

TEST_F(TextMeshTest, MeshEffectsRunOnEveryRebuildAndMoveGlyphs) {
    // A copy, not a reference: the next rebuild changes the mesh, and the old positions are needed
    // for comparison.
    const auto plain = text->mesh().vertices;
    // "Level 12" has seven visible glyphs of four vertices each, 28 in all.
    ASSERT_EQ(plain.size(), 7u * 4);

    auto* stairs = label->addComponent<StairEffect>();
    const auto& moved = text->mesh().vertices;  // adding an effect is enough to rebuild
    EXPECT_EQ(stairs->calls, 1);
    ASSERT_EQ(moved.size(), plain.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].position.y - plain[i].position.y, 10.f * float(i / 4), 1e-3f);
        EXPECT_EQ(moved[i].position.x, plain[i].position.x);
    }
    text->mesh();
    EXPECT_EQ(stairs->calls, 1);  // no change, no rebuild
    text->setText("Level 13");
    text->mesh();
    EXPECT_EQ(stairs->calls, 2);

    // Disabled effects are left out; effects run in component order.
    stairs->setEnabled(false);
    auto* red = label->addComponent<PaintEffect>();
    // A plain member tells no one that it was changed, so both colours are set before the next
    // mesh() call; the rebuild caused by adding the effects then picks them up.
    red->color = {1, 0, 0, 1};
    auto* blue = label->addComponent<PaintEffect>();
    blue->color = {0, 0, 1, 1};
    const auto& painted = text->mesh().vertices;
    EXPECT_EQ(stairs->calls, 2);
    EXPECT_EQ(painted[0].color, eng::Color(0, 0, 1, 1));
    // Glyph 1 would be 10 higher if the stairs still ran. The text has changed to "Level 13" since
    // plain was taken, but its second letter is the same, so the old position still holds.
    EXPECT_NEAR(painted[4].position.y, plain[4].position.y, 1e-3f);
    blue->setEnabled(false);
    EXPECT_EQ(text->mesh().vertices[0].color, eng::Color(1, 0, 0, 1));
}

TEST_F(TextMeshTest, ShadowDrawsAMovedCopyUnderTheGlyphs) {
    text->setColor({1, 1, 1, 0.5f});
    const auto plain = text->mesh().vertices;
    const auto plainIndices = text->mesh().indices;
    auto* shadow = label->addComponent<eng::Shadow>();
    shadow->setEffectColor({0, 0, 0, 0.8f});
    shadow->setEffectDistance({3, -2});
    const auto& s = text->mesh();
    ASSERT_EQ(s.vertices.size(), plain.size() * 2);
    // The first half of the vertices is the moved copy, the second half the untouched originals in
    // their old order.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        uitest::expectVec(s.vertices[i].position, plain[i].position + Vec2(3, -2));
        // The shadow's alpha is multiplied by that of the text, 0.8 * 0.5 = 0.4, so faded text
        // casts a faded shadow.
        EXPECT_NEAR(s.vertices[i].color.a, 0.4f, 1e-6f);
        EXPECT_EQ(s.vertices[i + plain.size()].position, plain[i].position);
    }
    // The copy's triangles come first, so it is drawn under the originals.
    ASSERT_EQ(s.indices.size(), plainIndices.size() * 2);
    EXPECT_EQ(s.indices[0], plainIndices[0]);
    // The originals now stand behind 28 copied vertices, so their indices have to be raised by 28.
    EXPECT_EQ(s.indices[plainIndices.size()], plainIndices[0] + plain.size());

    shadow->setEnabled(false);
    EXPECT_EQ(text->mesh().vertices.size(), plain.size());
}

TEST_F(TextMeshTest, GlyphQuadsAreTopLeftTopRightBottomRightBottomLeft) {
    auto triangles = text->mesh().triangleList();
    // Two triangles for each glyph make six corners, 42 in all once the indices are expanded.
    ASSERT_EQ(triangles.size(), 7u * 6);
    // Each glyph: (top-left, top-right, bottom-right), (bottom-right, bottom-left, top-left).
    for (std::size_t g = 0; g < 7; ++g) {
        const auto* v = &triangles[g * 6];
        EXPECT_LT(v[0].position.x, v[1].position.x);
        EXPECT_EQ(v[0].position.y, v[1].position.y);
        EXPECT_GT(v[1].position.y, v[2].position.y);
        EXPECT_EQ(v[2].position, v[3].position);
        EXPECT_EQ(v[4].position.y, v[3].position.y);
        EXPECT_EQ(v[5].position, v[0].position);
    }
}

TEST_F(TextMeshTest, GlyphsScaleWithTheCanvas) {
    // Measured before setScreen, because the text's mesh is built anew for the smaller screen.
    Rect big = [&] {
        Vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : text->mesh().vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }();
    setScreen(540, 960);
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : text->mesh().vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    // Half the screen, half the pixels (glyphs are rasterised at 20 px now, so allow rounding).
    EXPECT_NEAR(hi.x - lo.x, big.width / 2, 2.f);
    EXPECT_NEAR(hi.y - lo.y, big.height / 2, 2.f);
    // The text must draw with the texture the atlas holds after the rebuild, or its uvs would
    // point into another image.
    EXPECT_EQ(text->mainTexture(), font->atlas().texture());
}

TEST_F(TextMeshTest, MissingFontFileIsLoggedAndDrawsNothing) {
    eng::LogCapture capture;
    // The fixture has already given the text a working font. A path that cannot be loaded replaces
    // it, so none of the old glyphs may remain.
    text->setFontPath("Fonts/NoSuchFont");
    EXPECT_TRUE(text->mesh().vertices.empty());
    EXPECT_TRUE(capture.contains("Fonts/NoSuchFont"));
    EXPECT_TRUE(capture.contains("Canvas/Label"));
}

}  // namespace

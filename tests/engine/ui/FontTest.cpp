#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {

std::string fixture(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

}  // namespace

// Fonts that crashed the TrueType reader we used before (the smallest found by fuzzing):
// each is refused with a message, or opens and answers every question without harm.
TEST(FontTest, MalformedFontsAreRefusedOrHarmless) {
    for (const char* name : {"Crash1.ttf", "HeapOverflow.ttf", "Junk.ttf"}) {
        eng::LogCapture log;
        auto face = eng::FontFace::open(fixture(std::string("Fonts/") + name));
        if (!face) {
            EXPECT_TRUE(log.contains(std::string(name) + "\" is not a usable TrueType or OpenType font (")) << name;
            continue;
        }
        for (char32_t cp : {U'A', U'g', U' ', U'\u3042'}) {
            const int glyph = face->glyphIndex(cp);
            (void)face->advance(glyph);
            (void)face->kerning(glyph, glyph);
            eng::FontFace::Bitmap b = face->rasterize(glyph, 48);
            EXPECT_EQ(b.pixels.size(), std::size_t(b.width) * std::size_t(b.height)) << name;
            EXPECT_LE(b.width, 8 * 48) << name;
        }
    }
    // 4 KiB of junk is no font at all.
    eng::LogCapture log;
    EXPECT_EQ(eng::FontFace::open(fixture("Fonts/Junk.ttf")), nullptr);
    EXPECT_EQ(eng::FontFace::fromBytes(std::string(), "Fonts/Empty.ttf"), nullptr);
    EXPECT_TRUE(log.contains("\"Fonts/Empty.ttf\" is not a usable TrueType or OpenType font (the file is empty)"));
}

TEST(FontTest, TheDefaultFontStillRasterisesWithFreeType) {
    auto font = eng::Font::defaultFont();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed here";
    const eng::FontFace& face = font->face();
    EXPECT_NEAR(face.ascent(), 0.928f, 0.01f);   // DejaVu Sans: 1901 / 2048
    EXPECT_NEAR(face.descent(), -0.236f, 0.01f);  // -483 / 2048
    const int a = face.glyphIndex(U'A');
    ASSERT_NE(a, 0);
    EXPECT_NEAR(face.advance(a), 1401.f / 2048.f, 1e-4f);
    eng::FontFace::Bitmap b = face.rasterize(a, 40);
    // An "A" at 40 px: about 27 px wide, cap height about 29 px, standing on the baseline.
    EXPECT_NEAR(b.width, 28, 3);
    EXPECT_NEAR(b.top, 29, 2);
    EXPECT_NEAR(b.height, 29, 2);
    int inked = 0;
    for (auto p : b.pixels) inked += p > 128;
    EXPECT_GT(inked, 100);
}

// A text naming a junk font (which crashed the window while drawing) or a font outside the
// assets folder logs why and draws nothing; the game goes on.
TEST(FontTest, TextsWithABrokenOrOutsideFontDrawNothing) {
    eng::WorldOptions options;
    options.assetsDir = fixture("");
    eng::World world(options);
    world.screen().width = 540;
    world.screen().height = 960;
    eng::SceneObject* canvas = world.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::UiRect>();
    eng::SceneObject* label = world.createObject("Label", canvas);
    label->addComponent<eng::UiRect>()->setSizeDelta({400, 100});
    auto* text = label->addComponent<eng::Text>();
    text->setText("Stage 1");

    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"Fonts/Junk", "fixtures/Fonts/Junk.ttf\" is not a usable TrueType or OpenType font (unknown file format)"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans", "refused path \"/usr/share/fonts/truetype/dejavu/DejaVuSans\": absolute path"},
        {"../../../../../../usr/share/fonts/truetype/dejavu/DejaVuSans", "\"..\" leaves the assets folder"},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        text->setFontPath(c.path);
        EXPECT_EQ(text->font(), nullptr) << c.path;
        EXPECT_TRUE(text->mesh().vertices.empty()) << c.path;
        EXPECT_TRUE(log.contains(c.message)) << c.path << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.contains("UI: font \"" + c.path + "\" of Canvas/Label could not be loaded; the text is not drawn"))
            << c.path;
        world.step();
    }
}

// "bold" names the system's bold face without a path: the title's texts use it.
TEST(FontTest, BoldNamesTheSystemBoldFace) {
    if (eng::Font::boldFontFile().empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed here";
    eng::World world;
    eng::SceneObject* label = world.createObject("Label");
    auto* text = label->addComponent<eng::Text>();
    eng::LogCapture log;
    text->setFontPath("bold");
    ASSERT_NE(text->font(), nullptr);
    EXPECT_NE(text->font(), eng::Font::defaultFont());
    EXPECT_EQ(text->font(), eng::Font::boldFont());
    EXPECT_TRUE(log.lines().empty());
}

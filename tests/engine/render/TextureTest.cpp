#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonFields.h"
#include "tests/engine/render/RenderTestAssets.h"

using eng::Color;
using eng::Texture;

namespace {
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite = Color::white();
}

class TextureTest : public ::testing::Test {
protected:
    // The loaders must be registered before a test loads anything; the members below are already
    // built when this body runs.
    TextureTest() { rendertest::useRenderLoaders(world); }
    rendertest::AssetFolder assets;
    // Takes its assets directory from the folder declared above it, which therefore has to be
    // constructed first.
    eng::World world{rendertest::worldOver(assets)};
    eng::LogCapture log;
};

TEST_F(TextureTest, PngRowsAreStoredBottomFirst) {
    // 2 x 2 image, as the file stores it: top row red, blue; bottom row green, white.
    assets.writePng("Textures/Quad.png", 2, 2,
                    {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255});
    auto t = world.resources().load<Texture>("Textures/Quad");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->name(), "Textures/Quad");
    EXPECT_EQ(t->pixel(0, 0), kGreen);  // bottom-left: uv (0, 0)
    EXPECT_EQ(t->pixel(1, 0), kWhite);
    EXPECT_EQ(t->pixel(0, 1), kRed);    // top-left
    EXPECT_EQ(t->pixel(1, 1), kBlue);
    // With a width of 2 the last column is 1, so x = 2 lies just outside and reads as clear
    // instead of as a neighbouring pixel.
    EXPECT_EQ(t->pixel(2, 0), Color::clear());  // outside
    EXPECT_EQ(t->wrapMode, eng::WrapMode::Repeat);
}

TEST_F(TextureTest, NotAnImageIsLoggedWithTheFile) {
    const std::string file = assets.write("Textures/Broken.png", "this is not a png");
    EXPECT_EQ(eng::loadTextureFile(file, world.resources()), nullptr);
    // One bad file gives exactly one error, not a second from a caller further up.
    ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(eng::LogLevel::Error)[0].find(file), std::string::npos);
}

TEST_F(TextureTest, MadeInCode) {
    auto solid = Texture::solid(Color(1, 0.5f, 0, 1));
    // The channel 0.5 becomes 127.5 out of 255 and rounds up to 128. Reading (3, 3) also shows the
    // texture is at least 4 x 4, as a pixel outside would be clear.
    EXPECT_EQ(solid->pixel(3, 3), Color::fromBytes(255, 128, 0));

    auto made = Texture::fromPixels(2, 1, {0, 0, 0, 255, 255, 255, 255, 255}, "Ramp");
    ASSERT_NE(made, nullptr);
    // Only growth of the version is checked, so the size of its step is free to change.
    auto before = made->version();
    made->setPixel(0, 0, kRed);
    EXPECT_EQ(made->pixel(0, 0), kRed);
    EXPECT_GT(made->version(), before);  // the renderer uploads it again

    // Pixel data of the wrong size makes no texture, and says so.
    EXPECT_EQ(Texture::fromPixels(2, 2, {0, 0, 0, 255}), nullptr);
    // Four bytes are one pixel, where 2 x 2 pixels need 16.
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
}

TEST_F(TextureTest, SpriteOfAWholeImage) {
    assets.writePng("Icons/Flower.png", 4, 2, std::vector<unsigned char>(4 * 2 * 4, 200));
    // There is no sheet file here: an image asked for as a sprite becomes one that covers all of
    // it.
    auto sprite = world.resources().load<eng::Sprite>("Icons/Flower");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, eng::Rect(0, 0, 4, 2));
    EXPECT_EQ(sprite->uv(), eng::Vec4(0, 0, 1, 1));
    // Sprite and texture lookups meet in the same texture object, so the image is not held twice.
    EXPECT_EQ(sprite->texture, world.resources().load<Texture>("Icons/Flower"));
    // The default pivot is the middle, half of 4 x 2.
    EXPECT_EQ(sprite->pivotPixels(), eng::Vec2(2, 1));
}

TEST_F(TextureTest, SpriteSheetRectsAreReadFromTheTopOfTheImage) {
    assets.writePng("UI/Icons.png", 64, 32, std::vector<unsigned char>(64 * 32 * 4, 255));
    assets.write("UI/Icons.json", R"({"texture": "UI/Icons", "sprites": [
        {"name": "Red", "rect": [0, 0, 16, 8], "pivot": [0, 1]},
        {"name": "Button", "rect": [16, 8, 32, 24], "border": [4, 4, 4, 4]}]})");
    auto sheet = world.resources().load<eng::SpriteSheet>("UI/Icons");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->sprites.size(), 2u);
    auto red = sheet->find("Red");
    ASSERT_NE(red, nullptr);
    // The y is flipped as image height minus top minus rect height: 32 - 0 - 8 = 24.
    EXPECT_EQ(red->rect, eng::Rect(0, 24, 16, 8));  // the top-left 16 x 8 pixels
    // The four values are left, bottom, right and top as fractions of the 64 x 32 image: 24 / 32 =
    // 0.75 and 16 / 64 = 0.25.
    EXPECT_EQ(red->uv(), eng::Vec4(0, 0.75f, 0.25f, 1));
    // Only rects are flipped. A pivot already counts from the bottom, so (0, 1) is the top-left
    // corner and stays as written.
    EXPECT_EQ(red->pivot, eng::Vec2(0, 1));
    auto button = sheet->find("Button");
    // Here 32 - 8 - 24 = 0, so the button rests on the bottom edge.
    EXPECT_EQ(button->rect, eng::Rect(16, 0, 32, 24));
    EXPECT_TRUE(button->hasBorder());
    // Asking for an unknown name gives null and logs nothing, as the next check confirms.
    EXPECT_EQ(sheet->find("Blue"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextureTest, BadSpriteSheetsNameTheFileAndTheSprite) {
    assets.writePng("UI/Sheet.png", 8, 8, std::vector<unsigned char>(8 * 8 * 4, 255));
    struct Case {
        const char* name;
        const char* content;
        const char* place;
    };
    // Sprites are counted from zero in messages, so the second one, B, is sprite 1.
    const Case cases[] = {
        {"NoRect", R"({"texture": "UI/Sheet", "sprites": [{"name": "A", "rect": [0, 0, 1, 1]}, {"name": "B"}]})",
         "sprite 1 \"B\""},
        {"FlatRect", R"({"texture": "UI/Sheet", "sprites": [{"name": "A", "rect": [0, 0, 0, 4]}]})", "\"rect\""},
        {"NoTexture", R"({"texture": "UI/Nothing", "sprites": []})", "UI/Nothing"},
    };
    for (const auto& c : cases) {
        // Errors left from the previous case could otherwise satisfy this one.
        log.clear();
        const std::string file = assets.write(std::string("UI/") + c.name + ".json", c.content);
        EXPECT_EQ(eng::loadSpriteSheetFile(file, world.resources()), nullptr) << c.name;
        bool named = false;
        // The file and the place must stand in the same line; two separate messages would not tell
        // a reader which sheet to mend.
        for (const auto& line : log.texts(eng::LogLevel::Error))
            named |= line.find(file) != std::string::npos && line.find(c.place) != std::string::npos;
        EXPECT_TRUE(named) << c.name;
    }
}

// Images that used to exhaust memory in the decoder (the smallest found by fuzzing), and
// images the game does not read: each refused with a message naming the file.
TEST_F(TextureTest, ImagesAreRefusedBeforeTheyCostMemory) {
    // The fixtures are read from beside this source file, so the source tree must still be at its
    // compile-time path when the test runs.
    const std::string fixtures = (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
    struct Case {
        const char* file;
        const char* message;
    };
    // The messages are matched as fragments. The last one stops at the bracket because the
    // decoder's own reason follows it.
    const Case cases[] = {
        // 18 bytes claiming 65535x65535 pixels; 54 bytes that ran the decoder out of memory.
        {"HugeDims.tga", "HugeDims.tga: not a PNG image (the game reads PNG only)"},
        {"Oom2.bmp", "Oom2.bmp: not a PNG image (the game reads PNG only)"},
        // A 68-byte PNG whose header claims 65535x65535 (16 GB of pixels).
        {"HugeDims.png", "HugeDims.png: the image claims 65535x65535 pixels, more than the 4096x4096 an image may "
                         "have; refused"},
        // A 4x32 PNG whose data chunks claim more bytes than the file has: 2 GB asked for.
        {"IdatClaimsGigabytes.png", "IdatClaimsGigabytes.png: not a readable PNG image ("},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_EQ(Texture::loadFile(fixtures + "/" + c.file), nullptr) << c.file;
        EXPECT_TRUE(log.contains(c.message)) << c.file << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

TEST_F(TextureTest, OnlyPngFilesStandBehindATexturePath) {
    assets.writePng("Textures/Dot.png", 1, 1, {255, 0, 0, 255});
    // The image is put inside the assets folder, so it is its type and not its absence that keeps
    // it from being found.
    std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "HugeDims.tga",
                               assets.dir() + "/Textures/Old.tga");
    EXPECT_NE(world.resources().load<Texture>("Textures/Dot"), nullptr);
    EXPECT_EQ(world.resources().load<Texture>("Textures/Old"), nullptr);
    EXPECT_TRUE(log.contains("\"Textures/Old\" not found")) << log.lines().at(0).text;
}

// A valid 4096x4096 PNG of zeros is 2 KB and passes every limit of a single file, but decodes
// to 64 MB: copied over many textures it used to take the memory unannounced. All textures
// of a world share one bound: what passes it is refused by name, before it is decoded, and
// the smaller ones still load.
TEST_F(TextureTest, AllTexturesTogetherStayWithinOneBound) {
    const auto zeros = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "Zeros4096.png";
    ASSERT_LT(std::filesystem::file_size(zeros), 4096u);
    std::filesystem::create_directories(assets.dir() + "/Textures");
    for (const char* name : {"Floor", "Grass", "Hud"})
        std::filesystem::copy_file(zeros, assets.dir() + "/Textures/" + name + ".png");
    assets.writePng("Textures/Dot.png", 1, 1, {255, 0, 0, 255});

    auto floor = world.resources().load<Texture>("Textures/Floor");
    ASSERT_NE(floor, nullptr) << "one image of the largest size fits";
    EXPECT_EQ(floor->width(), 4096);
    EXPECT_EQ(world.resources().textureBytes(), 64u << 20);
    for (const char* name : {"Grass", "Hud"}) {
        log.clear();
        EXPECT_EQ(world.resources().load<Texture>(std::string("Textures/") + name), nullptr) << name;
        EXPECT_TRUE(log.contains(assets.dir() + "/Textures/" + name +
                                 ".png: its 4096x4096 pixels take 64.0 MB, more than the 32.0 MB left of the 96.0 MB all "
                                 "textures may take together; refused"))
            << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    EXPECT_EQ(world.resources().textureBytes(), 64u << 20) << "refused before decoding";
    EXPECT_NE(world.resources().load<Texture>("Textures/Dot"), nullptr);
    EXPECT_EQ(world.resources().textureBytes(), (64u << 20) + 4);

    // Sprites stand on the same textures and the same bound.
    EXPECT_EQ(world.resources().load<eng::Sprite>("Textures/Grass"), nullptr);
    world.resources().clearCache();
    floor.reset();
    EXPECT_NE(world.resources().load<Texture>("Textures/Grass"), nullptr) << "a cleared cache frees its share";
}

// Striped textures (every row one colour, or every column) and the point-sampled stand-in the
// GL samples instead of filtering them: what counts as stripes, and that the stand-in's
// nearest texel is the filtered colour near and the texture's own levels far.
#include "engine/render/StripedTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using eng::Texture;

// The floor's bands: a light line, fifteen rows of one shade, a light line, fifteen of another.
std::vector<int> floorBands() {
    std::vector<int> rows;
    for (int i = 0; i < 32; ++i) rows.push_back(i == 0 || i == 16 ? 220 : i < 16 ? 204 : 194);
    return rows;
}

// `width` x `rows.size()` texture with each row one grey, or transposed (each column one).
std::shared_ptr<Texture> banded(int width, const std::vector<int>& rows, bool columns = false) {
    const int height = int(rows.size());
    const int w = columns ? height : width, h = columns ? width : height;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {std::uint8_t(rows[std::size_t(columns ? x : y)]), 0, 0, 255});
    return Texture::fromPixels(w, h, std::move(rgba), "bands");
}

TEST(StripedTextureTest, OnlyBilinearTexturesOfRowsOrColumnsAreStripes) {
    auto rows = banded(4, floorBands());
    auto columns = banded(4, floorBands(), true);
    auto flat = banded(4, std::vector<int>(8, 99));
    auto picture = banded(4, floorBands());
    picture->setPixel(2, 5, eng::Color::white());
    auto point = banded(4, floorBands());
    point->filterMode = eng::FilterMode::Point;
    auto clamped = banded(4, floorBands());
    clamped->wrapMode = eng::WrapMode::Clamp;

    struct Case {
        std::string name;
        std::shared_ptr<Texture> texture;
        bool stripes;
        int axis;
    };
    const Case cases[] = {{"each row one colour: along v", rows, true, 1},
                          {"each column one colour: along u", columns, true, 0},
                          {"one colour both ways", flat, false, 0},
                          {"a picture", picture, false, 0},
                          {"point filtered", point, false, 0},
                          {"clamped", clamped, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stripes = eng::stripesOf(*c.texture);
        ASSERT_EQ(stripes.has_value(), c.stripes);
        if (!stripes) continue;
        EXPECT_EQ(stripes->axis, c.axis);
        ASSERT_EQ(stripes->colors.size(), 32u);
        EXPECT_EQ(stripes->colors[16], eng::Color::fromBytes(220, 0, 0));
        EXPECT_EQ(stripes->repeat, c.texture->wrapMode == eng::WrapMode::Repeat);
    }
}

TEST(StripedTextureTest, FilteringBlendsNeighbouringTexelsAndWrapsOrHoldsAtTheEnds) {
    eng::Stripes stripes;
    stripes.colors = {eng::Color{0, 0, 0, 1}, eng::Color{1, 1, 1, 1}};
    EXPECT_FLOAT_EQ(stripes.at(0.25f).r, 0.f) << "a texel's centre";
    EXPECT_FLOAT_EQ(stripes.at(0.5f).r, 0.5f) << "halfway between centres";
    EXPECT_FLOAT_EQ(stripes.at(0.f).r, 0.5f) << "repeating: the last texel blends into the first";
    EXPECT_FLOAT_EQ(stripes.at(1.25f).r, 0.f) << "the next period";
    stripes.repeat = false;
    EXPECT_FLOAT_EQ(stripes.at(0.f).r, 0.f) << "clamped: the end colour holds";
    EXPECT_FLOAT_EQ(stripes.at(1.f).r, 1.f);
}

TEST(StripedTextureTest, TheStandInsNearestTexelIsTheFilteredColourAndItsSmallerLevelsTheTexturesOwn) {
    for (bool columns : {false, true}) {
        SCOPED_TRACE(columns ? "along u" : "along v");
        auto texture = banded(4, floorBands(), columns);
        const auto stripes = eng::stripesOf(*texture);
        ASSERT_TRUE(stripes);
        const std::vector<eng::MipLevel> levels = eng::pointSampledLevels(*texture, *stripes);
        ASSERT_EQ(levels.size(), 10u) << "512 texels long: levels down to one";
        auto along = [&](const eng::MipLevel& l) { return columns ? l.width : l.height; };
        auto across = [&](const eng::MipLevel& l) { return columns ? l.height : l.width; };
        auto red = [&](const eng::MipLevel& l, int i, int j) {
            const int x = columns ? i : j, y = columns ? j : i;
            return int(l.rgba[(std::size_t(y) * std::size_t(l.width) + std::size_t(x)) * 4]);
        };
        for (std::size_t k = 0; k < levels.size(); ++k) {
            SCOPED_TRACE("level " + std::to_string(k));
            EXPECT_EQ(along(levels[k]), std::max(1, 512 >> k));
            EXPECT_EQ(across(levels[k]), std::max(1, 4 >> k));
            for (int i = 0; i < along(levels[k]); ++i)
                for (int j = 1; j < across(levels[k]); ++j) ASSERT_EQ(red(levels[k], i, j), red(levels[k], i, 0));
        }
        // Near: wherever a nearest sample lands, it is within half a sixteenth of the largest
        // change between neighbouring texels (26 levels, from 194 to 220), plus rounding.
        for (int s = 0; s < 2000; ++s) {
            const float t = (float(s) + 0.37f) / 2000.f;
            const int nearest = red(levels[0], int(t * 512.f), 0);
            EXPECT_NEAR(nearest, stripes->at(t).r * 255.f, 26.f / 16.f / 2.f + 0.5f) << "t " << t;
        }
        // Far: level 4 is the texture itself, and below it the texture's own levels.
        eng::MipLevel own{texture->width(), texture->height(), texture->pixels()};
        for (std::size_t k = 4; k < levels.size(); ++k) {
            ASSERT_EQ(along(levels[k]), along(own)) << "level " << k;
            for (int i = 0; i < along(own); ++i) EXPECT_EQ(red(levels[k], i, 0), red(own, i, 0)) << "level " << k << ", texel " << i;
            if (own.width > 1 || own.height > 1) own = eng::nextMipLevel(own.rgba.data(), own.width, own.height);
        }
    }
}

TEST(StripedTextureTest, StripesTooLongForAPhonesGlGetNoStandIn) {
    auto texture = banded(1, std::vector<int>(eng::kMaxPointSampledSide / eng::kPointSampleFactor * 2, 0));
    texture->setPixel(0, 3, eng::Color::white());
    const auto stripes = eng::stripesOf(*texture);
    ASSERT_TRUE(stripes);
    EXPECT_TRUE(eng::pointSampledLevels(*texture, *stripes).empty());
}

}  // namespace

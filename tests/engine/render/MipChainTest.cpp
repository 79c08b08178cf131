// The smaller texture levels made for trilinear filtering: their sizes, and the exact rounding
// that keeps them byte for byte what a filtered GL blit makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/MipChain.h"

namespace {

// One value per pixel, bottom row first, spread over all four channels.
std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values) rgba.insert(rgba.end(), 4, std::uint8_t(v));
    return rgba;
}

struct HalvingCase {
    std::string name;
    int width, height;
    std::vector<int> pixels;
    int halvedWidth, halvedHeight;
    std::vector<int> halved;
};

TEST(MipChainTest, EachLevelIsARoundedBilinearSampleOfTheOneAbove) {
    const std::vector<HalvingCase> cases = {
        {"a 2x2 block rounds along its rows first, then between them", 2, 2, {0, 1, 0, 3}, 1, 1, {2}},
        {"even sides take each 2x2 block", 4, 2, {10, 20, 200, 200, 30, 40, 100, 0}, 2, 1, {25, 125}},
        {"a side of 3 halves to its middle pixel", 3, 1, {0, 90, 255}, 1, 1, {90}},
        {"a single column halves along its length only", 1, 4, {0, 10, 100, 255}, 1, 2, {5, 178}},
        {"a single pixel stays as it is", 1, 1, {77}, 1, 1, {77}},
    };
    for (const HalvingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = grey(c.pixels);
        const eng::MipLevel level = eng::nextMipLevel(source.data(), c.width, c.height);
        EXPECT_EQ(level.width, c.halvedWidth);
        EXPECT_EQ(level.height, c.halvedHeight);
        EXPECT_EQ(level.rgba, grey(c.halved));
    }
}

TEST(MipChainTest, ChannelsStayApart) {
    // Red only bottom left, alpha only top right.
    const std::vector<std::uint8_t> source = {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    const eng::MipLevel level = eng::nextMipLevel(source.data(), 2, 2);
    EXPECT_EQ(level.rgba, (std::vector<std::uint8_t>{64, 0, 0, 64}));
}

TEST(MipChainTest, TheChainOfAnOddTextureEndsAtOnePixel) {
    // 192x64 has a side of 3 on the way down: 96x32, 48x16, 24x8, 12x4, 6x2, 3x1, 1x1.
    std::vector<std::uint8_t> pixels(std::size_t(192 * 64 * 4), 128);
    int width = 192, height = 64, levels = 0;
    eng::MipLevel level;
    while (width > 1 || height > 1) {
        level = eng::nextMipLevel(pixels.data(), width, height);
        ASSERT_EQ(level.rgba.size(), std::size_t(level.width * level.height * 4));
        EXPECT_EQ(level.rgba, std::vector<std::uint8_t>(level.rgba.size(), 128)) << "a flat colour stays flat";
        pixels = level.rgba;
        width = level.width;
        height = level.height;
        ++levels;
    }
    EXPECT_EQ(levels, 7);
}

}  // namespace

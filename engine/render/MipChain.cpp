#include "engine/render/MipChain.h"

#include <algorithm>

namespace eng {

namespace {

// Where a pixel of the smaller level samples the larger along one side: the two texels and
// the weight of the second, in 256ths.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

Tap tapFor(int i, int from, int to) {
    // The centre of pixel i, (i + 0.5) * from / to - 0.5 in texels, rounded to a 256th.
    const long long twice = 2LL * to;
    long long pos = ((2LL * i + 1) * from * 256 + to) / twice - 128;
    pos = std::max(pos, 0LL);
    Tap tap;
    tap.first = int(pos >> 8);
    tap.weight = int(pos & 255);
    tap.second = std::min(tap.first + 1, from - 1);
    tap.first = std::min(tap.first, from - 1);
    return tap;
}

int lerp(int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; }

}  // namespace

MipLevel nextMipLevel(const std::uint8_t* rgba, int width, int height) {
    MipLevel level;
    level.width = std::max(width / 2, 1);
    level.height = std::max(height / 2, 1);
    level.rgba.resize(std::size_t(level.width) * std::size_t(level.height) * 4);
    std::vector<Tap> columns(std::size_t(level.width));
    for (int x = 0; x < level.width; ++x) columns[std::size_t(x)] = tapFor(x, width, level.width);
    auto texel = [&](int x, int y, int channel) {
        return int(rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(channel)]);
    };
    std::uint8_t* out = level.rgba.data();
    for (int y = 0; y < level.height; ++y) {
        const Tap row = tapFor(y, height, level.height);
        for (const Tap& column : columns) {
            for (int c = 0; c < 4; ++c) {
                const int lower = lerp(texel(column.first, row.first, c), texel(column.second, row.first, c), column.weight);
                const int upper = lerp(texel(column.first, row.second, c), texel(column.second, row.second, c), column.weight);
                *out++ = std::uint8_t(lerp(lower, upper, row.weight));
            }
        }
    }
    return level;
}

}  // namespace eng

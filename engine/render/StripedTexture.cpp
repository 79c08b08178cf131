/*
 * Recognises textures whose colour changes along one axis only and builds a finer mip chain for
 * them. stripesOf reduces such a texture to one colour per row or column; pointSampledLevels then
 * fills the first four levels from Stripes::at and the later ones from the texture's own chain.
 * The stripes must come from the same texture that is passed with them, since their axis decides
 * which texels are read.
 */
#include "engine/render/StripedTexture.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool sameColor(const std::uint8_t* a, const std::uint8_t* b) { return std::equal(a, a + 4, b); }

std::uint8_t toByte(float v) { return std::uint8_t(std::clamp(std::lround(v * 255.f), 0L, 255L)); }

}  // namespace

Color Stripes::at(float t) const {
    const int n = int(colors.size());
    if (n == 0) return Color::white();
    // Texel centres lie half a texel in, so whole values of y are centres: with 4 colours, t =
    // 0.375 gives y = 1, exactly colour 1, and t = 0.5 gives 1.5, an even mix of colours 1 and 2.
    const float y = t * float(n) - 0.5f;
    const float y0 = std::floor(y);
    const float f = y - y0;
    auto texel = [&](long i) {
        // The remainder of a negative number is negative in C++, hence the added n: -1 of 4
        // becomes 3, the last colour.
        if (repeat) return colors[std::size_t(((i % n) + n) % n)];
        return colors[std::size_t(std::clamp<long>(i, 0, n - 1))];
    };
    const long i = long(y0);
    return lerp(texel(i), texel(i + 1), f);
}

std::optional<Stripes> stripesOf(const Texture& texture) {
    if (texture.empty() || texture.filterMode != FilterMode::Bilinear) return std::nullopt;
    const int w = texture.width(), h = texture.height();
    const std::uint8_t* p = texture.pixels().data();
    auto at = [&](int x, int y) { return p + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4; };
    bool rowsUniform = true, columnsUniform = true;
    for (int y = 0; y < h && (rowsUniform || columnsUniform); ++y)
        for (int x = 0; x < w; ++x) {
            if (x > 0 && !sameColor(at(x, y), at(0, y))) rowsUniform = false;
            if (y > 0 && !sameColor(at(x, y), at(x, 0))) columnsUniform = false;
        }
    if (rowsUniform == columnsUniform) return std::nullopt;  // a picture, or one flat colour
    Stripes stripes;
    stripes.axis = rowsUniform ? 1 : 0;
    stripes.repeat = texture.wrapMode == WrapMode::Repeat;
    const int n = rowsUniform ? h : w;
    for (int i = 0; i < n; ++i) stripes.colors.push_back(texture.pixel(rowsUniform ? 0 : i, rowsUniform ? i : 0));
    return stripes;
}

std::vector<MipLevel> pointSampledLevels(const Texture& texture, const Stripes& stripes) {
    const int width = texture.width(), height = texture.height();
    const bool alongV = stripes.axis == 1;
    const int axis = (alongV ? height : width) * kPointSampleFactor;
    const int across = alongV ? width : height;
    // A strip of 128 texels gives 2048 and still fits; 129 does not.
    if (axis > kMaxPointSampledSide) return {};
    // The texture's own chain, as it would be uploaded.
    std::vector<MipLevel> own{{width, height, texture.pixels()}};
    while (own.back().width > 1 || own.back().height > 1)
        own.push_back(nextMipLevel(own.back().rgba.data(), own.back().width, own.back().height));
    constexpr int kOwnFrom = 4;  // log2 of kPointSampleFactor
    static_assert(1 << kOwnFrom == kPointSampleFactor);

    std::vector<MipLevel> levels;
    for (int l = 0;; ++l) {
        const int along = std::max(1, axis >> l), wide = std::max(1, across >> l);
        MipLevel level;
        level.width = alongV ? wide : along;
        level.height = alongV ? along : wide;
        level.rgba.resize(std::size_t(level.width) * std::size_t(level.height) * 4);
        // From level 4 on the fine side has shrunk back to the texture's own: 64 texels become
        // 1024, and 1024 >> 4 is 64 again, matching own[0].
        const MipLevel* source = l >= kOwnFrom ? &own[std::min(std::size_t(l - kOwnFrom), own.size() - 1)] : nullptr;
        for (int i = 0; i < along; ++i) {
            std::uint8_t texel[4];
            if (source) {
                // One texel per stripe is enough, as halving a texture that is uniform across its
                // stripes leaves it uniform.
                const std::size_t at = alongV ? std::size_t(i) * std::size_t(source->width) : std::size_t(i);
                std::copy_n(&source->rgba[at * 4], 4, texel);
            } else {
                const Color c = stripes.at((float(i) + 0.5f) / float(along));
                texel[0] = toByte(c.r);
                texel[1] = toByte(c.g);
                texel[2] = toByte(c.b);
                texel[3] = toByte(c.a);
            }
            for (int j = 0; j < wide; ++j) {
                const std::size_t x = std::size_t(alongV ? j : i), y = std::size_t(alongV ? i : j);
                std::copy_n(texel, 4, &level.rgba[(y * std::size_t(level.width) + x) * 4]);
            }
        }
        levels.push_back(std::move(level));
        // The sides can reach 1 at different levels; the shorter stays at 1 until the other
        // arrives.
        if (along == 1 && wide == 1) break;
    }
    return levels;
}

}  // namespace eng

#pragma once
// A texture whose every row is one colour (or every column) is a strip of colours along one
// axis: the track's floor bands. Bilinear filtering of it is a colour that changes linearly
// from one texel centre to the next, which a finer copy sampled at its nearest texel gives
// almost exactly, at a quarter of the texel fetches: the floor covers half the screen.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MipChain.h"
#include "engine/render/Texture.h"

namespace eng {

struct Stripes {
    int axis = 1;               // the texture coordinate the colour changes along: 0 u, 1 v
    std::vector<Color> colors;  // one per texel along it
    bool repeat = true;         // wraps round at the ends, or holds the end colours

    // What bilinear sampling gives at texture coordinate `t` along the axis.
    Color at(float t) const;
};

// The strip of a bilinear texture whose rows (or columns) are each one colour; none for any
// other texture, or for one of a single colour in both directions (nothing to carry).
std::optional<Stripes> stripesOf(const Texture& texture);

// The mip levels of a point-sampled stand-in for a striped texture, for a sampler that takes
// the nearest texel of the nearest level: one texel fetch where bilinear filtering takes four.
// The stand-in is kPointSampleFactor times as fine along the stripes' axis. Its finer levels
// hold what bilinear sampling gives at their texel centres, so the nearest one is within a
// sixteenth of a texel's change of the filtered colour (a step of one level of 255 on the
// floor's bands, where eight finer showed as banding right under the camera). From level 4
// on come the texture's own smaller levels, so wherever the texture shows smaller than its
// size the same levels are chosen as before. Sides follow the GL's rule for levels (halved,
// rounded down, at least 1). None when the stand-in would be longer than
// kMaxPointSampledSide (what every phone's GL takes).
constexpr int kPointSampleFactor = 16;
constexpr int kMaxPointSampledSide = 2048;
std::vector<MipLevel> pointSampledLevels(const Texture& texture, const Stripes& stripes);

}  // namespace eng

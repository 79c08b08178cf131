#pragma once
// The smaller levels of a texture for trilinear filtering, made on the CPU. Asking the GL for
// them (glGenerateMipmap) costs a software rasteriser 5 to 80 ms per texture, as it renders
// every level with a blit shader; that was most of a course's first frame and of the start.
//
// Each level halves the one above it (sides rounded down, never below 1). A pixel is a
// bilinear sample of the level above at its centre: along the rows first, then between them,
// with weights in 256ths and each step rounded to nearest, as a filtered GL blit does. For
// even sides that is the rounded mean of each 2x2 block; a side of 3 halves to its middle
// pixel.
#include <cstdint>
#include <vector>

namespace eng {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, bottom row first
};

// The level below an RGBA8 image of `width` x `height` (both at least 1).
MipLevel nextMipLevel(const std::uint8_t* rgba, int width, int height);

}  // namespace eng

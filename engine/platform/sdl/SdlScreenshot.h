#pragma once
// Reads back the current framebuffer and writes it as a PNG (top row first).
#include <string>
#include <vector>

#include <cstdint>

namespace eng::sdl {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
    // Colour at (x, y) with the origin bottom-left, as the engine's screen positions.
    std::uint32_t at(int x, int y) const;
};

Pixels readFramebuffer(int width, int height);
// Writes the file only: false (logged) when its folder does not exist.
bool writePng(const std::string& path, const Pixels& pixels);

}  // namespace eng::sdl

#pragma once
// A 2D image in RGBA8, as the renderer uploads it. Rows run bottom to top (row 0 is the bottom
// of the image, so uv (0, 0) is its bottom-left corner, as OpenGL samples it); PNG files are
// flipped on load. PNG is the one image format the game reads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class WrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture() = default;
    // `rgba` holds width * height * 4 bytes, bottom row first; a wrong size leaves the texture
    // empty (logged).
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = "");

    // A 4x4 texture of one colour (a white one is what untextured materials sample).
    static std::shared_ptr<Texture> solid(const Color& color, int size = 4);
    // A texture from pixels made in code, bottom row first.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = "");
    // Images are PNG files (read by libpng) of at most kMaxImageSide pixels a side: the header
    // is read first, and anything larger, or in another format, is refused before any pixels
    // are decoded.
    static constexpr int kMaxImageSide = 4096;
    // The decoded pixels (4 bytes each) of all textures that one Resources loads, together,
    // may not pass this: the game's own take under 1 MB, one image of the largest size 64 MB.
    static constexpr std::size_t kMaxTotalDecodedBytes = 96u << 20;
    // Decodes PNG bytes; null and an error naming `name` when the bytes are not such an image,
    // or when its pixels would take more than `maxDecodedBytes` (what is left of the total
    // above; checked on the header, before anything is decoded).
    static std::shared_ptr<Texture> decode(const std::uint8_t* bytes, std::size_t size, const std::string& name,
                                           std::size_t maxDecodedBytes = kMaxTotalDecodedBytes);
    // Reads and decodes a PNG file; null and an error naming the file when it fails.
    static std::shared_ptr<Texture> loadFile(const std::string& file, std::size_t maxDecodedBytes = kMaxTotalDecodedBytes);
    // width * height * 4.
    std::size_t decodedBytes() const { return pixels_.size(); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, bottom row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Pixel access (x from the left, y from the bottom); out-of-range reads give clear.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& color);
    // Replaces all pixels (same rules as the constructor).
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);

    WrapMode wrapMode = WrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    // Bumped whenever the pixels change, so a renderer knows to upload them again.
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace eng

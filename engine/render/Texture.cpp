#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::uint8_t toByte(float v) { return std::uint8_t(std::lround(clamp01(v) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name) : name_(std::move(name)) {
    setPixels(width, height, std::move(rgba));
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    ++version_;
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        log::error("Texture \"" + name_ + "\": " + std::to_string(rgba.size()) + " bytes do not make " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
        width_ = height_ = 0;
        pixels_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

std::shared_ptr<Texture> Texture::solid(const Color& color, int size) {
    size = std::max(size, 1);
    std::vector<std::uint8_t> px(std::size_t(size) * std::size_t(size) * 4);
    const std::uint8_t c[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    for (std::size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], c, 4);
    return std::make_shared<Texture>(size, size, std::move(px), "Solid");
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    auto t = std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
    return t->empty() ? nullptr : t;
}

std::shared_ptr<Texture> Texture::decode(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = size > 0 && size <= std::size_t(INT32_MAX)
                        ? stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4)
                        : nullptr;
    if (!data) {
        const char* why = stbi_failure_reason();
        log::error(name + ": not a readable image (" + (why ? why : "no data") + ")");
        return nullptr;
    }
    // stb gives the top row first; store the bottom row first.
    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
    const std::size_t row = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&px[std::size_t(y) * row], data + std::size_t(h - 1 - y) * row, row);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(px), name);
}

std::shared_ptr<Texture> Texture::loadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error(file + ": cannot open the image file");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size(), file);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::setPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
    ++version_;
}

}  // namespace eng

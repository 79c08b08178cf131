/*
 * Makes textures from a colour, raw pixels or PNG data, and reads and writes single pixels. The
 * factories here all end in setPixels, which takes a buffer of exactly the right size or leaves
 * the texture empty, so pixel and setPixel need only a bounds check before indexing. loadFile
 * reads a file of limited size and hands it to decode, which checks signature, sides and byte
 * allowance in turn before the pixels are allocated. Changes made through setPixels and setPixel
 * raise version_.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <png.h>

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"

namespace eng {

namespace {
// Clamping comes before rounding, so out-of-range colours saturate instead of wrapping; 0.5 gives
// 127.5 and rounds to 128.
std::uint8_t toByte(float v) { return std::uint8_t(std::lround(clamp01(v) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name) : name_(std::move(name)) {
    setPixels(width, height, std::move(rgba));
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Raised even when the buffer is rejected below, since the old pixels are dropped then too.
    ++version_;
    // The sign tests come first, so a negative side never reaches the casts, where it would turn
    // into a huge size.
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
    // A size mismatch leaves the new texture empty, and callers get null in its place.
    return t->empty() ? nullptr : t;
}

std::shared_ptr<Texture> Texture::decode(const std::uint8_t* bytes, std::size_t size, const std::string& name,
                                         std::size_t maxDecodedBytes) {
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first so that the comparison cannot read past the end of a short
    // buffer.
    if (size < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0) {
        log::error(name + ": not a PNG image (the game reads PNG only)");
        return nullptr;
    }
    // libpng reads the header first; the pixels are decoded into a buffer of the size the
    // header gives, which we bound before asking for it.
    png_image image{};
    // libpng needs the struct zeroed, as the braces above do, and its version set before reading
    // begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        log::error(name + ": not a readable PNG image (" + image.message + ")");
        png_image_free(&image);
        return nullptr;
    }
    const auto w = image.width, h = image.height;
    if (w == 0 || h == 0 || w > std::uint32_t(kMaxImageSide) || h > std::uint32_t(kMaxImageSide)) {
        log::error(name + ": the image claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " +
                   std::to_string(kMaxImageSide) + "x" + std::to_string(kMaxImageSide) + " an image may have; refused");
        png_image_free(&image);
        return nullptr;
    }
    // Four bytes a pixel whatever the file stores, as the output is RGBA: a 1024x1024 grey image
    // counts as 4,194,304 bytes.
    const std::size_t decoded = std::size_t(w) * std::size_t(h) * 4;
    if (decoded > maxDecodedBytes) {
        log::error(name + ": its " + std::to_string(w) + "x" + std::to_string(h) + " pixels take " + describeSize(decoded) +
                   ", more than the " + describeSize(maxDecodedBytes) + " left of the " +
                   describeSize(kMaxTotalDecodedBytes) + " all textures may take together; refused");
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> px(decoded);
    // A negative row stride stores the bottom row first, as textures keep their rows.
    const png_int_32 stride = -png_int_32(w * 4);
    // The two nulls stand for a background colour and a colour map; RGBA output keeps its alpha
    // and has no palette, so it needs neither.
    if (!png_image_finish_read(&image, nullptr, px.data(), stride, nullptr)) {
        log::error(name + ": not a readable PNG image (" + image.message + ")");
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    return std::make_shared<Texture>(int(w), int(h), std::move(px), name);
}

std::shared_ptr<Texture> Texture::loadFile(const std::string& file, std::size_t maxDecodedBytes) {
    std::string why;
    auto bytes = readAssetFile(file, kMaxImageFileBytes, why);
    if (!bytes) {
        log::error(file + ": " + why);
        return nullptr;
    }
    return decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), file, maxDecodedBytes);
}

Color Texture::pixel(int x, int y) const {
    // Outside the image, and anywhere on an empty texture, the result is the clear colour.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::setPixel(int x, int y, const Color& color) {
    // Writes outside the image are ignored and leave version_ as it was.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
    ++version_;
}

}  // namespace eng

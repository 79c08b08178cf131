#pragma once
// One texture holding the rasterised glyphs of a font, packed in shelves. Glyphs are added
// when a text first needs them; the renderer uploads the texture again when its version
// changes. When the atlas is full it grows (up to maxSize on each side) and, once it cannot
// grow, starts over empty; either way its generation changes, and texts laid out against an
// older generation lay out again (their uvs are stale).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace eng {

class Texture;

class GlyphAtlas {
public:
    struct Key {
        const void* face = nullptr;
        int glyph = 0;
        int pixelSize = 0;
        auto operator<=>(const Key&) const = default;
    };
    // A glyph's pixels in the atlas (origin bottom-left) and its offset from the pen on the
    // baseline at the raster size: left and top, in pixels, y up.
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;
    };

    explicit GlyphAtlas(int width = 512, int height = 512, int maxSize = 2048);
    ~GlyphAtlas();

    std::optional<Entry> find(const Key& key) const;
    // Adds a glyph from `pixels` (width x height coverage bytes, top row first). Absent when
    // the glyph is larger than the largest atlas.
    std::optional<Entry> add(const Key& key, int width, int height, const std::uint8_t* pixels, int left, int top);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t glyphCount() const { return entries_.size(); }
    // Coverage, width x height bytes, bottom row first.
    const std::vector<std::uint8_t>& alpha() const { return alpha_; }
    std::uint64_t generation() const { return generation_; }
    // Times the atlas started over empty (every earlier entry is gone).
    std::uint64_t restarts() const { return restarts_; }
    // New glyphs since the last clearDirty().
    bool dirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

    // The atlas as an RGBA8 texture (white, alpha = coverage), brought up to date on call;
    // its version() changes whenever glyphs were added.
    std::shared_ptr<const Texture> texture();

private:
    bool place(int w, int h, int& x, int& y);
    void grow();
    void restart();

    int width_, height_, maxSize_;
    std::vector<std::uint8_t> alpha_;
    std::map<Key, Entry> entries_;
    struct Shelf {
        int y, height, used;
    };
    std::vector<Shelf> shelves_;
    std::uint64_t generation_ = 1;
    std::uint64_t restarts_ = 0;
    bool dirty_ = true;
    bool textureStale_ = true;
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng

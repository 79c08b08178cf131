/*
 * Packs glyph coverage into one byte-per-pixel sheet and turns that sheet into a texture on
 * request. add() looks the key up, then asks place() for a cell; when there is none it grows the
 * sheet or, at full size, empties it and tries again. Entries hold pixel positions, which survive
 * growth but not a restart; uvs derived from them survive neither, which is what generation_
 * signals. textureStale_ is cleared by texture() alone, while dirty_ waits for the caller's
 * clearDirty().
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace eng {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds
}

// A side of 0 would stay 0 when doubled and leave add() looping forever, hence the minimum of 1.
GlyphAtlas::GlyphAtlas(int width, int height, int maxSize)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      maxSize_(std::max({maxSize, width_, height_})),
      alpha_(std::size_t(width_) * std::size_t(height_), 0) {}

GlyphAtlas::~GlyphAtlas() = default;

std::optional<GlyphAtlas::Entry> GlyphAtlas::find(const Key& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

// The first shelf that is tall enough and has room at its right end takes the cell; otherwise a
// new shelf, as tall as the cell, opens above the last. In an empty 512 by 512 atlas a 12 by 14
// cell lands at (0, 0), and a 16 high one then opens a shelf at y = 14.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    for (Shelf& s : shelves_)
        if (h <= s.height && s.used + w <= width_) {
            x = s.used;
            y = s.y;
            s.used += w;
            return true;
        }
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + h > height_ || w > width_) return false;
    shelves_.push_back({top, h, w});
    x = 0;
    y = top;
    return true;
}

void GlyphAtlas::grow() {
    // Shelves run from the bottom row up, so doubling the height keeps every glyph in place;
    // doubling the width moves rows, so the pixels are copied over.
    const bool canTaller = height_ * 2 <= maxSize_, canWider = width_ * 2 <= maxSize_;
    if (!canTaller && !canWider) return;
    // Height goes first on a tie, so 512 by 512 becomes 512 by 1024, then 1024 by 1024.
    if (canTaller && (height_ <= width_ || !canWider)) {
        height_ *= 2;
        alpha_.resize(std::size_t(width_) * std::size_t(height_), 0);
    } else {
        int newWidth = width_ * 2;
        std::vector<std::uint8_t> wider(std::size_t(newWidth) * std::size_t(height_), 0);
        for (int row = 0; row < height_; ++row)
            std::copy_n(alpha_.begin() + std::ptrdiff_t(row) * width_, width_,
                        wider.begin() + std::ptrdiff_t(row) * newWidth);
        alpha_ = std::move(wider);
        width_ = newWidth;
    }
    ++generation_;
    dirty_ = textureStale_ = true;
}

void GlyphAtlas::restart() {
    std::fill(alpha_.begin(), alpha_.end(), std::uint8_t(0));
    entries_.clear();
    shelves_.clear();
    ++generation_;
    ++restarts_;
    dirty_ = textureStale_ = true;
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::add(const Key& key, int w, int h, const std::uint8_t* pixels, int left,
                                                 int top) {
    if (auto found = find(key)) return found;
    w = std::max(w, 0);
    h = std::max(h, 0);
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    if (pw > maxSize_ || ph > maxSize_) return std::nullopt;
    int x = 0, y = 0;
    // The loop ends because the last branch gives up on a cell that even an empty, fully grown
    // atlas cannot hold.
    while (!place(pw, ph, x, y)) {
        if (width_ * 2 <= maxSize_ || height_ * 2 <= maxSize_) grow();
        else if (!entries_.empty()) restart();
        else return std::nullopt;
    }
    Entry e{x + kPadding, y + kPadding, w, h, left, top};
    // Source rows run top to bottom; the atlas stores the bottom row first.
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = pixels + std::ptrdiff_t(row) * w;
        const int dy = e.y + (h - 1 - row);
        std::copy_n(src, w, alpha_.begin() + std::ptrdiff_t(dy) * width_ + e.x);
    }
    entries_[key] = e;
    dirty_ = textureStale_ = true;
    return e;
}

std::shared_ptr<const Texture> GlyphAtlas::texture() {
    if (!texture_ || textureStale_) {
        std::vector<std::uint8_t> rgba(alpha_.size() * 4, 255);
        for (std::size_t i = 0; i < alpha_.size(); ++i) rgba[i * 4 + 3] = alpha_[i];
        // Later updates refill the same Texture object, so pointers handed out earlier see the new
        // glyphs too.
        if (!texture_) {
            texture_ = Texture::fromPixels(width_, height_, std::move(rgba), "GlyphAtlas");
            texture_->wrapMode = WrapMode::Clamp;
        } else {
            texture_->setPixels(width_, height_, std::move(rgba));
        }
        textureStale_ = false;
    }
    return texture_;
}

}  // namespace eng

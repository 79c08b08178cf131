/*
 * Lays out a string in a rectangle and returns positioned glyph quads with their atlas
 * coordinates. The text is first split into paragraphs of measured items, which are then broken
 * into lines, cut to the height and aligned. Pen positions are settled in local units before any
 * glyph is rasterised. Only then is the atlas filled, and uvs are worked out last, because adding
 * glyphs can make the atlas restart and drop earlier entries.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/Font.h"

namespace eng {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

// Characters in these ranges can be parted from their neighbours without a space; the wrapping
// loop uses this to find breaks before and after them.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks that never start a line.
bool noBreakBefore(char32_t c) {
    switch (c) {
        case U'\u3001': case U'\u3002': case U'\uFF0C': case U'\uFF0E': case U'\u300D': case U'\u300F':
        case U'\uFF09': case U'\uFF01': case U'\uFF1F': case U'\u30FC': case U'\u30FB':
            return true;
        default:
            return false;
    }
}

// One measured character. Spaces carry no glyph, so they move the pen but are neither kerned nor
// drawn.
struct Item {
    char32_t codepoint;
    std::optional<Font::Glyph> glyph;
    float advance;
    bool space;
};

// A half-open range of item indexes within one paragraph.
struct Line {
    std::size_t begin, end;
};

}  // namespace

TextLayout layoutText(std::u32string_view text, Font& font, const TextSettings& s, const Rect& rect) {
    TextLayout out;
    const FontFace& face = font.face();
    const float size = s.fontSize;
    const float ascent = face.ascent() * size, descent = face.descent() * size;
    // Descent is subtracted, so it counts as negative below the baseline. With ascent 0.9, descent
    // -0.2, gap 0.1, size 10 and spacing 1, a line takes 12 units.
    out.lineHeight = (face.ascent() - face.descent() + face.lineGap()) * size * s.lineSpacing;

    // Items per paragraph; glyphs no face has drop out here.
    std::vector<std::vector<Item>> paragraphs(1);
    const std::optional<Font::Glyph> spaceGlyph = font.glyph(U' ');
    const float spaceAdvance = spaceGlyph ? spaceGlyph->face->advance(spaceGlyph->index) * size : size * 0.3f;
    for (char32_t c : text) {
        // Skipping the carriage return makes a CR LF pair end one paragraph, not two.
        if (c == U'\r') continue;
        if (c == U'\n') {
            paragraphs.emplace_back();
            continue;
        }
        if (isSpace(c)) {
            float adv = c == U'\t' ? spaceAdvance * 4 : c == U'\u3000' ? size : spaceAdvance;
            paragraphs.back().push_back({c, std::nullopt, adv, true});
            continue;
        }
        auto g = font.glyph(c);
        if (!g) continue;
        paragraphs.back().push_back({c, g, g->face->advance(g->index) * size, false});
    }

    const bool wrap = s.horizontalOverflow == HorizontalOverflow::Wrap;
    // The small allowance keeps text that just fills the width from wrapping through float
    // rounding.
    const float maxWidth = rect.width + 1e-3f;
    auto kern = [&](const Item* prev, const Item& it) {
        return prev && prev->glyph && it.glyph ? font.kerning(*prev->glyph, *it.glyph) * size : 0.f;
    };

    struct PlacedLine {
        // Points into paragraphs, which must not grow from here on: a reallocation would leave
        // these pointers dangling.
        const std::vector<Item>* items;
        Line range;
    };
    std::vector<PlacedLine> lines;
    for (const auto& items : paragraphs) {
        std::size_t start = 0;
        const std::size_t end = items.size();
        // Runs at least once per paragraph, so an empty one still yields an empty line and keeps
        // its height.
        while (true) {
            float pen = 0;
            std::size_t breakAt = std::string::npos, i = start;
            const Item* prev = nullptr;
            bool broke = false;
            for (; i < end; ++i) {
                const Item& it = items[i];
                if (i > start && isCjk(it.codepoint) && !noBreakBefore(it.codepoint)) breakAt = i;
                float k = kern(prev, it);
                // A space never forces a break, so trailing ones may hang over the edge. The i >
                // start test puts at least one item on each line; without it, a glyph wider than
                // the rectangle would stop the loop from advancing.
                if (wrap && !it.space && i > start && pen + k + it.advance > maxWidth) {
                    broke = true;
                    break;
                }
                pen += k + it.advance;
                prev = &it;
                if (it.space || (isCjk(it.codepoint) && (i + 1 >= end || !noBreakBefore(items[i + 1].codepoint))))
                    breakAt = i + 1;
            }
            if (!broke) {
                lines.push_back({&items, {start, end}});
                break;
            }
            // Takes the last allowed break, or else splits the word. With advances of 5, no
            // kerning and a width of 22, "ab cdef" overflows at d and is cut after the space,
            // while "abcdef" becomes "abcd" and "ef".
            std::size_t cut = breakAt != std::string::npos && breakAt > start ? breakAt : i;
            lines.push_back({&items, {start, cut}});
            start = cut;
            while (start < end && items[start].space) ++start;
            if (start >= end) break;
        }
    }
    // Counted before truncation, so it can exceed the number of lines kept.
    out.totalLines = int(lines.size());

    std::size_t keep = lines.size();
    const float glyphHeight = ascent - descent;
    if (s.verticalOverflow == VerticalOverflow::Truncate) {
        // The last line needs only its glyph height, not a full line height. With line height 12,
        // glyph height 11 and a rectangle 30 high, two lines need 23 and fit, while three need 35.
        // A rectangle lower than one glyph height keeps none.
        std::size_t fit = 0;
        while (fit < lines.size() && float(fit) * out.lineHeight + glyphHeight <= rect.height + 1e-3f) ++fit;
        keep = fit;
    }
    lines.resize(keep);

    // Relies on TextAnchor running through the upper, middle and lower rows, each from left to
    // right: 5 gives column 2 and row 1, the middle right.
    const int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
    const float block = keep > 0 ? float(keep - 1) * out.lineHeight + glyphHeight : 0.f;
    float top = rect.yMax();
    if (row == 1) top = rect.yMax() - (rect.height - block) * 0.5f;
    if (row == 2) top = rect.y + block;

    // Pen positions first; the atlas is filled after, and uvs read once it has settled.
    struct Pending {
        LaidGlyph glyph;
        Font::Glyph source;
        float penX, baseline;
    };
    std::vector<Pending> pending;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& items = *lines[l].items;
        const Line r = lines[l].range;
        std::vector<float> xs(r.end - r.begin);
        float pen = 0, width = 0;
        const Item* prev = nullptr;
        for (std::size_t i = r.begin; i < r.end; ++i) {
            pen += kern(prev, items[i]);
            xs[i - r.begin] = pen;
            pen += items[i].advance;
            // Trailing spaces are left out, so centred and right-aligned lines go by their visible
            // end: "ab " with advances of 5 is 10 wide, not 15.
            if (!items[i].space) width = pen;
            prev = &items[i];
        }
        out.lineWidths.push_back(width);
        float x0 = rect.x;
        if (column == 1) x0 = rect.x + (rect.width - width) * 0.5f;
        if (column == 2) x0 = rect.xMax() - width;
        // y points up, so lines step downwards: top 30, ascent 9 and line height 12 give baselines
        // 21 and 9.
        const float baseline = top - ascent - float(l) * out.lineHeight;
        for (std::size_t i = r.begin; i < r.end; ++i) {
            if (items[i].space || !items[i].glyph) continue;
            LaidGlyph g;
            g.codepoint = items[i].codepoint;
            g.line = int(l);
            pending.push_back({g, *items[i].glyph, x0 + xs[i - r.begin], baseline});
        }
    }

    const int px = std::max(s.pixelSize, 1);
    // Converts bitmap pixels to local units: size 14 rasterised at 28 pixels gives 0.5 units per
    // pixel.
    const float unitsPerPixel = size / float(px);
    GlyphAtlas& atlas = font.atlas();
    // A restart during the first pass calls for rasterising everything once more; the second pass
    // is final, so the loop is bounded.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto restarts = atlas.restarts();
        std::vector<std::optional<GlyphAtlas::Entry>> entries;
        entries.reserve(pending.size());
        for (const Pending& p : pending) entries.push_back(font.rasterize(p.source, px));
        if (atlas.restarts() != restarts && attempt == 0) continue;  // earlier entries were dropped
        out.glyphs.clear();
        // The atlas size is read after the last rasterize call, so the uvs are divided by the size
        // the atlas has ended up with.
        const float aw = float(atlas.width()), ah = float(atlas.height());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const auto& e = entries[i];
            // A glyph without a bitmap gets no quad, though its advance has already moved the pen.
            if (!e || e->width == 0 || e->height == 0) continue;
            LaidGlyph g = pending[i].glyph;
            g.min.x = pending[i].penX + float(e->left) * unitsPerPixel;
            g.max.x = g.min.x + float(e->width) * unitsPerPixel;
            // The bitmap's top is measured up from the baseline. At 0.5 units per pixel, baseline
            // 100, top 20 and height 24 give a quad from 98 to 110, its tail below the baseline.
            g.max.y = pending[i].baseline + float(e->top) * unitsPerPixel;
            g.min.y = g.max.y - float(e->height) * unitsPerPixel;
            g.uvMin = {float(e->x) / aw, float(e->y) / ah};
            g.uvMax = {float(e->x + e->width) / aw, float(e->y + e->height) / ah};
            out.glyphs.push_back(g);
        }
        break;
    }
    return out;
}

}  // namespace eng

// Font files: opening, character map, metrics, kerning and rasterising glyphs into the atlas.
#include "engine/ui/Font.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    auto face = eng::FontFace::fromBytes(std::string(fuzz::text(data, size)), "Fonts/Fuzz.ttf");
    // Bytes that give no face are an accepted outcome, not a failure.
    if (!face) return 0;
    eng::GlyphAtlas atlas(64, 64, 512);
    int previous = 0;
    // Covers ASCII, a space, kana, an accented letter, a control character and a code point above
    // U+FFFF.
    for (char32_t cp : {U'A', U'g', U' ', U'\u3042', U'\u00E9', char32_t(1), char32_t(0x1F600)}) {
        const int glyph = face->glyphIndex(cp);
        (void)face->advance(glyph);
        (void)face->kerning(previous, glyph);
        previous = glyph;
        for (int px : {12, 48}) {
            eng::FontFace::Bitmap b = face->rasterize(glyph, px);
            // The atlas gets a bare pointer and no length, so the pixel count must match the
            // dimensions before the call below.
            if (b.pixels.size() != std::size_t(b.width) * std::size_t(b.height)) __builtin_trap();
            atlas.add({face.get(), glyph, px}, b.width, b.height, b.pixels.data(), b.left, b.top);
        }
    }
    // Glyph indices the character map never gives.
    for (int glyph : {1, 2, 3, 0x7fff, -1}) face->rasterize(glyph, 24);
    return 0;
}

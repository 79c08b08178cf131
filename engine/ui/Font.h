#pragma once
// TrueType and OpenType fonts for UI text, read and rasterised by FreeType (which is made for
// fonts from anywhere: a broken font file is refused or draws nothing, it never crashes the
// game). Glyphs are rendered with light hinting (vertical only, so the advances the layout
// uses stay true). A FontFace is one font file in memory; a Font
// is a face plus the faces it falls back to for glyphs it lacks, and the glyph atlas its
// texts share. Metrics are in em units (multiply by the font size).
//
// Nothing is shipped: the default font is DejaVu Sans, found on the system at run time
// (/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, else through fc-match); the fallback for
// Japanese is any installed CJK font (well-known paths, else fc-match for :lang=ja). A glyph
// that no face has is skipped (logged once per font and code point).
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

struct FT_FaceRec_;

namespace eng {

class FontFace {
public:
    // Reads a .ttf, .otf or .ttc (its first font) file; null and an error naming the file
    // when it is missing or not a font. Faces are shared per file.
    static std::shared_ptr<FontFace> open(const std::string& file);
    // A face from a font file's bytes; null (an error naming `name`) when they are no font.
    static std::shared_ptr<FontFace> fromBytes(std::string bytes, const std::string& name);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& file() const { return file_; }
    // 0 when the face has no glyph for the code point.
    int glyphIndex(char32_t codepoint) const;
    bool hasGlyph(char32_t codepoint) const { return glyphIndex(codepoint) != 0; }
    float ascent() const { return ascent_; }    // above the baseline, positive
    float descent() const { return descent_; }  // below the baseline, negative
    float lineGap() const { return lineGap_; }
    float advance(int glyph) const;
    float kerning(int first, int second) const;

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;  // offset from the pen on the baseline, pixels, y up
        std::vector<std::uint8_t> pixels;  // top row first
    };
    // Raster sizes are clamped to 1..kMaxPixelSize pixels per em.
    static constexpr int kMaxPixelSize = 512;
    // The glyph's coverage at `pixelSize` pixels per em. Empty for a glyph that cannot be
    // drawn (a broken outline, or one reaching far beyond its em box); logged once per glyph.
    Bitmap rasterize(int glyph, int pixelSize) const;

private:
    FontFace() = default;
    std::string file_;
    std::string data_;  // FreeType reads the face from these bytes while it lives
    FT_FaceRec_* face_ = nullptr;
    mutable std::set<int> badGlyphs_;
    float unitsToEm_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

class Font {
public:
    struct Glyph {
        const FontFace* face = nullptr;
        int index = 0;
    };

    explicit Font(std::shared_ptr<FontFace> face);

    // A font for the file, shared per file; null (logged) when the file is no font.
    static std::shared_ptr<Font> open(const std::string& file);
    // DejaVu Sans; null when it is not installed (logged once).
    static std::shared_ptr<Font> defaultFont();
    // DejaVu Sans Bold, which texts name as "bold"; the default font when it is missing.
    static std::shared_ptr<Font> boldFont();
    // Where the default, bold and Japanese fallback fonts are on this system ("" if nowhere).
    static const std::string& defaultFontFile();
    static const std::string& boldFontFile();
    static const std::string& cjkFontFile();

    const FontFace& face() const { return *face_; }
    // Faces tried in order for a glyph this font lacks. Unless set, the default font (for
    // any other font) and the CJK font, when installed.
    void setFallbacks(std::vector<std::shared_ptr<FontFace>> faces);
    const std::vector<std::shared_ptr<FontFace>>& fallbacks() const;

    // The first face that has the code point; absent (and logged once) when none does.
    std::optional<Glyph> glyph(char32_t codepoint) const;
    float kerning(const Glyph& first, const Glyph& second) const;

    GlyphAtlas& atlas() { return atlas_; }
    // The glyph in the atlas at `pixelSize` pixels per em, rasterised on first use.
    std::optional<GlyphAtlas::Entry> rasterize(const Glyph& glyph, int pixelSize);

private:
    std::shared_ptr<FontFace> face_;
    mutable std::optional<std::vector<std::shared_ptr<FontFace>>> fallbacks_;
    mutable std::set<char32_t> warned_;
    GlyphAtlas atlas_;
};

}  // namespace eng

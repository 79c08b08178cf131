/*
 * Loads TrueType and OpenType fonts through FreeType, measures glyphs in em units and renders them
 * to 8-bit coverage bitmaps for an atlas. A FontFace wraps the bytes of one font; a Font adds
 * fallback faces and the atlas. Callers first turn a code point into a face and index pair with
 * glyph(), then pass that pair to kerning() and rasterize(), since an index has meaning only
 * within its own face. Failures are logged and come back as null, empty or zero results instead of
 * exceptions.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"

namespace eng {

namespace {

std::string hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
    return buf;
}

bool isFile(const std::string& path) {
    // The error_code overload makes an unreadable path count as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file fc-match picks for a pattern, or "" (no fontconfig, or nothing found).
std::string fcMatch(const std::string& pattern) {
    std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buf[512];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return isFile(out) ? out : std::string();
}

std::string findDefaultFont() {
    const std::string known = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (isFile(known)) return known;
    std::string found = fcMatch("DejaVu Sans");
    // fc-match answers with its nearest match when the family is not installed, so the file name
    // must confirm the hit.
    if (found.find("DejaVuSans") != std::string::npos) return found;
    return {};
}

std::string findBoldFont() {
    const std::string known = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (isFile(known)) return known;
    std::string found = fcMatch("DejaVu Sans:bold");
    if (found.find("DejaVuSans-Bold") != std::string::npos) return found;
    return {};
}

std::string findCjkFont() {
    const char* known[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
        "/usr/share/fonts/truetype/takao-gothic/TakaoPGothic.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    // A file name does not prove coverage, so the face is opened and asked for one hiragana
    // letter.
    auto hasKana = [](const std::string& file) {
        auto face = FontFace::open(file);
        return face && face->hasGlyph(U'\u3042');
    };
    for (const char* k : known)
        if (isFile(k) && hasKana(k)) return k;
    std::string found = fcMatch(":lang=ja");
    return !found.empty() && hasKana(found) ? found : std::string();
}

}  // namespace

// --- FontFace ---

namespace {

// One FreeType library for the process, never freed: faces may outlive any owner we could
// give it (fonts are cached in statics), and it stays reachable for the leak checker.
FT_Library freeType() {
    // The initializer runs once, so a failed start is logged once and the null result is kept for
    // later calls.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            log::error("font: FreeType could not start; texts stay empty");
            return FT_Library(nullptr);
        }
        return lib;
    }();
    return library;
}

// FreeType's own table of error messages (Debian builds it without FT_Error_String's).
#undef FTERRORS_H_
// FreeType's error header expands its list through these three macros, which turns the include
// below into the table's initializer. Its include guard is undefined first, because the header may
// already have been read. The closing entry has a null message, which the lookup has to skip.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
const struct {
    int code;
    const char* message;
} kFreeTypeErrors[] =
#include FT_ERRORS_H

std::string freeTypeError(FT_Error error) {
    // FT_ERROR_BASE strips the module bits an error code may carry, leaving the bare code the
    // table lists.
    for (const auto& e : kFreeTypeErrors)
        if (e.message && e.code == int(FT_ERROR_BASE(error))) return e.message;
    return "FreeType error " + std::to_string(int(error));
}

}  // namespace

FontFace::~FontFace() {
    // This body runs before the members are destroyed, so the face is closed while the bytes in
    // data_ that it reads still exist.
    if (face_) FT_Done_Face(face_);
}

std::shared_ptr<FontFace> FontFace::open(const std::string& file) {
    // Weak entries let fonts share a live face without keeping it loaded. An expired entry is
    // replaced on the next load; a failed load is not remembered, so it is tried and logged again.
    static std::map<std::string, std::weak_ptr<FontFace>> cache;
    if (auto it = cache.find(file); it != cache.end())
        if (auto live = it->second.lock()) return live;

    std::string why;
    auto bytes = readAssetFile(file, kMaxFontFileBytes, why);
    if (!bytes) {
        log::error("font: cannot read \"" + file + "\": " + why);
        return nullptr;
    }
    auto face = fromBytes(std::move(*bytes), file);
    if (face) cache[file] = face;
    return face;
}

std::shared_ptr<FontFace> FontFace::fromBytes(std::string bytes, const std::string& name) {
    FT_Library library = freeType();
    if (!library) return nullptr;
    // Owned from the start, so every refusal below releases the bytes and any opened face through
    // the destructor.
    std::shared_ptr<FontFace> face(new FontFace);
    face->file_ = name;
    // FreeType reads from this buffer for as long as the face is open and makes no copy, so data_
    // must not change after this.
    face->data_ = std::move(bytes);
    auto refuse = [&](const std::string& why) {
        log::error("font: \"" + name + "\" is not a usable TrueType or OpenType font (" + why + ")");
        return nullptr;
    };
    if (face->data_.empty()) return refuse("the file is empty");
    FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(face->data_.data()),
                                        FT_Long(face->data_.size()), 0, &face->face_);
    if (error != 0) {
        // Keeps the destructor from closing a face that never opened.
        face->face_ = nullptr;
        return refuse(freeTypeError(error));
    }
    FT_Face f = face->face_;
    const char* format = FT_Get_Font_Format(f);
    const std::string kind = format ? format : "";
    // FreeType names the format by outline type: OpenType fonts with PostScript outlines report
    // CFF. Other formats it can open, such as Type 1, are refused here.
    if (kind != "TrueType" && kind != "CFF") return refuse(kind.empty() ? "unknown format" : kind + " font");
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) return refuse("no outlines");
    // glyphIndex passes Unicode code points, which only match while this character map is
    // selected.
    if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) return refuse("no Unicode character map");
    face->unitsToEm_ = 1.f / float(f->units_per_EM);
    face->ascent_ = float(f->ascender) * face->unitsToEm_;
    face->descent_ = float(f->descender) * face->unitsToEm_;
    // The gap is what the line height has beyond ascent and descent, the descender normally being
    // negative. With 2048 units per em, height 2500, ascender 1900 and descender -500 leave 100
    // units, about 0.049 em; a smaller height gives 0.
    face->lineGap_ = std::max(float(f->height - (f->ascender - f->descender)), 0.f) * face->unitsToEm_;
    return face;
}

int FontFace::glyphIndex(char32_t cp) const {
    // FreeType answers 0 for a code point the map lacks, and for an index past the glyphs.
    return int(FT_Get_Char_Index(face_, FT_ULong(cp)));
}

float FontFace::advance(int glyph) const {
    FT_Fixed adv = 0;
    // Unscaled advances are in font units, so the result does not depend on the pixel size that
    // rasterize last set on the face.
    if (glyph < 0 || FT_Get_Advance(face_, FT_UInt(glyph), FT_LOAD_NO_SCALE, &adv) != 0) return 0.f;
    return float(adv) * unitsToEm_;
}

float FontFace::kerning(int first, int second) const {
    if (!FT_HAS_KERNING(face_) || first < 0 || second < 0) return 0.f;
    FT_Vector k{0, 0};
    // Unscaled for the same reason as in advance(): layout stays independent of the raster size.
    if (FT_Get_Kerning(face_, FT_UInt(first), FT_UInt(second), FT_KERNING_UNSCALED, &k) != 0) return 0.f;
    return float(k.x) * unitsToEm_;
}

FontFace::Bitmap FontFace::rasterize(int glyph, int pixelSize) const {
    Bitmap b;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto skip = [&](const std::string& why) {
        // The insert succeeds only the first time, so each bad glyph is logged once per face while
        // each call still gets an empty bitmap.
        if (badGlyphs_.insert(glyph).second)
            log::warning("font: glyph " + std::to_string(glyph) + " of \"" + file_ + "\" cannot be drawn (" + why +
                         "); skipped");
        return Bitmap{};
    };
    if (glyph < 0) return skip("no such glyph");
    // The size is state on the shared face, left over from the previous call, so it is set anew
    // each time. A width of 0 means the same as the height.
    if (FT_Error e = FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)); e != 0) return skip(freeTypeError(e));
    // Embedded bitmaps are turned off so that the slot holds an outline, which the checks below
    // need.
    if (FT_Error e = FT_Load_Glyph(face_, FT_UInt(glyph), FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP); e != 0)
        return skip(freeTypeError(e));
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return skip("not an outline");
    // A glyph reaching far beyond its em box is a broken one; it would only cost memory.
    FT_BBox box;
    // The control box also covers off-curve points, so it encloses the outline without computing
    // its exact extent. It is tested before rendering, which is when the bitmap memory is
    // allocated.
    FT_Outline_Get_CBox(&slot->outline, &box);
    // Outline coordinates are in 1/64 pixel, so this is eight ems: at 32 pixels, 64 * 8 * 32 =
    // 16384 units, or 256 pixels.
    const long limit = 64L * 8 * pixelSize;
    if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit || std::labs(box.xMin) > limit ||
        std::labs(box.yMax) > limit)
        return skip("its outline reaches far outside the em box");
    if (FT_Error e = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL); e != 0) return skip(freeTypeError(e));
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0) return b;  // a space: nothing to draw
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return skip("not a grey bitmap");
    b.width = int(bm.width);
    b.height = int(bm.rows);
    b.left = slot->bitmap_left;
    b.top = slot->bitmap_top;
    // Rows are packed here with no padding, while FreeType's rows may be longer than the width,
    // hence the copy row by row.
    b.pixels.assign(std::size_t(b.width) * std::size_t(b.height), 0);
    const int pitch = bm.pitch;
    // A negative pitch means the rows are stored bottom row first.
    for (int row = 0; row < b.height; ++row) {
        // With 3 rows and a pitch of -4, row 0 is read from byte 8 and row 2 from byte 0, so the
        // output is top row first either way.
        const unsigned char* src = pitch >= 0 ? bm.buffer + std::ptrdiff_t(row) * pitch
                                              : bm.buffer + std::ptrdiff_t(b.height - 1 - row) * -pitch;
        std::uint8_t* dst = b.pixels.data() + std::size_t(row) * std::size_t(b.width);
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // Stretches the grey range to 0..255. With 256 greys the divisor is 255 and values
            // pass unchanged; with 17 greys, 8 becomes 8 * 255 / 16 = 127.
            const unsigned levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
            for (int x = 0; x < b.width; ++x) dst[x] = std::uint8_t(std::min(255u, unsigned(src[x]) * 255u / levels));
        } else {
            // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20.
            for (int x = 0; x < b.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return b;
}

// --- Font ---

Font::Font(std::shared_ptr<FontFace> face) : face_(std::move(face)) {}

std::shared_ptr<Font> Font::open(const std::string& file) {
    // Unlike the face cache this one owns its entries, so an opened font and its atlas last for
    // the whole process. Everyone opening the same file gets the same Font, and setFallbacks on it
    // affects them all.
    static std::map<std::string, std::shared_ptr<Font>> cache;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto face = FontFace::open(file);
    if (!face) return nullptr;
    auto font = std::make_shared<Font>(std::move(face));
    cache[file] = font;
    return font;
}

const std::string& Font::defaultFontFile() {
    static const std::string file = findDefaultFont();
    return file;
}

const std::string& Font::cjkFontFile() {
    static const std::string file = findCjkFont();
    return file;
}

std::shared_ptr<Font> Font::defaultFont() {
    static bool warned = false;
    const std::string& file = defaultFontFile();
    if (file.empty()) {
        // The path is looked up once and kept, so one message is enough however often texts ask.
        if (!warned) log::error("font: DejaVu Sans is not installed (fonts-dejavu-core); texts stay empty");
        warned = true;
        return nullptr;
    }
    return open(file);
}

const std::string& Font::boldFontFile() {
    static const std::string file = findBoldFont();
    return file;
}

std::shared_ptr<Font> Font::boldFont() {
    static bool warned = false;
    const std::string& file = boldFontFile();
    if (file.empty()) {
        if (!warned) log::warning("font: DejaVu Sans Bold is not installed (fonts-dejavu-core); bold texts use the default font");
        warned = true;
        // Still gives a usable font, so a missing bold face changes only the look; the result is
        // null only if the default font is missing too.
        return defaultFont();
    }
    return open(file);
}

void Font::setFallbacks(std::vector<std::shared_ptr<FontFace>> faces) { fallbacks_ = std::move(faces); }

const std::vector<std::shared_ptr<FontFace>>& Font::fallbacks() const {
    // Unset differs from empty: setFallbacks with an empty list means no fallbacks, while a font
    // never told gets the standard ones. Building them on first need puts off the font search,
    // which may start fc-match, until a glyph is missing.
    if (!fallbacks_) {
        std::vector<std::shared_ptr<FontFace>> faces;
        // The order is the search order in glyph(): the default font before the CJK one. The
        // font's own file is skipped, as it has already been asked.
        for (const std::string* file : {&defaultFontFile(), &cjkFontFile()})
            if (!file->empty() && *file != face_->file())
                if (auto f = FontFace::open(*file)) faces.push_back(std::move(f));
        fallbacks_ = std::move(faces);
    }
    return *fallbacks_;
}

std::optional<Font::Glyph> Font::glyph(char32_t cp) const {
    // Index 0 is the missing glyph, so it falls through to the next face. The returned Glyph holds
    // a plain pointer to a face this font owns; replacing the fallbacks can end that face's life,
    // so do not keep glyphs across setFallbacks.
    if (int g = face_->glyphIndex(cp)) return Glyph{face_.get(), g};
    for (const auto& f : fallbacks())
        if (int g = f->glyphIndex(cp)) return Glyph{f.get(), g};
    if (warned_.insert(cp).second)
        log::warning("font: no glyph for " + hex(cp) + " in \"" + face_->file() + "\" or its fallbacks; skipped");
    return std::nullopt;
}

float Font::kerning(const Glyph& a, const Glyph& b) const {
    // Indices from two faces cannot be looked up in one kerning table, so a pair that crosses into
    // a fallback gets none.
    return a.face && a.face == b.face ? a.face->kerning(a.index, b.index) : 0.f;
}

std::optional<GlyphAtlas::Entry> Font::rasterize(const Glyph& glyph, int pixelSize) {
    // The face is part of the key because fallback faces share this atlas and reuse the same index
    // numbers.
    GlyphAtlas::Key key{glyph.face, glyph.index, pixelSize};
    if (auto e = atlas_.find(key)) return e;
    if (!glyph.face) return std::nullopt;
    FontFace::Bitmap b = glyph.face->rasterize(glyph.index, pixelSize);
    // Spaces and undrawable glyphs arrive here as 0 by 0 bitmaps and are handed to the atlas like
    // the others.
    return atlas_.add(key, b.width, b.height, b.pixels.data(), b.left, b.top);
}

}  // namespace eng

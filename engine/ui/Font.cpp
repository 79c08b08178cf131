#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

std::string hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
    return buf;
}

bool isFile(const std::string& path) {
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
    if (found.find("DejaVuSans") != std::string::npos) return found;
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

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::open(const std::string& file) {
    static std::map<std::string, std::weak_ptr<FontFace>> cache;
    if (auto it = cache.find(file); it != cache.end())
        if (auto live = it->second.lock()) return live;

    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        log::error("font: cannot read \"" + file + "\"");
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace);
    face->file_ = file;
    face->data_.resize(std::size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(face->data_.data()), std::streamsize(face->data_.size()));
    if (!in) face->data_.clear();
    face->info_ = std::make_unique<stbtt_fontinfo>();
    const unsigned char* data = face->data_.data();
    int offset = face->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(face->info_.get(), data, offset)) {
        log::error("font: \"" + file + "\" is not a TrueType or OpenType font");
        return nullptr;
    }
    face->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(face->info_.get(), 1.f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(face->info_.get(), &ascent, &descent, &gap);
    face->ascent_ = float(ascent) * face->unitsToEm_;
    face->descent_ = float(descent) * face->unitsToEm_;
    face->lineGap_ = float(gap) * face->unitsToEm_;
    cache[file] = face;
    return face;
}

int FontFace::glyphIndex(char32_t cp) const { return stbtt_FindGlyphIndex(info_.get(), int(cp)); }

float FontFace::advance(int glyph) const {
    int adv = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &adv, &bearing);
    return float(adv) * unitsToEm_;
}

float FontFace::kerning(int first, int second) const {
    return float(stbtt_GetGlyphKernAdvance(info_.get(), first, second)) * unitsToEm_;
}

FontFace::Bitmap FontFace::rasterize(int glyph, int pixelSize) const {
    Bitmap b;
    const float scale = unitsToEm_ * float(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    b.width = std::max(x1 - x0, 0);
    b.height = std::max(y1 - y0, 0);
    b.left = x0;
    b.top = -y0;
    b.pixels.assign(std::size_t(b.width) * std::size_t(b.height), 0);
    if (b.width > 0 && b.height > 0)
        stbtt_MakeGlyphBitmap(info_.get(), b.pixels.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

// --- Font ---

Font::Font(std::shared_ptr<FontFace> face) : face_(std::move(face)) {}

std::shared_ptr<Font> Font::open(const std::string& file) {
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
        if (!warned) log::error("font: DejaVu Sans is not installed (fonts-dejavu-core); texts stay empty");
        warned = true;
        return nullptr;
    }
    return open(file);
}

void Font::setFallbacks(std::vector<std::shared_ptr<FontFace>> faces) { fallbacks_ = std::move(faces); }

const std::vector<std::shared_ptr<FontFace>>& Font::fallbacks() const {
    if (!fallbacks_) {
        std::vector<std::shared_ptr<FontFace>> faces;
        for (const std::string* file : {&defaultFontFile(), &cjkFontFile()})
            if (!file->empty() && *file != face_->file())
                if (auto f = FontFace::open(*file)) faces.push_back(std::move(f));
        fallbacks_ = std::move(faces);
    }
    return *fallbacks_;
}

std::optional<Font::Glyph> Font::glyph(char32_t cp) const {
    if (int g = face_->glyphIndex(cp)) return Glyph{face_.get(), g};
    for (const auto& f : fallbacks())
        if (int g = f->glyphIndex(cp)) return Glyph{f.get(), g};
    if (warned_.insert(cp).second)
        log::warning("font: no glyph for " + hex(cp) + " in \"" + face_->file() + "\" or its fallbacks; skipped");
    return std::nullopt;
}

float Font::kerning(const Glyph& a, const Glyph& b) const {
    return a.face && a.face == b.face ? a.face->kerning(a.index, b.index) : 0.f;
}

std::optional<GlyphAtlas::Entry> Font::rasterize(const Glyph& glyph, int pixelSize) {
    GlyphAtlas::Key key{glyph.face, glyph.index, pixelSize};
    if (auto e = atlas_.find(key)) return e;
    if (!glyph.face) return std::nullopt;
    FontFace::Bitmap b = glyph.face->rasterize(glyph.index, pixelSize);
    return atlas_.add(key, b.width, b.height, b.pixels.data(), b.left, b.top);
}

}  // namespace eng

/*
 * Turns a string and its settings into glyph quads for the UI. The font is found lazily: font()
 * resolves the path on first use and remembers the outcome, and changing the path clears that
 * memory. populateMesh gathers the settings, lets layoutText place the glyphs and emits one quad
 * for each. It also notes the generation of the font's atlas, which meshOutdated later compares to
 * tell whether the quads still match it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/JsonEnum.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/Utf8.h"

namespace eng {

void Text::readJson(const nlohmann::json& j) {
    Graphic::readJson(j);
    readField(j, "text", text_);
    readField(j, "font", fontPath_);
    readField(j, "fontSize", fontSize_);
    readField(j, "lineSpacing", lineSpacing_);
    readEnumField<TextAnchor>(j, "alignment", alignment_,
                              {{"UpperLeft", TextAnchor::UpperLeft},
                               {"UpperCenter", TextAnchor::UpperCenter},
                               {"UpperRight", TextAnchor::UpperRight},
                               {"MiddleLeft", TextAnchor::MiddleLeft},
                               {"MiddleCenter", TextAnchor::MiddleCenter},
                               {"MiddleRight", TextAnchor::MiddleRight},
                               {"LowerLeft", TextAnchor::LowerLeft},
                               {"LowerCenter", TextAnchor::LowerCenter},
                               {"LowerRight", TextAnchor::LowerRight}});
    readEnumField<HorizontalOverflow>(j, "horizontalOverflow", horizontalOverflow_,
                                      {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    readEnumField<VerticalOverflow>(j, "verticalOverflow", verticalOverflow_,
                                    {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    // Drops the font in use, so that the next font() call follows the path just read.
    font_.reset();
    fontTried_ = false;
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    setVerticesDirty();
}

std::shared_ptr<Font> Text::font() {
    // A failed attempt counts as well: later calls return null at once instead of searching and
    // logging on every use.
    if (font_ || fontTried_) return font_;
    fontTried_ = true;
    if (fontPath_.empty()) {
        font_ = Font::defaultFont();
    } else if (fontPath_ == BoldFontName) {
        font_ = Font::boldFont();
    } else {
        // Like every path from data, a font path names a file inside the assets folder; an
        // absolute one, or one leaving the folder, is refused (Resources says why).
        std::optional<std::string> file;
        // Without a world there is no folder to search, so a named file ends in the error below.
        if (world()) file = world()->resources().findFile(fontPath_, {".ttf", ".otf", ".ttc"});
        if (file) font_ = Font::open(*file);
        if (!font_)
            log::error("UI: font \"" + fontPath_ + "\" of " + uiObjectPath(owner()) +
                       " could not be loaded; the text is not drawn");
    }
    return font_;
}

void Text::setFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    // Counts as tried even for a null font, which therefore stays null rather than falling back to
    // the path.
    fontTried_ = true;
    setVerticesDirty();
}

void Text::setFontPath(std::string path) {
    fontPath_ = std::move(path);
    font_.reset();
    fontTried_ = false;
    setVerticesDirty();
}

void Text::setFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    setVerticesDirty();
}

void Text::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    setVerticesDirty();
}

void Text::setAlignment(TextAnchor anchor) {
    alignment_ = anchor;
    setVerticesDirty();
}

void Text::setHorizontalOverflow(HorizontalOverflow o) {
    horizontalOverflow_ = o;
    setVerticesDirty();
}

void Text::setVerticalOverflow(VerticalOverflow o) {
    verticalOverflow_ = o;
    setVerticesDirty();
}

std::shared_ptr<const Texture> Text::mainTexture() const {
    // font() may load and cache the font, so it is not const; the cast lets this const query
    // trigger that first load.
    auto f = const_cast<Text*>(this)->font();
    return f ? f->atlas().texture() : nullptr;
}

bool Text::meshOutdated() const {
    return font_ && font_->atlas().generation() != atlasGeneration_;
}

void Text::populateMesh(VertexStream& out, const Rect& rect, Vec2 screen) {
    // Cleared before the early return, so that layout() does not keep glyphs of a text that is no
    // longer drawn.
    layout_ = {};
    auto f = font();
    if (!f || text_.empty() || fontSize_ <= 0) return;
    TextSettings s;
    s.fontSize = float(fontSize_);
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    // Size 14 at a pixel scale of 1.5 is rasterised at 21 pixels. Size 200 at scale 2 would need
    // 400 and is held to 256; layoutText then stretches those glyphs to the full local size.
    s.pixelSize = std::clamp(int(std::lround(float(fontSize_) * pixelScale(screen))), 1, 256);
    layout_ = layoutText(decodeUtf8(text_), *f, s, rect);
    // Read after layoutText, which fills the atlas; an earlier reading could make this very mesh
    // count as outdated.
    atlasGeneration_ = f->atlas().generation();
    const Color c = color();
    for (const LaidGlyph& g : layout_.glyphs) out.addRect(g.min, g.max, g.uvMin, g.uvMax, c);
}

}  // namespace eng

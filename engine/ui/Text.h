#pragma once
// A UI text: a UTF-8 string laid out in the rectangle with a TrueType font (see
// TextLayout.h), one quad of four vertices per visible glyph in string order, sampled from
// the font's glyph atlas (white, alpha = coverage) and coloured with the text's colour. The
// string is shown as written (no markup). Glyphs are rasterised at the font size times the
// canvas scale factor, so they stay sharp on any screen.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Font;

class Text : public Cloneable<Text, Graphic> {
public:
    std::string_view typeName() const override { return "Text"; }
    // The "font" that names the system's bold face rather than a file.
    static constexpr std::string_view BoldFontName = "bold";
    // Fields (besides Graphic's): "text", "font" (a font resource path, .ttf/.otf/.ttc under
    // the assets folder; empty or absent: DejaVu Sans; "bold": DejaVu Sans Bold from the
    // system), "fontSize",
    // "lineSpacing", "alignment" ("UpperLeft" ... "LowerRight"), "horizontalOverflow"
    // ("Wrap" | "Overflow"), "verticalOverflow" ("Truncate" | "Overflow").
    void readJson(const nlohmann::json& fields) override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The font in use: set, loaded from the path, or the default. Null when none could be had
    // (logged); the text then draws nothing.
    std::shared_ptr<Font> font();
    void setFont(std::shared_ptr<Font> font);
    const std::string& fontPath() const { return fontPath_; }
    void setFontPath(std::string path);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor anchor);
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalOverflow o);

    // The layout of the last mesh rebuild.
    const TextLayout& layout() const { return layout_; }

    std::shared_ptr<const Texture> mainTexture() const override;

protected:
    void populateMesh(VertexStream& out, const Rect& rect, Vec2 screen) override;
    bool meshOutdated() const override;

private:
    std::string text_;
    std::string fontPath_;
    std::shared_ptr<Font> font_;
    bool fontTried_ = false;
    int fontSize_ = 14;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    TextLayout layout_;
    std::uint64_t atlasGeneration_ = 0;
};

}  // namespace eng

#pragma once
// Lays a string out in a rectangle: line breaks, wrapping, alignment and overflow, one quad
// per visible glyph. Positions are in the text's local units (font size = units per em),
// relative to the rectangle's coordinates.
//
// Lines are the string's "\n"-separated paragraphs, wrapped (horizontal overflow Wrap) at
// spaces, before and after CJK characters, or inside a word longer than the line. The line
// height is the font's (ascent - descent + line gap) x size x lineSpacing; the first line's
// ascent touches the top of the block. Vertical overflow Truncate keeps only the lines that
// fit the rectangle's height whole. Whitespace advances the pen without a quad; a glyph that
// no face has is skipped.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

class Font;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // Raster size of the glyphs in the atlas, pixels per em (the font size on the screen).
    int pixelSize = 14;
};

struct LaidGlyph {
    char32_t codepoint = 0;
    int line = 0;
    Vec2 min{0, 0}, max{0, 0};      // the quad, local units
    Vec2 uvMin{0, 0}, uvMax{0, 0};  // in the font's atlas
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // in string order
    std::vector<float> lineWidths;  // every line kept, trailing spaces not counted
    float lineHeight = 0;
    // Lines laid out before truncation (a truncated layout keeps lineWidths.size() of them).
    int totalLines = 0;
};

TextLayout layoutText(std::u32string_view text, Font& font, const TextSettings& settings, const Rect& rect);

}  // namespace eng

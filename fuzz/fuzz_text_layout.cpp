// UTF-8 text through decoding and layout with the default font: the first bytes set the
// size, alignment and overflow, the rest is the string.
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    fuzz::QuietLog quiet;
    static std::shared_ptr<eng::Font> font = [] {
        auto f = eng::Font::defaultFont();
        if (!f) __builtin_trap();  // fonts-dejavu-core is part of the setup
        return f;
    }();
    eng::TextSettings s;
    s.fontSize = float(1 + data[0] % 96);
    s.pixelSize = 1 + data[1] % 128;
    s.lineSpacing = 0.5f + float(data[2] % 8) * 0.25f;
    s.alignment = eng::TextAnchor(data[3] % 9);
    s.horizontalOverflow = data[3] & 0x10 ? eng::HorizontalOverflow::Overflow : eng::HorizontalOverflow::Wrap;
    s.verticalOverflow = data[3] & 0x20 ? eng::VerticalOverflow::Overflow : eng::VerticalOverflow::Truncate;
    const std::u32string text = eng::decodeUtf8(fuzz::text(data + 4, size - 4));
    eng::Rect rect{0, 0, float(40 + data[0]), float(20 + data[1])};
    eng::TextLayout layout = eng::layoutText(text, *font, s, rect);
    if (layout.glyphs.size() > text.size()) __builtin_trap();
    return 0;
}

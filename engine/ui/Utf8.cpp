/*
 * Turns UTF-8 bytes into code points in one forward pass: the lead byte gives the length,
 * continuation bytes add six bits each, and the value is range-checked before it is accepted.
 */
#include "engine/ui/Utf8.h"

namespace eng {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // No code point takes less than one byte, so this is enough for any input.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before a byte past it is read.
        bool ok = i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // For example C1 81 decodes to 0x41, below kMin[1] = 0x80, and is rejected.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

}  // namespace eng

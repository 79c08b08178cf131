#pragma once
// UTF-8 to code points. A malformed sequence becomes U+FFFD for its first byte and
// decoding goes on with the next byte.
#include <string>
#include <string_view>

namespace eng {

std::u32string decodeUtf8(std::string_view text);

}  // namespace eng

#pragma once
// Shared by the fuzz targets: inputs as text, and a quiet log (the readers report every
// problem in the log, and printing each line would slow the fuzzer to a crawl).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Keeps the log lines of one input, then drops them.
struct QuietLog {
    eng::LogCapture capture;
};

}  // namespace fuzz

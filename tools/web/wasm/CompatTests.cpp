// The web build's compatibility headers against the standard's rules, run under node:
// std::from_chars for float and double as the desktop's standard library parses.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

struct Case {
    const char* text;
    std::errc error;
    int used;      // characters taken
    double value;  // when parsed
};

// What libstdc++'s from_chars gives for each (checked on the desktop).
const Case kCases[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-2.5e-3", std::errc(), 7, -2.5e-3},
    {"42", std::errc(), 2, 42},
    {".5", std::errc(), 2, 0.5},
    {"1.5abc", std::errc(), 3, 1.5},
    {"0x1A", std::errc(), 1, 0},  // no hexadecimal: "0", then an 'x'
    {"inf", std::errc(), 3, INFINITY},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {"e5", std::errc::invalid_argument, 0, 0},
    {"1e999", std::errc::result_out_of_range, 5, 0},
};

template <class T>
bool check(const Case& c, const char* type) {
    T value = T(-7);
    const char* end = c.text + std::strlen(c.text);
    const auto [ptr, ec] = std::from_chars(c.text, end, value);
    bool ok = ec == c.error && (ec == std::errc::invalid_argument || ptr - c.text == c.used);
    if (ok && ec == std::errc()) ok = std::isinf(c.value) ? std::isinf(value) : std::fabs(double(value) - c.value) < 1e-6;
    if (ok && ec != std::errc()) ok = value == T(-7);  // left alone on an error
    if (!ok) std::printf("FAIL from_chars(%s) \"%s\": error %d, used %d, value %g\n", type, c.text, int(ec), int(ptr - c.text), double(value));
    return ok;
}

}  // namespace

int main() {
    int passed = 0, failed = 0;
    for (const Case& c : kCases) {
        check<float>(c, "float") ? ++passed : ++failed;
        check<double>(c, "double") ? ++passed : ++failed;
    }
    std::printf("compat: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

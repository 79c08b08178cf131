// The address check in front of the system browser.
#include "engine/platform/Browser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address = fuzz::text(data, size);
    if (eng::isOpenableAddress(address)) {
        // Whatever passes is plain URL text with a scheme we open.
        for (char c : address)
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) __builtin_trap();
    }
    return 0;
}

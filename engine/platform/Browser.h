#pragma once
// Opens an address in the system's browser or mail app. Only http, https and mailto
// addresses are opened (see isOpenableAddress); anything else is refused with a log line.
#include <string>
#include <string_view>

namespace eng {

class Browser {
public:
    virtual ~Browser() = default;
    // True when the address was handed to the system.
    virtual bool openUrl(const std::string& address) = 0;
};

// An http:// or https:// address with a host, or a mailto: address with a recipient, made
// of URL characters only (no spaces, control or non-ASCII bytes; those must be %-encoded).
bool isOpenableAddress(std::string_view address);
// isOpenableAddress, with a warning naming the address when it is refused.
bool checkOpenableAddress(std::string_view address);

}  // namespace eng

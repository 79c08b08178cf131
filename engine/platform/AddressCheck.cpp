/*
 * Decides whether an address may be handed to the system. The whole text is checked first for
 * length, characters and percent escapes, and then split at its first colon into scheme and rest.
 * A mailto rest needs a recipient; an http or https rest needs "//" and a host.
 * checkOpenableAddress adds only the log line for a refusal.
 */
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"

namespace eng {

namespace {
constexpr std::size_t kMaxAddressLength = 8192;

// RFC 3986 characters: unreserved, reserved and the percent sign.
bool isUrlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#': case '[': case ']':
        case '@': case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
        case ';': case '=': case '%':
            return true;
        default:
            return false;
    }
}

// Only a is lowered, so b must be given in lower case.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

bool hasValidPercentEscapes(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        // Both digits must lie inside the text: "%41" passes, while "%4" fails because 0 + 2
        // reaches its size of 2.
        if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
            return false;
        i += 2;
    }
    return true;
}

// Printable form of a refused address for the log.
std::string printable(std::string_view s) {
    // At most 200 bytes are shown, with control and non-ASCII bytes as '?', so the address stays
    // on one log line.
    std::string out;
    for (unsigned char c : s.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
    if (s.size() > 200) out += "...";
    return out;
}
}  // namespace

bool isOpenableAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength) return false;
    for (unsigned char c : address)
        if (!isUrlChar(c)) return false;
    if (!hasValidPercentEscapes(address)) return false;

    std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = address.substr(0, colon);
    std::string_view rest = address.substr(colon + 1);
    if (equalsIgnoreCase(scheme, "mailto")) {
        // A recipient: something before and after one '@' ahead of any query.
        std::string_view to = rest.substr(0, rest.find('?'));
        std::size_t at = to.find('@');
        // In "x@y?subject=z" the recipient is "x@y": '@' is at 1 and 2 is below the size 3. "@y"
        // fails the first bound and "x@" the second.
        return at != std::string_view::npos && at > 0 && at + 1 < to.size();
    }
    if (!equalsIgnoreCase(scheme, "http") && !equalsIgnoreCase(scheme, "https")) return false;
    if (rest.substr(0, 2) != "//") return false;
    std::string_view authority = rest.substr(2);
    // Cut at the path, query or fragment before looking for '@', so an '@' in the path is not
    // mistaken for the end of user information.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Drop any user information; the host must then be there and start sensibly.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    if (authority.empty()) return false;
    // A ']' at index 1 means empty brackets. npos is also greater than 1, hence the second test.
    if (authority.front() == '[') return authority.find(']') > 1 && authority.find(']') != std::string_view::npos;
    // The port is cut off: "host:80" leaves "host", and ":80" leaves nothing and is refused.
    std::string_view host = authority.substr(0, authority.find(':'));
    return !host.empty() && std::isalnum(static_cast<unsigned char>(host.front()));
}

bool checkOpenableAddress(std::string_view address) {
    if (isOpenableAddress(address)) return true;
    log::warning("refused to open \"" + printable(address) + "\": only http, https and mailto addresses are opened");
    return false;
}

}  // namespace eng

/*
 * Sorts each requested address into the opened or the refused list by checkOpenableAddress, which
 * logs the refusals itself.
 */
#include "engine/platform/HeadlessBrowser.h"

#include "engine/core/Log.h"

namespace eng {

bool HeadlessBrowser::openUrl(const std::string& address) {
    if (!checkOpenableAddress(address)) {
        refused_.push_back(address);
        return false;
    }
    log::info("browser: open " + address);
    opened_.push_back(address);
    return true;
}

}  // namespace eng

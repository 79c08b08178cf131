/*
 * Hands an address to SDL only after the address check passes; opened_ lists just those SDL
 * accepted, so a refused or failed one is not recorded.
 */
#include "engine/platform/sdl/SdlDeviceServices.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng::sdl {

bool SdlBrowser::openUrl(const std::string& address) {
    if (!checkOpenableAddress(address)) return false;
    if (SDL_OpenURL(address.c_str()) != 0) {
        log::error("browser: cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    log::info("browser: open " + address);
    opened_.push_back(address);
    return true;
}

}  // namespace eng::sdl

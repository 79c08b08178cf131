#pragma once
// Fills a world's services with the desktop implementations. Call it before the game's
// objects are made, so that sounds and files use the real ones from the start.
#include <string>

namespace eng {
struct Services;
}

namespace eng::sdl {

struct DesktopOptions {
    bool audio = true;  // false: keep the silent headless audio device (tools)
    std::string organisation = "Petalway";
    std::string application = "Petalway";
    std::string appVersion = "1.0.0";
};

void useDesktopServices(Services& services, const DesktopOptions& options = {});

}  // namespace eng::sdl

#pragma once
// Files on the desktop: the persistent data folder is SDL's per-user preference folder
// (on Linux ~/.local/share/<organisation>/<app>); relative paths start at the working folder.
#include <string>

#include "engine/platform/DiskFileSystem.h"

namespace eng::sdl {

class SdlFileSystem : public DiskFileSystem {
public:
    explicit SdlFileSystem(const std::string& organisation = "Petalway", const std::string& application = "Petalway");
};

}  // namespace eng::sdl

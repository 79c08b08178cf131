/*
 * Chooses the data folder through SDL while the base class is being constructed, so the disk file
 * system starts with its path settled.
 */
#include "engine/platform/sdl/SdlFileSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng::sdl {

namespace {
std::filesystem::path prefPath(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        std::filesystem::path fallback = std::filesystem::current_path() / (application + "Data");
        log::error(std::string("files: no preference folder (") + SDL_GetError() + "); using " + fallback.string());
        // The error code overload keeps a failed creation from throwing; the fallback path is
        // returned either way.
        std::error_code ec;
        std::filesystem::create_directories(fallback, ec);
        return fallback;
    }
    // Copied first, because SDL allocated the string and it must be freed here.
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}
}  // namespace

SdlFileSystem::SdlFileSystem(const std::string& organisation, const std::string& application)
    : DiskFileSystem(prefPath(organisation, application)) {}

}  // namespace eng::sdl

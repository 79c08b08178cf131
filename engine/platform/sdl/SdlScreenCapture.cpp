#include "engine/platform/sdl/SdlScreenCapture.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlScreenshot.h"

namespace eng::sdl {

bool FramebufferCapture::captureNextFrame(const std::string& pngPath) {
    if (pngPath.empty()) {
        log::error("screen capture: no file name given");
        return false;
    }
    pending_.push_back(pngPath);
    return true;
}

int FramebufferCapture::writePending(int width, int height) {
    if (pending_.empty()) return 0;
    Pixels pixels = readFramebuffer(width, height);
    int count = 0;
    for (const std::string& path : pending_) {
        // The game asks for its captures in a folder of its own (the screenshot key's): that
        // folder is made when missing, unlike the folder of a screenshot asked for by name.
        std::error_code ec;
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (writePng(path, pixels)) {
            log::info("screen capture: " + path);
            written_.push_back(path);
            ++count;
        }
    }
    pending_.clear();
    return count;
}

}  // namespace eng::sdl

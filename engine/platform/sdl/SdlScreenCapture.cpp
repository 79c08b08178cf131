/*
 * Queues file names on request and later writes the same framebuffer image to each of them,
 * remembering in written_ those that succeeded.
 */
#include "engine/platform/sdl/SdlScreenCapture.h"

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
    // One read serves the whole queue; with nothing queued the costly readback is skipped above.
    Pixels pixels = readFramebuffer(width, height);
    int count = 0;
    for (const std::string& path : pending_) {
        if (writePng(path, pixels)) {
            log::info("screen capture: " + path);
            written_.push_back(path);
            ++count;
        }
    }
    // Failed paths are dropped as well, so they are not retried on later frames.
    pending_.clear();
    return count;
}

}  // namespace eng::sdl

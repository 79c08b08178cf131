#pragma once
// Screen capture for the window: requested paths are written from the framebuffer by the
// frame loop, after the frame is drawn and before it is shown.
#include <string>
#include <vector>

#include "engine/platform/ScreenCapture.h"

namespace eng::sdl {

class FramebufferCapture : public ScreenCapture {
public:
    bool captureNextFrame(const std::string& pngPath) override;
    // Writes every pending capture of the frame just drawn; returns how many were written.
    int writePending(int width, int height);
    const std::vector<std::string>& written() const { return written_; }

private:
    std::vector<std::string> pending_;
    std::vector<std::string> written_;
};

}  // namespace eng::sdl

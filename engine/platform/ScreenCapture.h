#pragma once
// Saves the next rendered frame as a PNG file.
#include <string>

namespace eng {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // True when the capture was accepted; the file is written once the frame is drawn.
    virtual bool captureNextFrame(const std::string& pngPath) = 0;
};

}  // namespace eng

#pragma once
// Touches (every finger) and the mouse on the canvas, applied to the engine's input as the
// browser reports them: pixels of the drawing buffer, origin bottom-left. The left mouse
// button is finger 0, real fingers are numbered from 1, as on the desktop.
#include <functional>

namespace eng {
class Input;
}

namespace eng::web {

struct CanvasSize;

// Listens on the canvas; `size` tells the current drawing-buffer size.
void listenForInput(const char* selector, Input& input, std::function<CanvasSize()> size);

}  // namespace eng::web

#pragma once
// What the current GL context runs on.
#include <string>

namespace eng::sdl {

// The renderer's name as the driver gives it ("" without a current context).
std::string glRendererName();
// Whether the current context draws on the CPU (llvmpipe, softpipe, SwiftShader): there every
// pixel and every sample costs main-memory bandwidth and threads, not a GPU's.
bool isSoftwareRasteriser();

// Benchmarks only: every draw call of the renderer is left out while all else runs as usual
// (buffers written, state set), so that a frame's own work is timed without the driver's.
void setDrawCallsSkipped(bool skipped);
bool drawCallsSkipped();

}  // namespace eng::sdl

/*
 * Matches the driver's renderer name against known CPU rasterisers, and holds one process-wide
 * flag that drawing code reads before issuing GL draws.
 */
#include "engine/platform/sdl/GlDriver.h"

#include <epoxy/gl.h>

namespace eng::sdl {

namespace {
bool skipDraws = false;
}  // namespace

void setDrawCallsSkipped(bool skipped) { skipDraws = skipped; }
bool drawCallsSkipped() { return skipDraws; }

std::string glRendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on failure, and a std::string must not be built from null.
    return name ? name : "";
}

bool isSoftwareRasteriser() {
    const std::string name = glRendererName();
    // Found anywhere in the name, case-sensitively; an empty name matches none and counts as
    // hardware.
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace eng::sdl

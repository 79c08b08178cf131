// The window's framebuffer: multisampled where that is cheap, plain where the GL context
// draws in software, unless asked to keep the samples there too; always a full depth buffer.
#include <gtest/gtest.h>

#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/platform/sdl/GlDriver.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace {

TEST(SdlWindowTest, ASoftwareRasteriserGetsMultisamplingOnlyWhenAskedToKeepIt_DepthStaysFull) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Case {
        int samples;
        bool inSoftware;
        int software, hardware;  // samples the window should get
    };
    const Case cases[] = {{4, false, 0, 4}, {4, true, 4, 4}, {0, true, 0, 0}};
    for (const Case& c : cases) {
        eng::sdl::SdlWindow window;
        eng::sdl::WindowOptions options;
        options.hidden = true;
        options.samples = c.samples;
        options.multisampleInSoftware = c.inSoftware;
        ASSERT_TRUE(window.open(options)) << "no offscreen GL context";
        const bool software = eng::sdl::isSoftwareRasteriser();
        EXPECT_EQ(window.samples(), software ? c.software : c.hardware)
            << eng::sdl::glRendererName() << ", " << c.samples << " asked, keep in software " << c.inSoftware;
        // The window asks for no stencil; a driver that then fell back to 16-bit depth would
        // make the far pots and the track fight.
        GLint depthBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        EXPECT_GE(depthBits, 24) << c.samples << " asked";
    }
}

}  // namespace

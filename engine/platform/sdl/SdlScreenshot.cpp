/*
 * Copies the framebuffer into memory and writes such copies as PNG files. OpenGL hands rows over
 * bottom first while Pixels keeps them top first, so readFramebuffer flips the rows and Pixels::at
 * flips its y back. An unusable size gives an empty Pixels, which writePng refuses.
 */
#include "engine/platform/sdl/SdlScreenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace eng::sdl {

std::uint32_t Pixels::at(int x, int y) const {
    // Positions outside the picture read as 0, the same value as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // With height 4, y 0 is the bottom line and lies in stored row 3.
    std::size_t row = std::size_t(height - 1 - y);
    const std::uint8_t* p = &rgba[(row * std::size_t(width) + std::size_t(x)) * 4];
    // Packed with red in the highest byte and alpha in the lowest: opaque red is 0xFF0000FF.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

Pixels readFramebuffer(int width, int height) {
    Pixels out;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    std::vector<std::uint8_t> raw(std::size_t(width) * std::size_t(height) * 4);
    // Rows must follow each other without padding to fit raw. With an alignment of 8, a 3 pixel
    // row of 12 bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A multisampled framebuffer cannot be read directly (OpenGL ES): resolve it into a plain
    // one of the same size first, then read that.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLuint resolved = 0, colour = 0;
    GLint readBinding = 0, drawBinding = 0;
    // Both bindings are remembered because the resolve changes them, and the caller's are put back
    // after the read.
    if (sampleBuffers > 0) {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
        // The resolve needs the very format of the window's buffer, which often has no alpha.
        GLint alphaBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, readBinding ? GL_COLOR_ATTACHMENT0 : GL_BACK,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
        glGenFramebuffers(1, &resolved);
        // Just the draw side moves to the new framebuffer; the read side must still be the
        // multisampled source when the blit runs.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Now the resolved copy becomes the source for glReadPixels.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    }
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (resolved) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readBinding));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawBinding));
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(1, &colour);
    }
    out.rgba.resize(raw.size());
    const std::size_t stride = std::size_t(width) * 4;
    // With height 3, output row 0 is copied from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[std::size_t(height - 1 - y) * stride], stride, &out.rgba[std::size_t(y) * stride]);
    return out;
}

bool writePng(const std::string& path, const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        log::error("screenshot: nothing to write to " + path);
        return false;
    }
    // Only the file is made: a folder that is not there is the caller's mistake, not ours
    // to create (anywhere on the disk).
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and goes to the working folder, so it skips this check.
    // Passing ec makes a failed lookup count as no folder instead of throwing.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        log::error("screenshot: cannot write " + path + ": the folder " + parent.string() + " does not exist");
        return false;
    }
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
        log::error("screenshot: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace eng::sdl

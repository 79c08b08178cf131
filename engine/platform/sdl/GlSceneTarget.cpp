/*
 * Draws a scene into an offscreen framebuffer of its own size, then stretches the colour onto the
 * framebuffer that was bound before. init makes the program and vertex array that present draws
 * with. begin saves the current binding in previous_ and present returns to it, so present belongs
 * after a begin that returned true. The GL objects outlive the frame and are rebuilt together when
 * the size or the sample count changes.
 */
#include "engine/platform/sdl/GlSceneTarget.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/GlShaderSources.h"

namespace eng::sdl {

GlSceneTarget::~GlSceneTarget() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlSceneTarget::init(bool gles) {
    glGenVertexArrays(1, &vao_);
    return stretch_.build("SceneStretch", shaders::kStretchVertex, shaders::kStretchFragment, gles);
}

// Zeroes each name after deleting it, so a second call, or one after a failed build, finds nothing
// left to delete. samples_ keeps its value; the zero texture_ is what makes the next begin build
// again.
void GlSceneTarget::release() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (msColour_) glDeleteRenderbuffers(1, &msColour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    texture_ = resolveFbo_ = msFbo_ = msColour_ = depth_ = 0;
    size_ = {};
}

bool GlSceneTarget::begin(SceneSize size, int samples) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
    if (size.width <= 0 || size.height <= 0) return false;
    if (!(size == size_) || samples != samples_ || !texture_) {
        release();
        // Stored only after release, which clears size_. The old texture could not be resized in
        // place, since storage from glTexStorage2D is immutable.
        size_ = size;
        samples_ = samples;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.width, size.height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        if (samples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.width, size.height);
            glGenRenderbuffers(1, &msColour_);
            glBindRenderbuffer(GL_RENDERBUFFER, msColour_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
            glGenFramebuffers(1, &msFbo_);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour_);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
        }
        // Attaches to whichever framebuffer was bound last: msFbo_ with samples, resolveFbo_
        // without. The depth buffer has the same sample count as the colour beside it, which a
        // complete framebuffer needs.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (!complete) {
            log::error("renderer: no " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                       " framebuffer for the 3D pass; drawing it at the screen's size");
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous_));
            release();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : resolveFbo_);
    return true;
}

void GlSceneTarget::present(int screenWidth, int screenHeight) {
    if (msFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // A multisample resolve wants source and destination rectangles of the same size, so the
        // stretch is a separate draw.
        glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous_));
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    stretch_.use();
    stretch_.set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    // No vertex buffer: the shader turns vertex numbers 0, 1 and 2 into clip positions (-1,-1),
    // (3,-1) and (-1,3), a triangle that contains the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writes must be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace eng::sdl

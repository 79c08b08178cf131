#pragma once
// The framebuffer the 3D pass draws into when it is drawn smaller than the screen (see
// engine/render/SceneScale.h), and its stretch onto the screen with bilinear filtering. With
// samples it is multisampled as the window would be, and resolved before the stretch.
#include <epoxy/gl.h>

#include "engine/platform/sdl/GlProgram.h"
#include "engine/render/SceneScale.h"

namespace eng::sdl {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    bool init(bool gles);
    // Binds a framebuffer of `size` with `samples` per pixel (0: none), made again only when
    // either changed, and remembers the framebuffer bound before.
    bool begin(SceneSize size, int samples);
    // Stretches what was drawn over the whole viewport of the framebuffer bound before, which
    // it binds again, and clears that one's depth: later cameras draw over the scene as they
    // would over a scene drawn there.
    void present(int screenWidth, int screenHeight);
    SceneSize size() const { return size_; }

private:
    void release();

    GlProgram stretch_;
    GLuint vao_ = 0;
    GLuint texture_ = 0, resolveFbo_ = 0;        // what is sampled
    GLuint msFbo_ = 0, msColour_ = 0;            // with samples: drawn into, then resolved
    GLuint depth_ = 0;                           // of the framebuffer drawn into
    GLint previous_ = 0;
    SceneSize size_;
    int samples_ = 0;
};

}  // namespace eng::sdl

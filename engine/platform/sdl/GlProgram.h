#pragma once
// A linked GL shader program from GLSL ES 3.00 sources. On a desktop GL 3.3 core context the
// version line is swapped for "#version 330 core" so the same sources serve both.
#include <map>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace eng::sdl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (logged with `name` and the GL info log) on failure.
    bool build(const std::string& name, const std::string& vertex, const std::string& fragment, bool gles);
    bool valid() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);

    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, const Vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const Vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const Vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const Color& c) { glUniform4f(uniform(name), c.r, c.g, c.b, c.a); }
    void set(const char* name, const Mat4& m);

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace eng::sdl

/*
 * Compiles a vertex and a fragment shader, links them and keeps the program id with a cache of its
 * uniform locations. build puts the version line in front of both sources, so they must not bring
 * one. Setting a uniform writes to the program in use, so use() comes before set().
 */
#include "engine/platform/sdl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace eng::sdl {

namespace {
std::string withVersion(const std::string& source, bool gles) {
    std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    return header + source;
}

GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so info.data() is an empty string when GL reports no log.
        std::vector<char> info(std::size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, info.data());
        log::error("shader \"" + name + "\" (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") did not compile: " + info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const std::string& vertex, const std::string& fragment, bool gles) {
    GLuint vs = compile(GL_VERTEX_SHADER, withVersion(vertex, gles), name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, withVersion(fragment, gles), name);
    // Checked after both compiles, so one build logs the errors of both shaders.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {0};
        glGetProgramInfoLog(program, sizeof(info) - 1, nullptr, info);
        log::error("shader \"" + name + "\" did not link: " + info);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

GLint GlProgram::uniform(const char* name) {
    // A name GL does not know is cached as -1 too, and glUniform calls ignore that location.
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

void GlProgram::set(const char* name, const Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace eng::sdl

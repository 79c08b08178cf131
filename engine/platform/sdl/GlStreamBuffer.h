#pragma once
// Vertices and indices that change every frame (moving objects, particles, the UI), written
// into buffers that stay allocated: a ring of three frame segments. A segment is written
// again only after the GPU has passed the fence set at the end of the frame that last used
// it, so the driver never has to keep old copies alive, whatever it does about flushing.
// A frame that needs more room than a segment has grows the buffers (doubling) once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace eng::sdl {

class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Creates the buffers for vertices of `vertexStride` bytes. Bind vbo() and ibo() into a
    // vertex array to draw from them.
    void init(GLsizei vertexStride);
    GLuint vbo() const { return vbo_; }
    GLuint ibo() const { return ibo_; }

    // Starts the next segment (waiting, rarely, for the GPU to be done with it).
    void beginFrame();
    // Marks the end of this frame's use of its segment.
    void endFrame();

    struct Range {
        const void* indexOffset = nullptr;  // for glDrawElements
        GLsizei indexCount = 0;
    };
    // Copies the vertices and the indices (relative to the first of these vertices) into this
    // frame's segment. Leaves the array and element buffers bound (bind the vertex array that
    // draws from them first). Draw the range before the next write: a write that grows the
    // buffers gives them new storage, where earlier ranges no longer hold their data.
    Range write(const void* vertices, std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount);

    // Bytes the buffers hold (all segments), for tests.
    std::size_t capacityBytes() const { return kSegments * (vertexCapacity_ * std::size_t(stride_) + indexCapacity_ * 4); }

private:
    static constexpr std::size_t kSegments = 3;
    void grow(std::size_t vertices, std::size_t indices);

    GLuint vbo_ = 0, ibo_ = 0;
    GLsizei stride_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // per segment
    std::size_t segment_ = 0;
    std::size_t vertexUsed_ = 0, indexUsed_ = 0;
    std::array<GLsync, kSegments> fences_{};
#ifdef __EMSCRIPTEN__
    std::vector<std::uint32_t> rebased_;  // indices moved to the segment, for glBufferSubData
#endif
};

}  // namespace eng::sdl

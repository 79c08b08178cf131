/*
 * Streams each frame's vertices and indices through one vertex buffer and one index buffer, both
 * split into segments used in turn. beginFrame moves to the next segment and waits on its fence,
 * write appends behind what the frame has already written, and endFrame sets the fence that the
 * segment's next turn will wait on. When a write does not fit, grow replaces the storage of all
 * segments and the frame carries on in the new one.
 */
#include "engine/platform/sdl/GlStreamBuffer.h"

#include <algorithm>
#include <cstring>

namespace eng::sdl {

namespace {
constexpr std::size_t kStartVertices = 16 * 1024;
#ifdef __EMSCRIPTEN__
constexpr GLuint64 kFenceTimeout = 0;  // WebGL2 allows no wait longer than 0 (MAX_CLIENT_WAIT_TIMEOUT_WEBGL)
#else
constexpr GLuint64 kFenceTimeout = 1'000'000'000;  // ns: a second, only ever reached by a lost GPU
#endif
}  // namespace

GlStreamBuffer::~GlStreamBuffer() {
    for (GLsync& f : fences_)
        if (f) glDeleteSync(f);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void GlStreamBuffer::init(GLsizei vertexStride) {
    stride_ = vertexStride;
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    grow(kStartVertices, kStartVertices * 2);
}

// Capacities are per segment and never shrink. The buffer names stay the same, so vertex arrays
// set up with them remain valid.
void GlStreamBuffer::grow(std::size_t vertices, std::size_t indices) {
    // New storage: whatever earlier draws of this frame read stays with the old one.
    for (GLsync& f : fences_)
        if (f) {
            // These fences guard the old storage; nothing has yet read the new one, so there is
            // nothing to wait for.
            glDeleteSync(f);
            f = nullptr;
        }
    vertexCapacity_ = std::max(vertices, vertexCapacity_);
    indexCapacity_ = std::max(indices, indexCapacity_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kSegments * vertexCapacity_ * std::size_t(stride_)), nullptr,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kSegments * indexCapacity_ * sizeof(std::uint32_t)), nullptr,
                 GL_STREAM_DRAW);
    vertexUsed_ = 0;
    indexUsed_ = 0;
}

void GlStreamBuffer::beginFrame() {
    segment_ = (segment_ + 1) % kSegments;
    if (GLsync& f = fences_[segment_]) {
        // The flush bit sends the fence to the GPU if it is still queued; without it a wait could
        // last the whole timeout.
        glClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeout);
        glDeleteSync(f);
        f = nullptr;
    }
    vertexUsed_ = 0;
    indexUsed_ = 0;
}

void GlStreamBuffer::endFrame() {
    GLsync& f = fences_[segment_];
    // Only set if endFrame runs twice in one segment; the older fence would leak.
    if (f) glDeleteSync(f);
    f = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

GlStreamBuffer::Range GlStreamBuffer::write(const void* vertices, std::size_t vertexCount,
                                            const std::uint32_t* indices, std::size_t indexCount) {
    if (vertexUsed_ + vertexCount > vertexCapacity_ || indexUsed_ + indexCount > indexCapacity_)
        grow(std::max(vertexCapacity_ * 2, vertexUsed_ + vertexCount), std::max(indexCapacity_ * 2, indexUsed_ + indexCount));
    // With 16384 vertices per segment, segment 2 and 100 vertices used, the first vertex is 2 *
    // 16384 + 100 = 32868. An index of 5 is then stored as 32873, because the draw call adds no
    // base vertex of its own.
    const std::size_t firstVertex = segment_ * vertexCapacity_ + vertexUsed_;
    const std::size_t firstIndex = segment_ * indexCapacity_ + indexUsed_;

#ifdef __EMSCRIPTEN__
    // WebGL2 maps no buffers (a mapped range draws nothing there): the data is copied in.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertexCount > 0)
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(firstVertex * std::size_t(stride_)),
                        GLsizeiptr(vertexCount * std::size_t(stride_)), vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (indexCount > 0) {
        rebased_.resize(indexCount);
        const auto base = std::uint32_t(firstVertex);
        for (std::size_t i = 0; i < indexCount; ++i) rebased_[i] = indices[i] + base;
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(firstIndex * sizeof(std::uint32_t)),
                        GLsizeiptr(indexCount * sizeof(std::uint32_t)), rebased_.data());
    }
#else
    // Unsynchronized means the driver does not wait for draws still reading the buffer; keeping
    // clear of them rests on the fences and on appending after the used part.
    const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertexCount > 0) {
        const std::size_t bytes = vertexCount * std::size_t(stride_);
        if (void* p = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(firstVertex * std::size_t(stride_)), GLsizeiptr(bytes), access)) {
            std::memcpy(p, vertices, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (indexCount > 0) {
        const std::size_t bytes = indexCount * sizeof(std::uint32_t);
        if (void* p = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, GLintptr(firstIndex * sizeof(std::uint32_t)), GLsizeiptr(bytes), access)) {
            auto* out = static_cast<std::uint32_t*>(p);
            const auto base = std::uint32_t(firstVertex);
            for (std::size_t i = 0; i < indexCount; ++i) out[i] = indices[i] + base;
            glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        }
    }
#endif
    vertexUsed_ += vertexCount;
    indexUsed_ += indexCount;
    Range r;
    // With an element buffer bound, glDrawElements takes a byte offset in its pointer argument:
    // index 100 becomes 400.
    r.indexOffset = reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t));
    r.indexCount = GLsizei(indexCount);
    return r;
}

}  // namespace eng::sdl

#include "engine/platform/sdl/GlTextures.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/MipChain.h"
#include "engine/render/StripedTexture.h"
#include "engine/render/Texture.h"

namespace eng::sdl {

namespace {

// Levels 1 and on, down to 1x1, so that the bound texture is complete for trilinear sampling.
void uploadSmallerLevels(const Texture& texture) {
    const std::uint8_t* above = texture.pixels().data();
    int width = texture.width(), height = texture.height();
    MipLevel level;
    for (GLint i = 1; width > 1 || height > 1; ++i) {
        level = nextMipLevel(above, width, height);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
        above = level.rgba.data();
        width = level.width;
        height = level.height;
    }
}

}  // namespace

GlTextures::~GlTextures() {
    for (auto& [t, e] : entries_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextures::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint GlTextures::get(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->empty()) return white();
    Entry& e = entries_[texture.get()];
    e.lastUse = frame_;
    bool same = !e.owner.expired() && e.owner.lock() == texture;
    if (e.id && same && e.version == texture->version()) return e.id;
    e.owner = texture;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Repeating stripes (the floor bands) go up as their point-sampled stand-in. Clamped ones
    // may be a gradient stretched over a whole panel, where its steps would show.
    std::optional<Stripes> stripes = texture->wrapMode == WrapMode::Repeat ? stripesOf(*texture) : std::nullopt;
    const std::vector<MipLevel> standIn = stripes ? pointSampledLevels(*texture, *stripes) : std::vector<MipLevel>{};
    if (!standIn.empty()) {
        for (std::size_t i = 0; i < standIn.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, standIn[i].width, standIn[i].height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, standIn[i].rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        e.version = texture->version();
        return e.id;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    bool point = texture->filterMode == FilterMode::Point;
    if (point) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        // Trilinear: the grass and the floor bands seen at a glancing angle far down the course
        // shimmer into rings without the smaller levels. No anisotropic filtering: in a
        // software rasteriser it cost more than all the rest of the frame (the meadow alone,
        // 30 ms under multisampling), and trilinear alone keeps the far grass smooth.
        // Repeating textures (the grass, the floor) are sampled from the nearest level alone:
        // bilinear within it, no blend with the next one. Their far rows are tiny on screen
        // and fogged, where the blend does not show, and each pixel samples half as much.
        uploadSmallerLevels(*texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        texture->wrapMode == WrapMode::Repeat ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    e.version = texture->version();
    return e.id;
}

void GlTextures::bind(const std::shared_ptr<const Texture>& texture, int unit) {
    GLuint id = get(texture);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
}

void GlTextures::collect() {
    ++frame_;
    // Entries unused for a few seconds (or whose texture is gone) are released.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUse > 600 || it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::sdl

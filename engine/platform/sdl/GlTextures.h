#pragma once
// GPU copies of textures, uploaded on first use and again when the texture's pixels change;
// filtered textures get mipmaps and trilinear sampling.
#include <cstdint>
#include <map>
#include <memory>

#include <epoxy/gl.h>

namespace eng {
class Texture;
}

namespace eng::sdl {

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL name for `texture` (a 1x1 white texture for null).
    GLuint get(const std::shared_ptr<const Texture>& texture);
    void bind(const std::shared_ptr<const Texture>& texture, int unit = 0);
    // Drops GPU copies of textures not used since the last call (call once per frame).
    void collect();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> owner;  // tells a live texture from a new one at the same address
        std::int64_t lastUse = 0;
    };
    GLuint white();
    std::map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace eng::sdl

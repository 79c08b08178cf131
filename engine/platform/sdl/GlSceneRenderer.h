#pragma once
// Draws the 3D content of a world for one camera at a time: mesh renderers merged into a
// few large batches, the sky, transparent meshes back to front, and particles as
// camera-facing quads.
//
// Batching: renderers are grouped by what a draw call needs to share (shader, texture,
// layer, opaque or not). Objects that have stood still for a while are grouped by the
// course cell they stand in (16 units of z), so a group is rebuilt only when one of its
// members changes; objects that moved recently share a per-frame group. Vertices are
// transformed to world space on the CPU when a group is rebuilt, so a group is one draw.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/platform/sdl/GlProgram.h"
#include "engine/platform/sdl/GlTextures.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Object.h"

namespace eng {
class World;
class Camera;
class MeshRenderer;
class Material;
class Mesh;
class Texture;
}  // namespace eng

namespace eng::sdl {

struct WorldVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

class GlSceneRenderer {
public:
    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    bool init(bool gles, GlTextures& textures);
    // Once per frame, before the cameras: finds the renderers and brings the batches up to date.
    void prepare(World& world);
    // Draws what `camera` sees into the bound framebuffer (viewport and clear already done).
    void draw(World& world, Camera& camera, int screenWidth, int screenHeight);
    // The sky gradient, tinted by the world's sky tint, wherever nothing was drawn yet.
    void drawSky(World& world);

    int drawCalls() const { return drawCalls_; }
    void resetCounters() { drawCalls_ = 0; }
    std::size_t groupCount() const { return groups_.size(); }

private:
    struct Signature {
        std::uint64_t transform = 0;
        const void* mesh = nullptr;
        const void* material = nullptr;
        Color color;
        const void* texture = nullptr;
        Vec2 offset{0, 0}, scale{1, 1};
        bool operator==(const Signature&) const = default;
    };
    struct GroupKey {
        std::string shader;
        const void* texture = nullptr;
        int layer = 0;
        bool dynamic = false;
        int cell = 0;
        bool operator<(const GroupKey& o) const;
    };
    struct Group {
        GroupKey key;
        std::shared_ptr<const Texture> texture;
        std::vector<std::uint64_t> members;  // item ids
        bool dirty = true;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        Bounds bounds;
        bool hasBounds = false;
    };
    struct Item {
        Ref<MeshRenderer> renderer;
        Signature signature;
        std::int64_t lastChange = 0;
        std::int64_t lastSeen = 0;
        GroupKey key;
        bool grouped = false;
        bool individual = false;  // transparent or banded: drawn on its own
        bool hasBehaviours = false;
        Bounds bounds;
    };

    void appendVertices(const MeshRenderer& renderer, std::vector<WorldVertex>& vertices,
                        std::vector<std::uint32_t>& indices) const;
    void rebuild(Group& group);
    void removeFromGroup(std::uint64_t id, Item& item);
    void addToGroup(std::uint64_t id, Item& item, const std::shared_ptr<const Texture>& texture);
    void setLighting(World& world, GlProgram& program, const Vec3& eye);
    void drawIndividual(World& world, Item& item, const Mat4& viewProjection, const Vec3& eye);
    void drawParticles(World& world, Camera& camera, const Mat4& viewProjection);
    GlProgram& programFor(const std::string& shader);
    void streamDraw(const std::vector<WorldVertex>& vertices, const std::vector<std::uint32_t>& indices);

    GlTextures* textures_ = nullptr;
    GlProgram lit_, unlit_, bands_, sky_;
    GLuint skyVao_ = 0;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    std::shared_ptr<Texture> particleTexture_;
    std::unordered_map<std::uint64_t, Item> items_;
    std::map<GroupKey, Group> groups_;
    std::int64_t frame_ = 0;
    int drawCalls_ = 0;
    std::vector<WorldVertex> scratchVertices_;
    std::vector<std::uint32_t> scratchIndices_;
};

}  // namespace eng::sdl

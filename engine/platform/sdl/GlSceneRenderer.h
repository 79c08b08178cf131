#pragma once
// Draws the 3D content of a world for one camera at a time: mesh renderers merged into a
// few large batches, the sky, transparent meshes back to front, and particles as
// camera-facing quads.
//
// Batching: renderers are grouped by what a draw call needs to share (shader, texture,
// layer, opaque or not). What stands still is grouped by the course cell it stands in (8
// units of z), so a group is rebuilt only when one of its members changes; a renderer counts
// as standing still from the frame it appears in. One that moves, or whose material changes,
// joins the per-frame group until it has kept still for 30 frames. Vertices are transformed
// to world space on the CPU when a group is rebuilt, so a group is one draw.
//
// Cells are drawn only when the camera's view volume holds them, and are built the first
// time a camera needs them. Beyond kLodDistance[0] a cell is drawn from lighter copies of its
// large meshes, and lighter still at each further distance: from the second on, small pieces
// are first merged on a grid as coarse as the part's size on screen allows (see
// MeshSimplify.h); then edges are collapsed while no surface moves more than half a pixel
// (see MeshDecimate.h). Moving parts choose their level each by its own distance. Geometry that changes every frame (the per-frame
// group, transparent meshes, particles) goes through a GlStreamBuffer, so GPU memory stays
// flat.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/platform/sdl/GlProgram.h"
#include "engine/platform/sdl/GlStreamBuffer.h"
#include "engine/platform/sdl/GlTextures.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshDecimate.h"
#include "engine/scene/Object.h"

namespace eng {
class World;
class Behaviour;
class Camera;
class MeshRenderer;
class Material;
class Mesh;
class ParticleEffect;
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
    // A static cell whose nearest point is farther than these from the camera, or a moving
    // part that far, is drawn in lower detail (levels 1 to 4).
    static constexpr float kLodDistance[4] = {15.f, 30.f, 60.f, 100.f};
    static constexpr int kLevels = 5;
    // Meshes with at least this many vertices get a lower-detail copy.
    static constexpr std::size_t kLodMinVertices = 64;
    // and with at least this many a flat-shaded copy with shared corners.
    static constexpr std::size_t kFlatMinVertices = 12;

    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    bool init(bool gles, GlTextures& textures);
    // Draws with each program in each blend state a course frame uses, where no pixel can
    // show; textured builds with `repeating` (bilinear, sides powers of two, as the course's
    // textures are) and with `striped` (a repeating texture of stripes, as the floor's is).
    // See GlRenderer::warmUp.
    void warmUp(const std::shared_ptr<const Texture>& repeating, const std::shared_ptr<const Texture>& striped);
    // Once per frame, before the cameras: brings the batches up to date with the renderers
    // and collects the lights, the particle effects and the layers anything is drawn on.
    void prepare(World& world);
    // Draws what `camera` sees into the bound framebuffer (viewport and clear already done).
    // `unseen`: an opaque image will cover all of it. The pass still calls the objects'
    // render hooks and readies their meshes, but it draws, and counts, only when it brought
    // new meshes to the GPU: then the driver makes its shaders ready for them while nobody is
    // looking, not in the first frame the player sees.
    void draw(World& world, Camera& camera, int screenWidth, int screenHeight, bool unseen = false);
    // The sky gradient, tinted by the world's sky tint, wherever nothing was drawn yet.
    void drawSky(World& world);
    // After the last camera: the end of this frame's streamed geometry.
    void finishFrame();
    // Whether `camera` would draw anything (its layers hold renderers or particles).
    bool drawsAnything(const Camera& camera) const;

    int drawCalls() const { return counts_.draws; }
    // Vertices sent to the GPU in draws since the last reset.
    std::size_t verticesDrawn() const { return counts_.vertices; }
    // Of them, those streamed this frame (moving, transparent, particles).
    std::size_t verticesStreamed() const { return counts_.streamed; }
    // Triangles sent to the GPU in draws since the last reset.
    std::size_t trianglesDrawn() const { return counts_.triangles; }
    void resetCounters() { counts_ = {}; }
    std::size_t groupCount() const { return groups_.size(); }
    // Bytes held by the streamed-geometry buffers.
    std::size_t streamBytes() const { return stream_.capacityBytes(); }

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
    // One uploaded vertex and index buffer pair.
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::size_t vertexCount = 0;
        bool dirty = true;
        bool provisional = false;  // built from a lower-detail copy still to be thinned
    };
    struct Group {
        GroupKey key;
        std::shared_ptr<const Texture> texture;
        std::vector<std::uint64_t> members;  // item ids
        std::vector<std::uint64_t> hooked;   // of them, those whose objects hear onWillRender
        GpuMesh levels[kLevels];             // static groups: full detail, then lower
        bool hasLowDetail = false;           // some member has a lower-detail mesh
        Bounds lowDetailBounds;              // around those members
        // The per-frame group: its vertices on the CPU, streamed for every draw, and the level
        // each member was drawn at (they are built again when a member changes or a level does).
        std::vector<WorldVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<std::int8_t> memberLevels;
        bool stale = true;
        bool dirty = true;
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
        bool transparent = false;
        std::vector<Ref<Behaviour>> hooks;  // behaviours on its object (they hear onWillRender)
        std::size_t componentCount = 0;     // of its object, when the hooks were looked up
        Bounds bounds;
    };
    // What every draw of the frame shares: lights, ambient, fog.
    struct FrameLighting {
        Color ambient;
        Vec3 direction{0, -1, 0};
        Color directional{0, 0, 0, 0};
        int spots = 0;
        Vec4 spotPosRange[4], spotDirCos[4], spotColor[4];
        Vec4 fog{0, 0, 0, 0};
        Color fogColor;
    };

    void appendVertices(const MeshRenderer& renderer, int level, std::vector<WorldVertex>& vertices,
                        std::vector<std::uint32_t>& indices);
    // What `renderer` draws at `level`: its mesh, or a lighter copy of it.
    const std::shared_ptr<const Mesh>& meshFor(const MeshRenderer& renderer, int level);
    // The flat-shaded copy of `mesh` with shared corners (see FlatMesh.h), or null; without
    // uvs for a material that samples no texture.
    const Mesh* flatFor(const std::shared_ptr<const Mesh>& mesh, bool textured);
    // Grid cells per axis for a part `size` units across drawn at lower level `level`.
    static int lowDetailCells(float size, int level);
    void collectMembers(Group& group, int level);
    // The level a part (or a cell) whose nearest point is `distance` away is drawn at.
    static int levelAt(float distance);
    // Brings the per-frame group up to date for a camera at `eye`.
    void buildMoving(Group& group, const Vec3& eye);
    void upload(GpuMesh& gpu);
    void releaseGroup(Group& group);
    void removeFromGroup(std::uint64_t id, Item& item);
    void addToGroup(std::uint64_t id, Item& item, const std::shared_ptr<const Texture>& texture);
    // What one draw of an individually drawn renderer binds.
    struct DrawState {
        GlProgram* program = nullptr;
        std::shared_ptr<const Texture> texture;
        std::uint32_t spots = 0;  // the frame's spot lights that reach it (bits)
        bool banded = false;      // its band uniforms are its own
        bool operator==(const DrawState&) const = default;
    };
    void drawSky(const Color& tint);
    void collectLighting(World& world);
    void setLighting(GlProgram& program, const Vec3& eye);
    void setSpots(GlProgram& program, std::uint32_t mask);
    // The frame's spot and point lights whose range reaches into `bounds` (bits).
    std::uint32_t spotsReaching(const Bounds& bounds) const;
    // Makes `program` current with this camera's matrix and light, and the spot lights `spots`.
    void useProgram(GlProgram& program, std::uint32_t spots);
    bool isLit(const GlProgram& program) const;
    DrawState stateOf(const Item& item);
    void callHooks(Item& item, Camera& camera);
    void drawIndividual(Item& item);
    void drawTransparent(const std::vector<Item*>& farToNear);
    void drawParticles(Camera& camera, const Mat4& viewProjection);
    // The build of `shader` for a draw with or without a texture and spot lights.
    GlProgram& programFor(const std::string& shader, bool textured, bool spots);
    // The lit build for this frame's fog.
    GlProgram& litProgram(bool textured, bool spots);
    bool buildLit(bool fog, bool textured, bool spots);
    static std::string worldVertexSource(bool lit, bool perFragment, bool fog);
    bool hasSpotLoop(const GlProgram& program) const;
    bool gles_ = false;
    bool foggedTried_[2][2] = {};  // [textured][spots]
    void streamDraw(const std::vector<WorldVertex>& vertices, const std::vector<std::uint32_t>& indices);

    GlTextures* textures_ = nullptr;
    // Lit and unlit come in builds without texture sampling (most of the course has no
    // texture), and lit in builds without the spot light loop (most draws are out of reach).
    GlProgram lit_[2][2][2];  // [fog][textured][spots]; those with fog made when first used
    GlProgram unlit_[2];   // [textured]
    GlProgram bands_, sky_;
    // The program of the camera being drawn, and what it was given.
    struct Current {
        GlProgram* program = nullptr;
        std::uint32_t spots = 0;
        Mat4 viewProjection{1.f};
        Vec3 eye{0, 0, 0};
    };
    Current current_;
    GLuint skyVao_ = 0;
    GLuint streamVao_ = 0;
    GlStreamBuffer stream_;
    std::shared_ptr<Texture> particleTexture_;
    std::unordered_map<std::uint64_t, Item> items_;  // by renderer id; an item stays put in memory
    std::vector<Item*> individuals_;                  // of them, those drawn on their own, this frame
    std::size_t seenLastFrame_ = 0;                   // items after the last prepare
    std::map<GroupKey, Group> groups_;
    struct LowDetail {
        std::weak_ptr<const Mesh> source;
        std::shared_ptr<const Mesh> mesh;  // null: no lower-detail copy is worth it
        bool pending = false;              // still to be thinned (see pendingThinning_)
    };
    // By mesh, level, grid cells per axis and scale step.
    using LowDetailKey = std::tuple<const Mesh*, int, int, int>;
    std::map<LowDetailKey, LowDetail> lowDetail_;
    // A new lower-detail copy is drawn merged on its grid in the frame it is first needed and
    // thinned at the start of the next: the frame a whole course first comes into view does
    // not also pay for every copy's edge collapses.
    struct PendingThinning {
        LowDetailKey key;
        DecimateLimits limits;
    };
    std::vector<PendingThinning> pendingThinning_;
    bool provisionalUsed_ = false;  // since it was last cleared, a copy still to be thinned was drawn
    void thinPendingCopies();
    std::map<std::pair<const Mesh*, bool>, LowDetail> flat_;  // by mesh and textured
    std::vector<ParticleEffect*> particles_;  // with live particles, this frame
    std::uint32_t contentLayers_ = 0;         // layers anything is drawn on this frame
    FrameLighting lighting_;
    std::int64_t frame_ = 0;
    // What was drawn since the last reset.
    struct Counts {
        int draws = 0;
        std::size_t vertices = 0, streamed = 0, triangles = 0;
    };
    Counts counts_;
    // Software rasterisers only: the static vertices after which the frame so far is flushed
    // to the rasteriser threads (0: never).
    static constexpr std::size_t kSoftwareFlushVertices = 16000;
    std::size_t flushVertices_ = 0;
    std::size_t sinceFlush_ = 0;
    std::vector<Item*> movingItems_;  // the per-frame group's members while it is built
    std::vector<WorldVertex> scratchVertices_;
    std::vector<std::uint32_t> scratchIndices_;
};

}  // namespace eng::sdl

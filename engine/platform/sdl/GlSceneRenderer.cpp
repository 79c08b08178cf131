#include "engine/platform/sdl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/platform/sdl/GlDriver.h"
#include "engine/platform/sdl/GlShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatMesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/MeshSimplify.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace eng::sdl {

namespace {
const std::string kDefaultShader = "Lit";
constexpr std::int64_t kStillFrames = 30;  // frames without movement before an object counts as static
constexpr float kCellDepth = 8.f;
// Grid cells per axis of the lower levels, at most (0: pieces are not merged on a grid).
constexpr int kLowDetailCells[4] = {0, 6, 4, 4};
constexpr int kMinLowDetailCells = 2;        // and at least: one cell would swallow the part
// Pixels per world unit at one unit away on the screen the pictures are judged at (960 pixels
// high, 60 degrees of view), and the size on it of a lower level's grid cell.
constexpr float kReferencePixelsPerUnit = 831.f;
constexpr float kPixelsPerCell = 2.f;
constexpr float kLargePart = 0.5f;  // units across
// How far a lower level's surface may move, in pixels on that screen, and how long its edges
// may grow (light and fog are worked out per vertex), in units.
constexpr float kPixelTolerance[4] = {0.5f, 0.5f, 0.5f, 0.5f};
constexpr float kMaxEdge = 2.f;
// How closely a lower level's faces keep to their corners' normals (see DecimateLimits): near
// parts are lit as they were; far ones are a few pixels, where shading hardly tells.
constexpr float kMinShadingFit[4] = {0.866f, 0.5f, -1.f, -1.f};

// Distance from `p` to the nearest point of `b` (0 inside).
float distanceTo(const Bounds& b, const Vec3& p) {
    // Per axis, how far the point lies outside the box, with 0 when it is within that axis. For a
    // box at the origin with extents 1 and p = (4, 5, 0) this gives (3, 4, 0), so the distance is
    // 5.
    Vec3 d = glm::max(glm::abs(p - b.center) - b.extents, Vec3(0));
    return glm::length(d);
}

Bounds merged(const Bounds& a, const Bounds& b) {
    return Bounds::fromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

// Records into the bound vertex array and takes the bound GL_ARRAY_BUFFER as the source, so both
// must be bound before the call. The world shaders have to use the same locations 0 to 3.
void setupWorldVertexLayout() {
    const GLsizei stride = sizeof(WorldVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, color)));
}

// Makes a white square whose alpha fades from the centre, for particles whose material brings no
// texture. The colour stays white up to the rim, so filtering cannot darken the edge.
std::shared_ptr<Texture> makeSoftDot() {
    const int n = 32;
    std::vector<std::uint8_t> px(std::size_t(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1: column 0 becomes -0.96875 and column 31 becomes
            // 0.96875, so the dot is symmetric.
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            // The corners lie farther than 1 from the centre; without the clamp their negative
            // value would turn positive again when squared below.
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            std::uint8_t* p = &px[std::size_t((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the rim: halfway out a is 0.5, which is stored as 63 and not 127.
            p[3] = std::uint8_t(a * a * 255.f);
        }
    auto t = std::make_shared<Texture>(n, n, std::move(px), "ParticleDot");
    t->wrapMode = WrapMode::Clamp;
    return t;
}
}  // namespace

// Lexicographic order over all the fields that split groups; the texture counts by address.
// prepare also derives equality from it, so a new key field has to be added to both lists, or
// renderers that differ in it would share one draw.
bool GlSceneRenderer::GroupKey::operator<(const GroupKey& o) const {
    return std::tie(shader, texture, layer, dynamic, cell) < std::tie(o.shader, o.texture, o.layer, o.dynamic, o.cell);
}

GlSceneRenderer::GlSceneRenderer() = default;

// Deletes GL objects, so the context they were made in must still be current here.
GlSceneRenderer::~GlSceneRenderer() {
    for (auto& [k, g] : groups_) releaseGroup(g);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
}

bool GlSceneRenderer::init(bool gles, GlTextures& textures) {
    textures_ = &textures;
    bool ok = true;
    gles_ = gles;
    // The builds with fog are made when a world first has fog (see litProgram).
    for (int textured = 0; textured < 2; ++textured) {
        for (int spots = 0; spots < 2; ++spots) ok = buildLit(false, textured, spots) && ok;
        ok = unlit_[textured].build("Unlit", worldVertexSource(false, false, false),
                                    std::string("#define TEXTURED ") + (textured ? "1\n" : "0\n") + shaders::kUnlitFragment,
                                    gles) && ok;
    }
    ok = bands_.build("BouquetWrap", worldVertexSource(true, true, false), shaders::kBandsFragment, gles) && ok;
    ok = sky_.build("Sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) && ok;
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &streamVao_);
    glBindVertexArray(streamVao_);
    stream_.init(GLsizei(sizeof(WorldVertex)));
    glBindBuffer(GL_ARRAY_BUFFER, stream_.vbo());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_.ibo());
    setupWorldVertexLayout();
    glBindVertexArray(0);
    particleTexture_ = makeSoftDot();
    // A software rasteriser bins what it is given and rasterises only when flushed, so
    // handing it the frame in slices lets its threads fill pixels while the rest is still
    // being sent. A tiling GPU would end its render pass at every flush: there, never.
    if (isSoftwareRasteriser()) flushVertices_ = kSoftwareFlushVertices;
    return ok;
}

void GlSceneRenderer::warmUp(const std::shared_ptr<const Texture>& repeating, const std::shared_ptr<const Texture>& striped) {
    // One triangle beyond the view volume: the vertex shader runs, the clipper drops it.
    const std::vector<WorldVertex> outside(3, WorldVertex{{2, 2, 2}, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}});
    const std::vector<std::uint32_t> triangle = {0, 1, 2};
    stream_.beginFrame();
    current_ = Current{};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    auto drawWith = [&](GlProgram& program, const std::shared_ptr<const Texture>& texture) {
        useProgram(program, 0);
        textures_->bind(texture);
        streamDraw(outside, triangle);
    };
    // What every course frame draws: opaque batches with and without a texture (the floor),
    // unlit ones (lamps) and banded wrappings; untextured transparent meshes and the blob
    // shadows. A cold shader cache compiles each for tens of milliseconds, so the rarer
    // states (spot lights in reach, particles) are left to their first use.
    glDepthMask(GL_TRUE);
    drawWith(lit_[0][0][0], nullptr);
    drawWith(lit_[0][1][0], repeating);
    drawWith(lit_[0][1][0], striped);
    drawWith(unlit_[0], nullptr);
    drawWith(bands_, nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawWith(lit_[0][0][0], nullptr);
    drawWith(unlit_[1], repeating);
    glDisable(GL_BLEND);
    // The sky covers the screen wherever it is drawn: an empty scissor box holds it back.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    drawSky(Color::white());
    glDisable(GL_SCISSOR_TEST);
    stream_.endFrame();
    current_ = Current{};
    resetCounters();
}

std::string GlSceneRenderer::worldVertexSource(bool lit, bool perFragment, bool fog) {
    auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    return flag("LIT", lit) + flag("PER_FRAGMENT", perFragment) + flag("FOG", fog) + shaders::kWorldVertex;
}

bool GlSceneRenderer::buildLit(bool fog, bool textured, bool spots) {
    const std::string flags = std::string("#define TEXTURED ") + (textured ? "1\n" : "0\n") + "#define SPOTS " +
                              (spots ? "1\n" : "0\n") + "#define FOG " + (fog ? "1\n" : "0\n");
    return lit_[fog][textured][spots].build("Lit", worldVertexSource(true, spots, fog), flags + shaders::kLitFragment, gles_);
}

GlProgram& GlSceneRenderer::litProgram(bool textured, bool spots) {
    if (lighting_.fog.z <= 0.5f) return lit_[0][textured][spots];
    GlProgram& fogged = lit_[1][textured][spots];
    if (!foggedTried_[textured][spots]) {
        foggedTried_[textured][spots] = true;  // one try: a build that fails logs once
        buildLit(true, textured, spots);
    }
    return fogged.valid() ? fogged : lit_[0][textured][spots];  // without fog rather than not at all
}

GlProgram& GlSceneRenderer::programFor(const std::string& shader, bool textured, bool spots) {
    if (shader == "BouquetWrap") return bands_;
    if (shader == "Unlit" || shader == "UnlitTransparent" || shader == "Particle" || shader == "UI") return unlit_[textured];
    return litProgram(textured, spots);
}

bool GlSceneRenderer::isLit(const GlProgram& program) const {
    for (const auto& byFog : lit_)
        for (const auto& byTexture : byFog)
            for (const GlProgram& lit : byTexture)
                if (&program == &lit) return true;
    return false;
}

bool GlSceneRenderer::hasSpotLoop(const GlProgram& program) const {
    for (const auto& byFog : lit_)
        for (const auto& byTexture : byFog)
            if (&program == &byTexture[1]) return true;
    return false;
}

// Returns one bit per collected spot, bit i for slot i. Only the range counts, not the direction
// of the cone, so the mask may name a light that misses the box but leaves out none that is close
// enough. Spots 0 and 2 in reach give binary 101, which is 5.
std::uint32_t GlSceneRenderer::spotsReaching(const Bounds& bounds) const {
    std::uint32_t mask = 0;
    for (int i = 0; i < lighting_.spots; ++i) {
        const Vec4& p = lighting_.spotPosRange[i];
        if (distanceTo(bounds, Vec3(p)) <= p.w) mask |= 1u << i;
    }
    return mask;
}

void GlSceneRenderer::useProgram(GlProgram& program, std::uint32_t spots) {
    if (&program == current_.program && spots == current_.spots) return;
    if (&program != current_.program) {
        program.use();
        program.set("uViewProjection", current_.viewProjection);
        setLighting(program, current_.eye);
    }
    if (hasSpotLoop(program)) setSpots(program, spots);
    current_.program = &program;
    current_.spots = spots;
}

const Mesh* GlSceneRenderer::flatFor(const std::shared_ptr<const Mesh>& mesh, bool textured) {
    if (mesh->vertexCount() < kFlatMinVertices) return nullptr;
    LowDetail& entry = flat_[{mesh.get(), textured}];
    if (entry.source.expired() || entry.source.lock() != mesh) {
        entry.source = mesh;
        entry.mesh = flatIndexedMesh(*mesh, textured);
    }
    return entry.mesh.get();
}

int GlSceneRenderer::lowDetailCells(float size, int level) {
    // Cells of about kPixelsPerCell on the reference screen where the level starts: a part
    // smaller on screen needs fewer of them to keep its outline.
    if (kLowDetailCells[level - 1] == 0) return 0;
    const float pixels = size * kReferencePixelsPerUnit / kLodDistance[level - 1];
    const int cells = int(std::ceil(pixels / kPixelsPerCell));
    return std::clamp(cells, kMinLowDetailCells, kLowDetailCells[level - 1]);
}

const std::shared_ptr<const Mesh>& GlSceneRenderer::meshFor(const MeshRenderer& renderer, int level) {
    const std::shared_ptr<const Mesh>& mesh = renderer.mesh();
    if (level == 0 || mesh->vertexCount() < kLodMinVertices) return mesh;
    const Vec3 size = renderer.worldBounds().size();
    const float extent = std::max({size.x, size.y, size.z});
    // The farthest level thins out only small round parts (flower centres, pots); larger
    // or flat ones (windows, hearts, banners) keep the level before it, as a coarser grid
    // would fold their shapes away.
    const bool round = std::min({size.x, size.y, size.z}) * 2.f >= extent;
    const bool thinned = level < kLevels - 1 || (extent < kLargePart && round);
    const int finest = lowDetailCells(extent, thinned ? level : level - 1);
    // The part's largest scale, rounded up to a quarter octave so that parts of about one
    // size share a copy: the surface may move kPixelTolerance on the reference screen.
    const Mat4& m = renderer.object().localToWorld();
    const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])), 1e-6f});
    const int scaleStep = int(std::ceil(std::log2(scale) * 4.f));
    const LowDetailKey key{mesh.get(), level, finest, scaleStep};
    LowDetail& entry = lowDetail_[key];
    if (entry.source.expired() || entry.source.lock() != mesh) {
        entry.source = mesh;
        // The finest grid that at least halves the vertices merges the small pieces (petals);
        // none if even the coarsest does not. Then edges go as long as nobody could see it.
        std::shared_ptr<const Mesh> merged;
        for (int cells = finest; finest > 0 && cells >= std::max(finest - 2, kMinLowDetailCells) && !merged; --cells) {
            std::shared_ptr<const Mesh> low = simplifiedMesh(*mesh, cells);
            if (low->vertexCount() * 2 <= mesh->vertexCount() && !low->indices.empty()) merged = low;
        }
        const float partScale = std::exp2(float(scaleStep) / 4.f);
        DecimateLimits limits;
        limits.tolerance = kPixelTolerance[level - 1] * kLodDistance[level - 1] / kReferencePixelsPerUnit / partScale;
        limits.maxEdge = kMaxEdge / partScale;
        limits.minShadingFit = kMinShadingFit[level - 1];
        entry.mesh = merged;
        entry.pending = true;
        pendingThinning_.push_back({key, limits});
    }
    if (entry.pending) provisionalUsed_ = true;
    return entry.mesh ? entry.mesh : mesh;
}

void GlSceneRenderer::thinPendingCopies() {
    for (const PendingThinning& pending : pendingThinning_) {
        LowDetail& entry = lowDetail_[pending.key];
        entry.pending = false;
        const std::shared_ptr<const Mesh> source = entry.source.lock();
        if (!source) continue;
        std::shared_ptr<const Mesh> thinned = decimatedMesh(entry.mesh ? *entry.mesh : *source, pending.limits);
        if (!thinned->indices.empty()) entry.mesh = thinned;
    }
    pendingThinning_.clear();
    for (auto& [key, g] : groups_) {
        for (GpuMesh& gpu : g.levels)
            if (gpu.provisional) gpu.dirty = true;
        if (key.dynamic) g.stale = true;
    }
}

void GlSceneRenderer::appendVertices(const MeshRenderer& renderer, int level, std::vector<WorldVertex>& vertices,
                                     std::vector<std::uint32_t>& indices) {
    const auto& materials = renderer.drawnMaterials();
    const Material* material = materials.empty() ? nullptr : materials[0].get();
    const std::shared_ptr<const Mesh>& chosen = meshFor(renderer, level);
    const Mesh* flat = flatFor(chosen, material && material->mainTexture);
    const Mesh& mesh = flat ? *flat : *chosen;
    // The shaders take a flat copy's colour from each triangle's last corner, told by a
    // normal twice as long (they normalise it before use).
    const float normalLength = flat ? 2.f : 1.f;
    const Mat4& m = renderer.object().localToWorld();
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    Color tint = material ? material->color() : Color::white();
    const auto base = std::uint32_t(vertices.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        WorldVertex v;
        v.position = Vec3(m * Vec4(mesh.positions[i], 1.f));
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        n = normalMatrix * n;
        float len = glm::length(n);
        v.normal = (len > 1e-8f ? n / len : Vec3(0, 1, 0)) * normalLength;
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0, 0);
        v.uv = material ? material->transformUv(uv) : uv;
        Color c = i < mesh.colors.size() ? mesh.colors[i] * tint : tint;
        v.color = c.vec();
        vertices.push_back(v);
    }
    for (std::uint32_t index : mesh.indices) indices.push_back(base + index);
}

// Resetting each level leaves zero handles and default flags, so a second call deletes nothing
// twice.
void GlSceneRenderer::releaseGroup(Group& g) {
    for (GpuMesh& gpu : g.levels) {
        if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
        if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
        if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
        gpu = GpuMesh{};
    }
}

// Looks the group up by item.key, so it has to run before the key is overwritten. A group left
// empty stays in the map until the sweep in prepare, which also frees its buffers.
void GlSceneRenderer::removeFromGroup(std::uint64_t id, Item& item) {
    if (!item.grouped) return;
    auto it = groups_.find(item.key);
    if (it != groups_.end()) {
        auto& members = it->second.members;
        members.erase(std::remove(members.begin(), members.end(), id), members.end());
        it->second.dirty = true;
    }
    item.grouped = false;
}

void GlSceneRenderer::addToGroup(std::uint64_t id, Item& item, const std::shared_ptr<const Texture>& texture) {
    Group& g = groups_[item.key];
    // An empty group takes key and texture from its first member; later members have an equal key
    // and so the same texture address.
    if (g.members.empty()) {
        g.key = item.key;
        g.texture = texture;
    }
    g.members.push_back(id);
    g.dirty = true;
    item.grouped = true;
}

// Rebuilds the frame's lighting from scratch, so a light switched off simply no longer appears.
// Spots and other non-directional lights share the four slots; further ones are ignored.
void GlSceneRenderer::collectLighting(World& world) {
    RenderSettings& settings = RenderSettings::of(world);
    FrameLighting& l = lighting_;
    l = FrameLighting{};
    l.ambient = settings.ambientLight;
    // The third component is the fog switch, 1 or 0, so the shader needs no separate uniform for
    // it.
    l.fog = Vec4(settings.fogStart, settings.fogEnd, settings.fog ? 1.f : 0.f, 0);
    l.fogColor = settings.fogColor;
    std::vector<Light*> lights;
    for (Light* light : world.listed<Light>())
        if (light->isActiveAndEnabled()) lights.push_back(light);
    // The first directional light and the first four others, in scene order.
    if (lights.size() > 1)
        std::stable_sort(lights.begin(), lights.end(),
                         [&](Light* a, Light* b) { return world.comesBefore(a->object(), b->object()); });
    for (Light* light : lights) {
        if (light->type() == LightType::Directional) {
            if (l.directional.a == 0 && l.directional.r == 0 && l.directional.g == 0 && l.directional.b == 0) {
                l.direction = light->direction();
                l.directional = light->radiance();
                // Marks the slot as taken. Without it a black directional light would leave all
                // four components at 0 and the next one would replace it.
                l.directional.a = 1;
            }
        } else if (l.spots < 4) {
            l.spotPosRange[l.spots] = Vec4(light->object().position(), light->range());
            // A 60 degree spot stores cos 30, about 0.866. Lights without a cone store -2, which
            // is below any cosine, so no direction can fall under it.
            float cosHalf = light->type() == LightType::Spot ? std::cos(light->spotAngle() * 0.5f * kPi / 180.f) : -2.f;
            l.spotDirCos[l.spots] = Vec4(light->direction(), cosHalf);
            l.spotColor[l.spots] = light->radiance().vec();
            ++l.spots;
        }
    }
}

// Writes to the program in use, so useProgram activates the program first. The texture sampler is
// fixed to unit 0.
void GlSceneRenderer::setLighting(GlProgram& program, const Vec3& eye) {
    const FrameLighting& l = lighting_;
    program.set("uAmbient", l.ambient);
    program.set("uLightDir", l.direction);
    program.set("uLightColor", l.directional);
    program.set("uFog", l.fog);
    program.set("uFogColor", l.fogColor);
    program.set("uEye", eye);
    program.set("uTexture", 0);
}

// Packs the chosen spots to the front, because the shader gets a count and not a mask. With three
// spots and mask 101, slots 0 and 2 become entries 0 and 1 and the count is 2.
void GlSceneRenderer::setSpots(GlProgram& program, std::uint32_t mask) {
    const FrameLighting& l = lighting_;
    Vec4 posRange[4], dirCos[4], color[4];
    int count = 0;
    for (int i = 0; i < l.spots; ++i) {
        if (!(mask & (1u << i))) continue;
        posRange[count] = l.spotPosRange[i];
        dirCos[count] = l.spotDirCos[i];
        color[count] = l.spotColor[i];
        ++count;
    }
    program.set("uSpotCount", count);
    if (count > 0) {
        glUniform4fv(program.uniform("uSpotPosRange"), count, &posRange[0].x);
        glUniform4fv(program.uniform("uSpotDirCos"), count, &dirCos[0].x);
        glUniform4fv(program.uniform("uSpotColor"), count, &color[0].x);
    }
}

void GlSceneRenderer::prepare(World& world) {
    ++frame_;
    if (!pendingThinning_.empty()) thinPendingCopies();
    stream_.beginFrame();
    collectLighting(world);
    contentLayers_ = 0;
    individuals_.clear();
    bool hooksChanged = false;
    std::size_t seenBefore = 0;  // items seen this frame that were there the frame before
    // Thousands of renderers and their objects lie scattered over the heap, and each is read
    // only briefly here: fetching a few ahead takes a tenth off this pass on a stage-30 course.
    const std::vector<MeshRenderer*> renderers = world.listed<MeshRenderer>();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        if (i + 8 < renderers.size()) __builtin_prefetch(renderers[i + 8]);
        if (i + 4 < renderers.size()) __builtin_prefetch(&renderers[i + 4]->object());
        if (!r->isActiveAndEnabled() || !r->mesh() || r->mesh()->indices.empty()) continue;
        std::uint64_t id = r->instanceId();
        auto [pos, inserted] = items_.try_emplace(id);
        Item& item = pos->second;
        if (inserted) {
            item.renderer = r;
            item.lastChange = frame_ - kStillFrames;  // placed things stand still until they move
        } else if (item.lastSeen != frame_) {
            ++seenBefore;
        }
        const auto& components = r->object().components();
        if (inserted || item.componentCount != components.size()) {
            item.hooks.clear();
            for (const auto& c : components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) item.hooks.emplace_back(b);
            item.componentCount = components.size();
            hooksChanged = true;
        }
        const auto& materials = r->drawnMaterials();
        const Material* material = materials.empty() ? nullptr : materials[0].get();
        Signature s;
        s.transform = r->object().transformVersion();
        s.mesh = r->mesh().get();
        s.material = material;
        if (material) {
            s.color = material->color();
            s.texture = material->mainTexture.get();
            s.offset = material->mainTextureOffset;
            s.scale = material->mainTextureScale;
        }
        bool changed = !(s == item.signature);
        if (changed && !inserted) item.lastChange = frame_;
        item.signature = s;
        item.lastSeen = frame_;
        if (changed) item.bounds = r->worldBounds();
        const int layer = r->layer();
        if (layer >= 0 && layer < 32) contentLayers_ |= 1u << layer;

        item.transparent = material && material->isTransparent();
        item.individual = material && (item.transparent || material->shader() == "BouquetWrap");
        if (item.individual) {
            removeFromGroup(id, item);
            individuals_.push_back(&item);
            continue;
        }
        // Most renderers keep their group from frame to frame: the texture and the cell only
        // change with the signature.
        const bool dynamic = frame_ - item.lastChange < kStillFrames;
        const std::string& shader = material ? material->shader() : kDefaultShader;
        if (item.grouped && !changed && item.key.layer == layer && item.key.dynamic == dynamic && item.key.shader == shader)
            continue;
        GroupKey key;
        key.shader = shader;
        key.texture = s.texture;
        key.layer = layer;
        key.dynamic = dynamic;
        key.cell = key.dynamic ? 0 : int(std::floor(item.bounds.center.z / kCellDepth));
        bool sameKey = item.grouped && !(key < item.key) && !(item.key < key);
        if (!sameKey) {
            removeFromGroup(id, item);
            item.key = key;
            addToGroup(id, item, material ? material->mainTexture : nullptr);
        } else if (changed) {
            groups_[key].dirty = true;
        }
    }
    // Renderers gone, disabled or hidden since the last frame (each was seen then, so the
    // map is walked only when fewer than that were seen now).
    const bool someGone = seenBefore < seenLastFrame_;
    for (auto it = items_.begin(); someGone && it != items_.end();) {
        if (it->second.lastSeen != frame_) {
            removeFromGroup(it->first, it->second);
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    seenLastFrame_ = items_.size();
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.members.empty()) {
            releaseGroup(g);
            it = groups_.erase(it);
            continue;
        }
        if (g.dirty || hooksChanged) {
            g.hooked.clear();
            for (std::uint64_t id : g.members)
                if (!items_[id].hooks.empty()) g.hooked.push_back(id);
        }
        if (g.dirty) {
            g.hasBounds = false;
            g.hasLowDetail = false;
            for (std::uint64_t id : g.members) {
                const Item& item = items_[id];
                g.bounds = g.hasBounds ? merged(g.bounds, item.bounds) : item.bounds;
                g.hasBounds = true;
                const MeshRenderer* r = item.renderer.get();
                if (r && r->mesh()->vertexCount() >= kLodMinVertices) {
                    g.lowDetailBounds = g.hasLowDetail ? merged(g.lowDetailBounds, item.bounds) : item.bounds;
                    g.hasLowDetail = true;
                }
            }
            for (GpuMesh& gpu : g.levels) gpu.dirty = true;
            g.stale = true;
            g.dirty = false;
        }
        ++it;
    }

    particles_.clear();
    for (ParticleEffect* effect : world.listed<ParticleEffect>()) {
        if (!effect->isActiveAndEnabled() || effect->particles().empty()) continue;
        particles_.push_back(effect);
        const int layer = effect->object().layer();
        if (layer >= 0 && layer < 32) contentLayers_ |= 1u << layer;
    }
    // Drawn in scene order, as blending wants it stable.
    if (particles_.size() > 1)
        std::stable_sort(particles_.begin(), particles_.end(), [&](ParticleEffect* a, ParticleEffect* b) {
            return world.comesBefore(a->object(), b->object());
        });
}

// Compares layers only, not the view volume: true means there may be something to draw, false that
// there is no mesh or particle for this camera. The answer belongs to the last prepare.
bool GlSceneRenderer::drawsAnything(const Camera& camera) const { return (camera.cullingMask() & contentLayers_) != 0; }

void GlSceneRenderer::finishFrame() { stream_.endFrame(); }

// Sends the scratch vectors to the GPU, so collectMembers has to fill them just before. Buffers
// are made on the first call and refilled later.
void GlSceneRenderer::upload(GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        setupWorldVertexLayout();
    } else {
        glBindVertexArray(gpu.vao);
        // The index buffer comes back with the vertex array, but the GL_ARRAY_BUFFER binding is
        // not part of it and has to be made again.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratchVertices_.size() * sizeof(WorldVertex)), scratchVertices_.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scratchIndices_.size() * sizeof(std::uint32_t)),
                 scratchIndices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(scratchIndices_.size());
    gpu.vertexCount = scratchVertices_.size();
    gpu.dirty = false;
}

// Overwrites the shared scratch vectors with the group's geometry. The level is asked for all
// members, and meshFor returns the full mesh for those that have no simpler one.
void GlSceneRenderer::collectMembers(Group& g, int level) {
    scratchVertices_.clear();
    scratchIndices_.clear();
    for (std::uint64_t id : g.members) {
        auto it = items_.find(id);
        if (it == items_.end()) continue;
        if (MeshRenderer* r = it->second.renderer.get()) appendVertices(*r, level, scratchVertices_, scratchIndices_);
    }
}

int GlSceneRenderer::levelAt(float distance) {
    int level = 0;
    while (level < kLevels - 1 && distance > kLodDistance[level]) ++level;
    return level;
}

void GlSceneRenderer::buildMoving(Group& g, const Vec3& eye) {
    bool same = !g.stale && g.memberLevels.size() == g.members.size();
    g.memberLevels.resize(g.members.size());
    movingItems_.clear();
    for (std::size_t i = 0; i < g.members.size(); ++i) {
        auto it = items_.find(g.members[i]);
        Item* item = it == items_.end() ? nullptr : &it->second;
        movingItems_.push_back(item);
        // A moving part shows its faces as it turns and flies (a ring spinning in its gate, the
        // start bouquet on its way up): it is drawn one level finer than a still one as far away.
        const int level = item ? std::max(levelAt(distanceTo(item->bounds, eye)) - 1, 0) : 0;
        same = same && g.memberLevels[i] == level;
        g.memberLevels[i] = std::int8_t(level);
    }
    if (same) return;
    g.vertices.clear();
    g.indices.clear();
    for (std::size_t i = 0; i < movingItems_.size(); ++i)
        if (const MeshRenderer* r = movingItems_[i] ? movingItems_[i]->renderer.get() : nullptr)
            appendVertices(*r, g.memberLevels[i], g.vertices, g.indices);
    g.stale = false;
}

void GlSceneRenderer::drawSky(World& world) { drawSky(RenderSettings::of(world).skyTint); }

void GlSceneRenderer::drawSky(const Color& tint) {
    sky_.use();
    sky_.set("uTint", tint);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    if (!drawCallsSkipped()) glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++counts_.draws;
    ++counts_.triangles;
}

void GlSceneRenderer::streamDraw(const std::vector<WorldVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (indices.empty()) return;
    glBindVertexArray(streamVao_);
    GlStreamBuffer::Range range = stream_.write(vertices.data(), vertices.size(), indices.data(), indices.size());
    if (!drawCallsSkipped()) glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, range.indexOffset);
    glBindVertexArray(0);
    ++counts_.draws;
    counts_.vertices += vertices.size();
    counts_.streamed += vertices.size();
    counts_.triangles += indices.size() / 3;
}

// The references are checked on each call, since a behaviour may be destroyed or disabled after
// prepare collected it.
void GlSceneRenderer::callHooks(Item& item, Camera& camera) {
    for (const Ref<Behaviour>& ref : item.hooks)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) b->onWillRender(camera);
}

// Works out what an item has to be drawn with, so that neighbours can be compared and merged. The
// renderer must still exist: both callers check that first.
GlSceneRenderer::DrawState GlSceneRenderer::stateOf(const Item& item) {
    const MeshRenderer* r = item.renderer.get();
    const auto& materials = r->drawnMaterials();
    const Material* material = materials.empty() ? nullptr : materials[0].get();
    DrawState state;
    state.texture = material ? material->mainTexture : nullptr;
    const std::uint32_t spots = spotsReaching(item.bounds);
    state.program = &programFor(material ? material->shader() : "Lit", state.texture != nullptr, spots != 0);
    // Lights are dropped for programs that ignore them; otherwise two unlit neighbours would be
    // split for differing in light reach alone.
    state.spots = isLit(*state.program) ? spots : 0;
    state.banded = material && material->shader() == "BouquetWrap";
    return state;
}

void GlSceneRenderer::drawIndividual(Item& item) {
    MeshRenderer* r = item.renderer.get();
    if (!r) return;
    const auto& materials = r->drawnMaterials();
    const Material* material = materials.empty() ? nullptr : materials[0].get();
    const DrawState state = stateOf(item);
    GlProgram& program = *state.program;
    useProgram(program, state.spots);
    // banded is set only when there is a material, so it can be read here without a null check.
    if (state.banded) {
        Vec4 colors[4];
        float limits[4];
        for (int i = 0; i < 4; ++i) {
            // The properties are numbered from 1, so slot 0 holds _AddColor1 and _NotColorPos1.
            std::string n = std::to_string(i + 1);
            colors[i] = material->getColor("_AddColor" + n).vec();
            limits[i] = material->hasProperty("_NotColorPos" + n) ? material->getFloat("_NotColorPos" + n) : -1e6f;
        }
        glUniform4fv(program.uniform("uBandColor"), 4, &colors[0].x);
        program.set("uBandLimit", Vec4(limits[0], limits[1], limits[2], limits[3]));
    }
    textures_->bind(state.texture);
    // Overwrites the scratch vectors, so geometry a caller is still gathering there must be drawn
    // first.
    scratchVertices_.clear();
    scratchIndices_.clear();
    appendVertices(*r, 0, scratchVertices_, scratchIndices_);
    streamDraw(scratchVertices_, scratchIndices_);
}

void GlSceneRenderer::drawTransparent(const std::vector<Item*>& farToNear) {
    // Neighbours in the far-to-near order that share a program, a texture and lights (the
    // blob shadows along the floor) go out as one draw: triangles are blended in the order
    // they come, so the picture is the same as drawing them one by one.
    scratchVertices_.clear();
    scratchIndices_.clear();
    DrawState pending;
    // Draws what has been gathered with the state it was gathered for, then empties the vectors
    // for the next run.
    auto flush = [&] {
        if (scratchIndices_.empty()) return;
        useProgram(*pending.program, pending.spots);
        textures_->bind(pending.texture);
        streamDraw(scratchVertices_, scratchIndices_);
        scratchVertices_.clear();
        scratchIndices_.clear();
    };
    for (Item* item : farToNear) {
        if (!item->renderer.get()) continue;
        const DrawState state = stateOf(*item);
        if (state.banded) {
            // Needed twice over: the farther items must be blended first, and drawIndividual
            // clears the vectors they wait in.
            flush();
            drawIndividual(*item);
            continue;
        }
        // Only direct neighbours merge: states A, A, B, A make three draws, because joining the
        // last A to the first two would put it behind B.
        if (!scratchIndices_.empty() && !(state == pending)) flush();
        pending = state;
        appendVertices(*item->renderer.get(), 0, scratchVertices_, scratchIndices_);
    }
    flush();
}

// Turns particles into quads that face the camera, spanned by its right and up axes, so the
// vertices have to be made again for each camera.
void GlSceneRenderer::drawParticles(Camera& camera, const Mat4& viewProjection) {
    Vec3 right = camera.object().right();
    Vec3 up = camera.object().up();
    Vec3 back = -camera.object().forward();
    // One draw per material, in the scene order of its first effect, so that overlapping
    // particles blend the same way in every run (not as the materials happen to lie in memory).
    struct Batch {
        const Material* material;
        std::shared_ptr<const Texture> texture;
        std::vector<const ParticleEffect*> effects;
    };
    std::vector<Batch> batches;
    for (ParticleEffect* effect : particles_) {
        if (!camera.drawsLayer(effect->object().layer())) continue;
        const Material* material = effect->material.get();
        auto batch = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) { return b.material == material; });
        if (batch == batches.end()) {
            // The soft dot stands in for a missing texture, so the textured unlit program fits all
            // batches.
            batches.push_back({material, material && material->mainTexture ? material->mainTexture : particleTexture_, {}});
            batch = std::prev(batches.end());
        }
        batch->effects.push_back(effect);
    }
    if (batches.empty()) return;
    (void)viewProjection;
    useProgram(unlit_[1], 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Corners run lower left, lower right, upper right while draw makes clockwise triangles the
    // front, so culling would remove the quads.
    glDisable(GL_CULL_FACE);
    for (const Batch& batch : batches) {
        scratchVertices_.clear();
        scratchIndices_.clear();
        Color tint = batch.material ? batch.material->color() : Color::white();
        for (const ParticleEffect* effect : batch.effects) {
            for (const Particle& p : effect->particles()) {
                Vec3 c = effect->worldPosition(p);
                float half = effect->worldSize(p) * 0.5f;
                float a = p.rotation * kPi / 180.f;
                // Turns the two axes within the view plane. At 90 degrees rx becomes up and ry
                // becomes minus right, each of half the particle's size.
                Vec3 rx = (right * std::cos(a) + up * std::sin(a)) * half;
                Vec3 ry = (up * std::cos(a) - right * std::sin(a)) * half;
                Vec4 color = (p.color * tint).vec();
                auto base = std::uint32_t(scratchVertices_.size());
                scratchVertices_.push_back({c - rx - ry, back, {0, 0}, color});
                scratchVertices_.push_back({c + rx - ry, back, {1, 0}, color});
                scratchVertices_.push_back({c + rx + ry, back, {1, 1}, color});
                scratchVertices_.push_back({c - rx + ry, back, {0, 1}, color});
                // Two triangles, 0 1 2 and 0 2 3, share the diagonal, so a particle takes 4
                // vertices and 6 indices.
                for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) scratchIndices_.push_back(base + k);
            }
        }
        textures_->bind(batch.texture);
        streamDraw(scratchVertices_, scratchIndices_);
    }
    // draw does not set the depth mask itself, and glClear leaves the depth buffer alone while the
    // mask is off: the next camera's clear depends on this line.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

namespace {
// Leaves out a pass's draw calls and its counts while it lives.
template <typename Counts>
class QuietPass {
public:
    QuietPass(bool quiet, Counts& counts) : quiet_(quiet), skippedBefore_(drawCallsSkipped()), counts_(counts), before_(counts) {
        if (quiet_) setDrawCallsSkipped(true);
    }
    ~QuietPass() {
        if (!quiet_) return;
        setDrawCallsSkipped(skippedBefore_);
        counts_ = before_;
    }
    QuietPass(const QuietPass&) = delete;
    QuietPass& operator=(const QuietPass&) = delete;

private:
    bool quiet_, skippedBefore_;
    Counts& counts_;
    Counts before_;
};
}  // namespace

void GlSceneRenderer::draw(World& world, Camera& camera, int screenWidth, int screenHeight, bool unseen) {
    Mat4 viewProjection = camera.projectionMatrix(screenWidth, screenHeight) * camera.viewMatrix();
    Vec3 eye = camera.object().position();
    current_ = Current{};
    current_.viewProjection = viewProjection;
    current_.eye = eye;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // Opaque groups in the view volume, front to back, so that the depth test spares hidden
    // fragments. Static cells are built the first time a camera needs them.
    struct Visible {
        float distance;
        Group* group;
        GpuMesh* gpu;  // null for the per-frame group, streamed as it is drawn
    };
    std::vector<Visible> visible;
    bool uploaded = false;
    for (auto& [key, g] : groups_) {
        if (!camera.drawsLayer(key.layer)) continue;
        if (g.hasBounds && !camera.canSee(g.bounds, screenWidth, screenHeight)) continue;
        float distance = g.hasBounds ? glm::length(g.bounds.center - eye) : 0.f;
        if (key.dynamic) {
            buildMoving(g, eye);
            if (!g.indices.empty()) visible.push_back({distance, &g, nullptr});
            continue;
        }
        const int level = g.hasLowDetail ? levelAt(distanceTo(g.lowDetailBounds, eye)) : 0;
        GpuMesh& gpu = g.levels[level];
        if (gpu.dirty) {
            provisionalUsed_ = false;
            collectMembers(g, level);
            upload(gpu);
            gpu.provisional = provisionalUsed_;
            uploaded = true;
        }
        if (gpu.indexCount == 0) continue;
        visible.push_back({distance, &g, &gpu});
    }
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
    const QuietPass quiet(unseen && !uploaded, counts_);
    for (const Visible& v : visible) {
        Group& g = *v.group;
        const std::uint32_t spots = g.hasBounds ? spotsReaching(g.bounds) : (1u << lighting_.spots) - 1;
        GlProgram& program = programFor(g.key.shader, g.texture != nullptr, spots != 0);
        useProgram(program, isLit(program) ? spots : 0);
        textures_->bind(g.texture);
        if (v.gpu) {
            glBindVertexArray(v.gpu->vao);
            if (!drawCallsSkipped()) glDrawElements(GL_TRIANGLES, v.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            ++counts_.draws;
            counts_.vertices += v.gpu->vertexCount;
            counts_.triangles += std::size_t(v.gpu->indexCount) / 3;
            sinceFlush_ += v.gpu->vertexCount;
            if (flushVertices_ > 0 && sinceFlush_ >= flushVertices_) {
                glFlush();
                sinceFlush_ = 0;
            }
        } else {
            streamDraw(g.vertices, g.indices);
        }
        for (std::uint64_t id : g.hooked) {
            auto it = items_.find(id);
            if (it != items_.end()) callHooks(it->second, camera);
        }
    }
    glBindVertexArray(0);

    // Banded (opaque) first, then transparent ones from far to near.
    std::vector<Item*> opaque, transparent;
    for (Item* item : individuals_) {
        MeshRenderer* r = item->renderer.get();
        if (!r || !camera.drawsLayer(r->layer()) || !camera.canSee(item->bounds, screenWidth, screenHeight)) continue;
        (item->transparent ? transparent : opaque).push_back(item);
    }
    for (Item* item : opaque) drawIndividual(*item);
    // The sky fills only what the opaque pass left uncovered.
    if (camera.clearFlags() == ClearFlags::Skybox) {
        drawSky(world);
        current_.program = nullptr;  // the sky used its own program
    }
    std::sort(transparent.begin(), transparent.end(), [&](Item* a, Item* b) {
        return glm::length(a->bounds.center - eye) > glm::length(b->bounds.center - eye);
    });
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawTransparent(transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    drawParticles(camera, viewProjection);
}

}  // namespace eng::sdl

#include "engine/platform/sdl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/platform/sdl/GlShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace eng::sdl {

namespace {
constexpr std::int64_t kStillFrames = 30;  // frames without movement before an object counts as static
constexpr float kCellDepth = 16.f;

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

std::shared_ptr<Texture> makeSoftDot() {
    const int n = 32;
    std::vector<std::uint8_t> px(std::size_t(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            std::uint8_t* p = &px[std::size_t((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(a * a * 255.f);
        }
    auto t = std::make_shared<Texture>(n, n, std::move(px), "ParticleDot");
    t->wrapMode = WrapMode::Clamp;
    return t;
}
}  // namespace

bool GlSceneRenderer::GroupKey::operator<(const GroupKey& o) const {
    return std::tie(shader, texture, layer, dynamic, cell) < std::tie(o.shader, o.texture, o.layer, o.dynamic, o.cell);
}

GlSceneRenderer::GlSceneRenderer() = default;

GlSceneRenderer::~GlSceneRenderer() {
    for (auto& [k, g] : groups_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
    if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
    if (streamIbo_) glDeleteBuffers(1, &streamIbo_);
}

bool GlSceneRenderer::init(bool gles, GlTextures& textures) {
    textures_ = &textures;
    bool ok = lit_.build("Lit", shaders::kWorldVertex, shaders::kLitFragment, gles);
    ok = unlit_.build("Unlit", shaders::kWorldVertex, shaders::kUnlitFragment, gles) && ok;
    ok = bands_.build("BouquetWrap", shaders::kWorldVertex, shaders::kBandsFragment, gles) && ok;
    ok = sky_.build("Sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) && ok;
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    setupWorldVertexLayout();
    glBindVertexArray(0);
    particleTexture_ = makeSoftDot();
    return ok;
}

GlProgram& GlSceneRenderer::programFor(const std::string& shader) {
    if (shader == "BouquetWrap") return bands_;
    if (shader == "Unlit" || shader == "UnlitTransparent" || shader == "Particle" || shader == "UI") return unlit_;
    return lit_;
}

void GlSceneRenderer::appendVertices(const MeshRenderer& renderer, std::vector<WorldVertex>& vertices,
                                     std::vector<std::uint32_t>& indices) const {
    const Mesh& mesh = *renderer.mesh();
    const auto& materials = renderer.drawnMaterials();
    const Material* material = materials.empty() ? nullptr : materials[0].get();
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
        v.normal = len > 1e-8f ? n / len : Vec3(0, 1, 0);
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0, 0);
        v.uv = material ? material->transformUv(uv) : uv;
        Color c = i < mesh.colors.size() ? mesh.colors[i] * tint : tint;
        v.color = c.vec();
        vertices.push_back(v);
    }
    for (std::uint32_t index : mesh.indices) indices.push_back(base + index);
}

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
    if (g.members.empty()) {
        g.key = item.key;
        g.texture = texture;
    }
    g.members.push_back(id);
    g.dirty = true;
    item.grouped = true;
}

void GlSceneRenderer::prepare(World& world) {
    ++frame_;
    for (MeshRenderer* r : world.findAll<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh() || r->mesh()->indices.empty()) continue;
        std::uint64_t id = r->instanceId();
        auto [pos, inserted] = items_.try_emplace(id);
        Item& item = pos->second;
        if (inserted) {
            item.renderer = r;
            item.lastChange = frame_;
            for (const auto& c : r->object().components())
                if (dynamic_cast<Behaviour*>(c.get())) item.hasBehaviours = true;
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
        if (s.transform != item.signature.transform) item.lastChange = frame_;
        item.signature = s;
        item.lastSeen = frame_;
        if (changed || inserted) item.bounds = r->worldBounds();

        item.individual = material && (material->isTransparent() || material->shader() == "BouquetWrap");
        if (item.individual) {
            removeFromGroup(id, item);
            continue;
        }
        GroupKey key;
        key.shader = material ? material->shader() : "Lit";
        key.texture = s.texture;
        key.layer = r->layer();
        key.dynamic = frame_ - item.lastChange < kStillFrames;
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
    // Renderers gone, disabled or hidden since the last frame.
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->second.lastSeen != frame_) {
            removeFromGroup(it->first, it->second);
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.members.empty()) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
            it = groups_.erase(it);
            continue;
        }
        if (g.dirty) rebuild(g);
        ++it;
    }
}

void GlSceneRenderer::rebuild(Group& g) {
    scratchVertices_.clear();
    scratchIndices_.clear();
    g.hasBounds = false;
    for (std::uint64_t id : g.members) {
        auto it = items_.find(id);
        if (it == items_.end()) continue;
        MeshRenderer* r = it->second.renderer.get();
        if (!r) continue;
        appendVertices(*r, scratchVertices_, scratchIndices_);
        const Bounds& b = it->second.bounds;
        if (!g.hasBounds) {
            g.bounds = b;
            g.hasBounds = true;
        } else {
            g.bounds = Bounds::fromMinMax(glm::min(g.bounds.min(), b.min()), glm::max(g.bounds.max(), b.max()));
        }
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        setupWorldVertexLayout();
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    GLenum usage = g.key.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratchVertices_.size() * sizeof(WorldVertex)), scratchVertices_.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scratchIndices_.size() * sizeof(std::uint32_t)), scratchIndices_.data(),
                 usage);
    glBindVertexArray(0);
    g.indexCount = GLsizei(scratchIndices_.size());
    g.dirty = false;
}

void GlSceneRenderer::setLighting(World& world, GlProgram& program, const Vec3& eye) {
    RenderSettings& settings = RenderSettings::of(world);
    program.set("uAmbient", settings.ambientLight);
    Vec3 dir(0, -1, 0);
    Color dirColor(0, 0, 0, 0);
    int spots = 0;
    Vec4 posRange[4], dirCos[4], colors[4];
    for (Light* light : world.findAll<Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        if (light->type() == LightType::Directional) {
            if (dirColor.a == 0 && dirColor.r == 0 && dirColor.g == 0 && dirColor.b == 0) {
                dir = light->direction();
                dirColor = light->radiance();
                dirColor.a = 1;
            }
        } else if (spots < 4) {
            posRange[spots] = Vec4(light->object().position(), light->range());
            float cosHalf = light->type() == LightType::Spot ? std::cos(light->spotAngle() * 0.5f * kPi / 180.f) : -2.f;
            dirCos[spots] = Vec4(light->direction(), cosHalf);
            colors[spots] = light->radiance().vec();
            ++spots;
        }
    }
    program.set("uLightDir", dir);
    program.set("uLightColor", dirColor);
    program.set("uSpotCount", spots);
    if (spots > 0) {
        glUniform4fv(program.uniform("uSpotPosRange"), spots, &posRange[0].x);
        glUniform4fv(program.uniform("uSpotDirCos"), spots, &dirCos[0].x);
        glUniform4fv(program.uniform("uSpotColor"), spots, &colors[0].x);
    }
    program.set("uFog", Vec4(settings.fogStart, settings.fogEnd, settings.fog ? 1.f : 0.f, 0));
    program.set("uFogColor", settings.fogColor);
    program.set("uEye", eye);
    program.set("uTexture", 0);
}

void GlSceneRenderer::drawSky(World& world) {
    sky_.use();
    sky_.set("uTint", RenderSettings::of(world).skyTint);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

void GlSceneRenderer::streamDraw(const std::vector<WorldVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (indices.empty()) return;
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(WorldVertex)), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
}

void GlSceneRenderer::drawIndividual(World& world, Item& item, const Mat4& viewProjection, const Vec3& eye) {
    MeshRenderer* r = item.renderer.get();
    if (!r) return;
    const auto& materials = r->drawnMaterials();
    const Material* material = materials.empty() ? nullptr : materials[0].get();
    GlProgram& program = programFor(material ? material->shader() : "Lit");
    program.use();
    program.set("uViewProjection", viewProjection);
    setLighting(world, program, eye);
    if (material && material->shader() == "BouquetWrap") {
        Vec4 colors[4];
        float limits[4];
        for (int i = 0; i < 4; ++i) {
            std::string n = std::to_string(i + 1);
            colors[i] = material->getColor("_AddColor" + n).vec();
            limits[i] = material->hasProperty("_NotColorPos" + n) ? material->getFloat("_NotColorPos" + n) : -1e6f;
        }
        glUniform4fv(program.uniform("uBandColor"), 4, &colors[0].x);
        program.set("uBandLimit", Vec4(limits[0], limits[1], limits[2], limits[3]));
    }
    textures_->bind(material ? material->mainTexture : nullptr);
    scratchVertices_.clear();
    scratchIndices_.clear();
    appendVertices(*r, scratchVertices_, scratchIndices_);
    streamDraw(scratchVertices_, scratchIndices_);
}

void GlSceneRenderer::drawParticles(World& world, Camera& camera, const Mat4& viewProjection) {
    Vec3 right = camera.object().right();
    Vec3 up = camera.object().up();
    Vec3 back = -camera.object().forward();
    std::map<const Material*, std::pair<std::shared_ptr<const Texture>, std::vector<const ParticleEffect*>>> byMaterial;
    for (ParticleEffect* effect : world.findAll<ParticleEffect>()) {
        if (!effect->isActiveAndEnabled() || effect->particles().empty()) continue;
        if (!camera.drawsLayer(effect->object().layer())) continue;
        auto& slot = byMaterial[effect->material.get()];
        if (!slot.first) slot.first = effect->material && effect->material->mainTexture ? effect->material->mainTexture
                                                                                           : particleTexture_;
        slot.second.push_back(effect);
    }
    if (byMaterial.empty()) return;
    unlit_.use();
    unlit_.set("uViewProjection", viewProjection);
    unlit_.set("uTexture", 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (auto& [material, slot] : byMaterial) {
        scratchVertices_.clear();
        scratchIndices_.clear();
        Color tint = material ? material->color() : Color::white();
        for (const ParticleEffect* effect : slot.second) {
            for (const Particle& p : effect->particles()) {
                Vec3 c = effect->worldPosition(p);
                float half = effect->worldSize(p) * 0.5f;
                float a = p.rotation * kPi / 180.f;
                Vec3 rx = (right * std::cos(a) + up * std::sin(a)) * half;
                Vec3 ry = (up * std::cos(a) - right * std::sin(a)) * half;
                Vec4 color = (p.color * tint).vec();
                auto base = std::uint32_t(scratchVertices_.size());
                scratchVertices_.push_back({c - rx - ry, back, {0, 0}, color});
                scratchVertices_.push_back({c + rx - ry, back, {1, 0}, color});
                scratchVertices_.push_back({c + rx + ry, back, {1, 1}, color});
                scratchVertices_.push_back({c - rx + ry, back, {0, 1}, color});
                for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) scratchIndices_.push_back(base + k);
            }
        }
        textures_->bind(slot.first);
        streamDraw(scratchVertices_, scratchIndices_);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void GlSceneRenderer::draw(World& world, Camera& camera, int screenWidth, int screenHeight) {
    Mat4 viewProjection = camera.projectionMatrix(screenWidth, screenHeight) * camera.viewMatrix();
    Vec3 eye = camera.object().position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // Opaque groups front to back, so that the depth test spares hidden fragments.
    std::vector<std::pair<float, Group*>> visible;
    for (auto& [key, g] : groups_) {
        if (!camera.drawsLayer(key.layer) || g.indexCount == 0) continue;
        if (g.hasBounds && !camera.canSee(g.bounds, screenWidth, screenHeight)) continue;
        visible.emplace_back(g.hasBounds ? glm::length(g.bounds.center - eye) : 0.f, &g);
    }
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    GlProgram* current = nullptr;
    for (auto& [distance, group] : visible) {
        Group& g = *group;
        GlProgram& program = programFor(g.key.shader);
        if (&program != current) {
            program.use();
            program.set("uViewProjection", viewProjection);
            setLighting(world, program, eye);
            current = &program;
        }
        textures_->bind(g.texture);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        for (std::uint64_t id : g.members) {
            Item& item = items_[id];
            if (!item.hasBehaviours) continue;
            if (MeshRenderer* r = item.renderer.get())
                for (const auto& c : r->object().components())
                    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) b->onWillRender(camera);
        }
    }
    glBindVertexArray(0);

    // Banded (opaque) first, then transparent ones from far to near.
    std::vector<Item*> opaque, transparent;
    for (auto& [id, item] : items_) {
        if (!item.individual) continue;
        MeshRenderer* r = item.renderer.get();
        if (!r || !camera.drawsLayer(r->layer()) || !camera.canSee(item.bounds, screenWidth, screenHeight)) continue;
        const auto& mats = r->drawnMaterials();
        bool isTransparent = !mats.empty() && mats[0]->isTransparent();
        (isTransparent ? transparent : opaque).push_back(&item);
    }
    for (Item* item : opaque) drawIndividual(world, *item, viewProjection, eye);
    // The sky fills only what the opaque pass left uncovered.
    if (camera.clearFlags() == ClearFlags::Skybox) drawSky(world);
    std::sort(transparent.begin(), transparent.end(), [&](Item* a, Item* b) {
        return glm::length(a->bounds.center - eye) > glm::length(b->bounds.center - eye);
    });
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (Item* item : transparent) drawIndividual(world, *item, viewProjection, eye);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    drawParticles(world, camera, viewProjection);
}

}  // namespace eng::sdl

// The window renderer in an offscreen GL context: what it batches as standing still, which
// cameras' clears it leaves out, and that streamed geometry keeps memory flat.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include <epoxy/gl.h>
#include <unistd.h>

#include "engine/particles/ParticleEffect.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatMesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

// g++ names AddressSanitizer with __SANITIZE_ADDRESS__, clang 14 only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ASAN_BY_CLANG 1
#endif
#endif
#ifndef ASAN_BY_CLANG
#define ASAN_BY_CLANG 0
#endif

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The vertices a box without a texture is drawn with: its flat copy, whose faces share corners.
std::size_t drawnBoxVertices() {
    return eng::flatIndexedMesh(*eng::Mesh::primitive(eng::PrimitiveKind::Box), false)->vertexCount();
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::sdl::WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        options.multisampleInSoftware = true;  // the framebuffer the game has on a phone
        ASSERT_TRUE(window.open(options)) << "no offscreen GL context";
        world = std::make_unique<eng::World>();
        world->screen().width = kWidth;
        world->screen().height = kHeight;
        ASSERT_TRUE(renderer.init(window.isGles()));
        world->setRenderBackend(&renderer);
        world->createObject("Sun")->addComponent<eng::Light>();
    }
    void TearDown() override {
        if (world) world->setRenderBackend(nullptr);
        world.reset();
    }

    eng::Camera* addCamera(const char* name, float depth, eng::Color background) {
        eng::SceneObject* o = world->createObject(name);
        o->setPosition({0, 2, -10});
        auto* camera = o->addComponent<eng::Camera>();
        camera->setDepth(depth);
        camera->setClearFlags(eng::ClearFlags::SolidColor);
        camera->setBackgroundColor(background);
        return camera;
    }
    eng::SceneObject* addBox(float x, float z) {
        eng::SceneObject* o = world->createObject("Box");
        o->setPosition({x, 0, z});
        o->addComponent<eng::MeshRenderer>()->setMesh(eng::Mesh::primitive(eng::PrimitiveKind::Box));
        return o;
    }
    std::array<unsigned char, 4> pixel(int x, int y) {
        std::array<unsigned char, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    const eng::sdl::RenderStats& stats() const { return renderer.lastFrame(); }

    eng::sdl::SdlWindow window;
    eng::sdl::GlRenderer renderer;
    std::unique_ptr<eng::World> world;
};

TEST_F(GlRendererTest, PlacedObjectsStandStillFromTheirFirstFrameUntilOneMoves) {
    addCamera("Camera", 0, {0, 0, 0, 1});
    std::vector<eng::SceneObject*> boxes;
    for (int i = 0; i < 20; ++i) boxes.push_back(addBox(float(i % 5) - 2.f, float(i / 5) * 2.f));
    const std::size_t boxVertices = drawnBoxVertices();
    const std::size_t boxTriangles = eng::Mesh::primitive(eng::PrimitiveKind::Box)->indices.size() / 3;

    world->step();
    EXPECT_EQ(stats().vertices, 20 * boxVertices);
    EXPECT_EQ(stats().triangles, 20 * boxTriangles);
    EXPECT_EQ(stats().streamedVertices, 0u) << "a freshly placed course is not redrawn as moving geometry";

    for (int frame = 0; frame < 3; ++frame) {
        boxes[7]->translate({0, 0.1f, 0});
        world->step();
        EXPECT_EQ(stats().streamedVertices, boxVertices) << "only the moving box is streamed, frame " << frame;
        EXPECT_EQ(stats().vertices, 20 * boxVertices);
        EXPECT_EQ(stats().triangles, 20 * boxTriangles) << "the moving box's triangles count once, frame " << frame;
    }
    world->stepFrames(29);
    EXPECT_EQ(stats().streamedVertices, boxVertices) << "still counted as moving 29 frames after its last move";
    world->step();
    EXPECT_EQ(stats().streamedVertices, 0u) << "back with the standing ones after 30 still frames";
    EXPECT_EQ(stats().vertices, 20 * boxVertices);
}

// A standing renderer keeps its batch from frame to frame until something that decides the
// batch changes; each of these changes, made to one of twenty standing boxes, must show in
// the very next frame, and undoing it must bring the box back.
// Far cells are drawn from coarser copies of their meshes, as coarse as the part's size on
// screen allows: a small far sphere is cut down more than a big one at the same distance,
// and neither vanishes.
TEST_F(GlRendererTest, FarPartsAreDrawnInDetailByTheirSizeOnScreen) {
    addCamera("Camera", 0, {0, 0, 0, 1});
    const auto sphere = eng::Mesh::primitive(eng::PrimitiveKind::Sphere);
    const std::size_t full = sphere->indices.size() / 3;
    struct Case {
        float z, scale;
    };
    auto trianglesOf = [&](const Case& c) {
        eng::SceneObject* o = world->createObject("Sphere");
        o->setPosition({0, 2, c.z});
        o->setLocalScale({c.scale, c.scale, c.scale});
        o->addComponent<eng::MeshRenderer>()->setMesh(sphere);
        world->step();
        const std::size_t drawn = stats().triangles;
        world->destroy(o);
        world->step();
        return drawn;
    };
    EXPECT_EQ(trianglesOf({5, 1}), full) << "near: full detail";
    for (float z : {45.f, 75.f}) {
        const std::size_t small = trianglesOf({z, 0.3f}), big = trianglesOf({z, 6});
        EXPECT_GT(small, 0u) << "at " << z;
        EXPECT_LT(small, big) << "at " << z;
        EXPECT_LT(big, full) << "at " << z;
    }
}

// A far part is first drawn merged on its grid; its edges are collapsed at the start of the
// next frame, so the frame a course comes into view does not pay for that. A moving part as
// far away keeps more: its faces show as it turns.
TEST_F(GlRendererTest, AFarPartIsThinnedInTheFrameAfterItFirstShowsAndAMovingOneKeepsMore) {
    addCamera("Camera", 0, {0, 0, 0, 1});
    const auto sphere = eng::Mesh::primitive(eng::PrimitiveKind::Sphere);
    eng::SceneObject* still = world->createObject("Still");
    still->setPosition({-3, 2, 45});
    still->addComponent<eng::MeshRenderer>()->setMesh(sphere);
    world->step();
    const std::size_t first = stats().triangles;
    world->step();
    const std::size_t thinned = stats().triangles;
    EXPECT_LT(thinned, first);
    EXPECT_GT(thinned, 8u) << "still a ball";
    world->step();
    EXPECT_EQ(stats().triangles, thinned) << "and so it stays";

    eng::SceneObject* moving = world->createObject("Moving");
    moving->setPosition({3, 2, 45});
    moving->addComponent<eng::MeshRenderer>()->setMesh(sphere);
    for (int frame = 0; frame < 3; ++frame) {
        moving->setLocalPosition(moving->localPosition());  // counts as a move
        world->step();
    }
    EXPECT_GT(stats().triangles - thinned, thinned) << "the moving one is drawn finer than the still one";
    EXPECT_LT(stats().triangles - thinned, sphere->triangleCount()) << "but not in full";
}

TEST_F(GlRendererTest, AStandingRendererLeavesOrRejoinsItsBatchInTheFrameItChanges) {
    eng::Camera* camera = addCamera("Camera", 0, {0, 0, 0, 1});
    camera->setCullingMask(~(1u << 5));
    std::vector<eng::SceneObject*> boxes;
    for (int i = 0; i < 20; ++i) boxes.push_back(addBox(float(i % 5) - 2.f, float(i / 5) * 2.f));
    const std::size_t box = drawnBoxVertices();
    auto material = std::make_shared<eng::Material>("Lit");
    for (eng::SceneObject* o : boxes) o->getComponent<eng::MeshRenderer>()->setSharedMaterial(material);
    auto mine = std::make_shared<eng::Material>("Lit");
    boxes[3]->getComponent<eng::MeshRenderer>()->setSharedMaterial(mine);
    eng::SceneObject* target = boxes[3];
    auto* targetRenderer = target->getComponent<eng::MeshRenderer>();

    struct Case {
        const char* change;
        std::function<void()> apply, undo;
        std::size_t drawn, streamed;  // vertices in the frame after the change
        std::optional<std::size_t> extraBatches = std::nullopt;
    };
    const std::vector<Case> cases = {
        {"switched off", [&] { target->setActive(false); }, [&] { target->setActive(true); }, 19 * box, 0},
        {"renderer disabled", [&] { targetRenderer->setEnabled(false); }, [&] { targetRenderer->setEnabled(true); },
         19 * box, 0},
        {"moved to a layer the camera leaves out", [&] { target->setLayer(5); }, [&] { target->setLayer(0); },
         19 * box, 0},
        {"its material turned transparent", [&] { mine->setRenderQueue(3000); },
         [&] { mine->setRenderQueue(2000); }, 20 * box, box},
        {"its material's shader changed", [&] { mine->setShader("Unlit"); }, [&] { mine->setShader("Lit"); },
         20 * box, 0, 1},
    };
    world->stepFrames(2);
    ASSERT_EQ(stats().vertices, 20 * box);
    const std::size_t batches = stats().batches;
    for (const Case& c : cases) {
        c.apply();
        world->step();
        EXPECT_EQ(stats().vertices, c.drawn) << c.change;
        EXPECT_EQ(stats().streamedVertices, c.streamed) << c.change;
        if (c.extraBatches) {
            EXPECT_EQ(stats().batches, batches + *c.extraBatches) << c.change << ": drawn in a batch of its own";
        }
        c.undo();
        world->step();
        EXPECT_EQ(stats().vertices, 20 * box) << c.change << ", undone";
        EXPECT_EQ(stats().streamedVertices, 0u) << c.change << ", undone";
    }
    world->destroy(target);
    world->step();
    EXPECT_EQ(stats().vertices, 19 * box) << "destroyed";
}

// A smaller 3D pass is stretched over the screen: the same picture, softer; a camera that does
// not fill the screen itself keeps the screen's size, as there is nothing to stretch over.
TEST_F(GlRendererTest, TheSceneScaleDrawsTheScenePassSmallerAndStretchesIt) {
    eng::Camera* stage = addCamera("Stage", 0, {0, 0, 1, 1});
    addBox(0, 0)->setPosition({0, 2, 0});  // in the middle of the view
    world->step();
    const auto boxColour = pixel(kWidth / 2, kHeight / 2);
    ASSERT_GT(boxColour[0], 50) << "the box covers the middle";

    renderer.setSceneScale(eng::SceneScale{0.5f});
    world->step();
    EXPECT_EQ(stats().scene, (eng::SceneSize{kWidth / 2, kHeight / 2}));
    const auto stretched = pixel(kWidth / 2, kHeight / 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(stretched[std::size_t(c)], boxColour[std::size_t(c)], 2) << "channel " << c;
    EXPECT_EQ(pixel(5, 5)[0], 0) << "the background fills the corner";
    EXPECT_EQ(pixel(5, 5)[2], 255) << "the background fills the corner";

    stage->setViewport({0, 0.5f, 1, 0.5f});
    world->step();
    EXPECT_EQ(stats().scene, (eng::SceneSize{kWidth, kHeight})) << "a camera on part of the screen";

    stage->setViewport({0, 0, 1, 1});
    renderer.setSceneScale(eng::SceneScale{});
    world->step();
    EXPECT_EQ(stats().scene, (eng::SceneSize{kWidth, kHeight})) << "the window is within the pixel budget";
}

TEST_F(GlRendererTest, FogTurnedOnMidRunTintsTheSceneAndOffLeavesItAsItWas) {
    addCamera("Stage", 0, {0, 0, 1, 1});
    addBox(0, 0)->setPosition({0, 2, 0});  // 10 units ahead, in the middle of the view
    world->step();
    const auto clear = pixel(kWidth / 2, kHeight / 2);
    ASSERT_GT(clear[0], 50) << "the box covers the middle";

    // Fog wholly in by 5 units: the box takes the fog's colour.
    eng::RenderSettings& settings = eng::RenderSettings::of(*world);
    settings.fog = true;
    settings.fogColor = {0, 1, 0, 1};
    settings.fogStart = 0;
    settings.fogEnd = 5;
    world->step();
    const auto fogged = pixel(kWidth / 2, kHeight / 2);
    EXPECT_LT(fogged[0], 5);
    EXPECT_GT(fogged[1], 250);

    settings.fog = false;
    world->step();
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), clear);
}

TEST_F(GlRendererTest, AnEmptyCameraIsLeftOutOnlyWhereALaterCameraClearsItsView) {
    eng::Camera* background = addCamera("Background", -1, {1, 0, 0, 1});
    background->setCullingMask(0);  // draws nothing, as the stage's background camera
    eng::Camera* stage = addCamera("Stage", 0, {0, 0, 1, 1});
    addBox(0, 0);

    world->step();
    EXPECT_EQ(stats().cameras, 2);
    EXPECT_EQ(stats().clears, 1) << "the background camera's clear would be cleared again";
    EXPECT_EQ(pixel(10, 10)[2], 255);

    // With the stage camera on the top half only, the background shows below it.
    stage->setViewport({0, 0.5f, 1, 0.5f});
    world->step();
    EXPECT_EQ(stats().clears, 2);
    auto below = pixel(10, 10), above = pixel(10, kHeight - 10);
    EXPECT_EQ(below[0], 255);
    EXPECT_EQ(below[2], 0);
    EXPECT_EQ(above[2], 255);

    // A camera that draws something always clears.
    stage->setViewport({0, 0, 1, 1});
    background->setCullingMask(0xffffffffu);
    world->step();
    EXPECT_EQ(stats().clears, 2);
}

std::vector<unsigned char> framebuffer() {
    std::vector<unsigned char> rgba(std::size_t(kWidth * kHeight * 4));
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Starting a renderer draws once in each state a course frame uses, so that the first frame
// does not compile them: none of it may show, or change how the next frame is drawn.
TEST_F(GlRendererTest, AStartingRendererShowsNothingAndItsFirstFrameDrawsAsUsual) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.2f, 0.4f, 0.6f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<unsigned char> before = framebuffer();
    world->setRenderBackend(nullptr);
    auto fresh = std::make_unique<eng::sdl::GlRenderer>();
    ASSERT_TRUE(fresh->init(window.isGles()));
    EXPECT_TRUE(framebuffer() == before) << "starting the renderer drew into the frame";

    world->setRenderBackend(fresh.get());
    addCamera("Camera", 0, {0, 0, 1, 1});
    addBox(0, 0)->setPosition({0, 2, 0});  // in the middle of the view
    world->step();
    const auto middle = pixel(kWidth / 2, kHeight / 2), corner = pixel(4, 4);
    EXPECT_EQ(corner[1], 0) << "the background";
    EXPECT_GT(middle[1], 100) << "the (white) box";
    world->setRenderBackend(nullptr);
}

// An opaque image over the whole screen (a loading screen's back) hides what the overlay drew
// before it: those graphics are left out, and what is drawn after it still shows.
TEST_F(GlRendererTest, AnOpaqueFullScreenImageLeavesOutWhatLiesUnderIt) {
    addCamera("Camera", 0, {0, 0, 0, 1});
    eng::SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::UiRect>();
    auto addImage = [&](const char* name, eng::Vec2 min, eng::Vec2 max, eng::Color color) {
        eng::SceneObject* o = world->createObject(name, canvas);
        o->addComponent<eng::UiRect>()->setAnchors(min, max);
        auto* image = o->addComponent<eng::Image>();
        image->setColor(color);
        return image;
    };
    // Under it: a textured picture, so that it is a draw of its own.
    auto white = std::make_shared<eng::Texture>(2, 2, std::vector<std::uint8_t>(16, 255), "White");
    addImage("Under", {0, 0}, {1, 1}, {1, 0, 0, 1})->setSprite(std::make_shared<eng::Sprite>(white));
    eng::Image* back = addImage("Back", {0, 0}, {1, 1}, {0, 0, 1, 1});
    addImage("Bar", {0.25f, 0.45f}, {0.75f, 0.55f}, {0, 1, 0, 1});
    world->step();
    EXPECT_EQ(stats().drawCalls, 1) << "the back and the bar, in one draw";
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), (std::array<unsigned char, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(10, 10), (std::array<unsigned char, 4>{0, 0, 255, 255}));
    struct Case {
        const char* what;
        eng::Vec2 max;
        float alpha;
    };
    for (const Case& c : {Case{"see-through", {1, 1}, 0.5f}, Case{"short of the top", {1, 0.9f}, 1.f}}) {
        back->setColor({0, 0, 1, c.alpha});
        back->object().getComponent<eng::UiRect>()->setAnchors({0, 0}, c.max);
        world->step();
        EXPECT_EQ(stats().drawCalls, 2) << c.what << ": what lies under it is drawn";
        EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), (std::array<unsigned char, 4>{0, 255, 0, 255})) << c.what;
    }
}

// Counts the frames its object was about to be drawn in.
class WillRenderCount : public eng::BehaviourOf<WillRenderCount> {
public:
    void onWillRender(eng::Camera&) override { ++frames; }
    int frames = 0;
};

TEST_F(GlRendererTest, UnderAFullScreenCoverTheSceneDrawsOnlyNewMeshesAndTexturesStillReachTheGpu) {
    addCamera("Camera", 0, {0, 0, 0, 1});
    eng::SceneObject* box = addBox(0, 0);
    box->setPosition({0, 2, 0});  // straight ahead of the camera
    auto* seen = box->addComponent<WillRenderCount>();
    eng::SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::UiRect>();
    // Under the cover, a picture of its own: its texture goes to the GPU now, not when the
    // cover lifts.
    eng::SceneObject* picture = world->createObject("Picture", canvas);
    picture->addComponent<eng::UiRect>()->setAnchors({0.4f, 0.4f}, {0.6f, 0.6f});
    auto texture = std::make_shared<eng::Texture>(2, 2, std::vector<std::uint8_t>(16, 255), "Picture");
    picture->addComponent<eng::Image>()->setSprite(std::make_shared<eng::Sprite>(texture));
    eng::SceneObject* cover = world->createObject("Cover", canvas);
    cover->addComponent<eng::UiRect>()->setAnchors({0, 0}, {1, 1});
    cover->addComponent<eng::Image>()->setColor({0, 0, 1, 1});
    const std::array<unsigned char, 4> blue{0, 0, 255, 255};

    world->step();
    EXPECT_EQ(renderer.textures().size(), 1u) << "the picture's texture";
    EXPECT_EQ(stats().drawCalls, 2) << "the box's first frame is drawn under the cover, which readies its shaders";
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), blue);
    world->stepFrames(3);
    EXPECT_EQ(stats().drawCalls, 1) << "then only the cover is drawn";
    EXPECT_EQ(stats().triangles, 0u);
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), blue);
    EXPECT_EQ(seen->frames, 4) << "the box still hears every frame that it is about to be drawn";
    addBox(3, 0);
    world->step();
    EXPECT_EQ(stats().drawCalls, 2) << "a new box brings a new mesh: drawn under the cover";

    cover->setActive(false);
    picture->setActive(false);
    world->step();
    EXPECT_EQ(stats().drawCalls, 1) << "the two boxes, in one draw";
    EXPECT_NE(pixel(kWidth / 2, kHeight / 2), blue);
    EXPECT_NE(pixel(kWidth / 2, kHeight / 2), (std::array<unsigned char, 4>{0, 0, 0, 255})) << "the box shows";
}

TEST_F(GlRendererTest, StreamedGeometryOutgrowingItsBuffersMidFrameIsStillDrawnRight) {
    addCamera("Camera", 0, {0.6f, 0.8f, 1, 1});
    // A second camera draws the moving boxes again over the right half of the screen, after
    // the first one's transparent boxes.
    eng::Camera* again = addCamera("Again", 1, {0, 0, 0, 1});
    again->setViewport({0.5f, 0, 0.5f, 1});
    again->setCullingMask(~(1u << 3));
    std::vector<eng::SceneObject*> moving;
    for (int i = 0; i < 100; ++i) moving.push_back(addBox(float(i % 10) - 5.f, float(i / 10)));
    // The buffers start with room for 16k vertices a frame and double when a frame needs more.
    // 1950 transparent boxes (31,200 vertices, 16 a box) fit after the first frame's growth;
    // with the moving boxes (3,200 for both cameras) they no longer do, so the second frame
    // grows the buffers in the middle of the first camera's transparent pass.
    auto glass = std::make_shared<eng::Material>("Transparent");
    glass->setRenderQueue(3000);
    glass->setColor({1, 1, 1, 0.5f});
    for (int i = 0; i < 1950; ++i) {
        eng::SceneObject* o = addBox(float(i % 50) * 0.2f - 5.f, 12.f + float(i / 50) * 0.3f);
        o->setLayer(3);
        o->getComponent<eng::MeshRenderer>()->setSharedMaterial(glass);
    }
    auto stepMoving = [&] {
        for (eng::SceneObject* o : moving) o->setLocalPosition(o->localPosition());  // counts as a move
        world->step();
    };
    world->step();
    stepMoving();
    const std::size_t box = drawnBoxVertices();
    ASSERT_EQ(box, 16u) << "the counts above assume it";
    ASSERT_GT(stats().streamedVertices, (1950 + 100) * box) << "the moving boxes are streamed for both cameras";
    std::vector<unsigned char> grown = framebuffer();
    stepMoving();
    std::vector<unsigned char> next = framebuffer();
    int differing = 0;
    for (std::size_t i = 0; i < grown.size(); i += 4) differing += std::memcmp(&grown[i], &next[i], 3) != 0;
    EXPECT_EQ(differing, 0) << "pixels of the frame in which the buffers grew that differ from the next frame's";
}

TEST_F(GlRendererTest, OverlappingParticlesOfTwoMaterialsBlendInSceneOrder) {
    addCamera("Camera", 0, {0, 0, 0, 1});
    // Two materials made once, so each keeps its place in memory; one of the two scene orders
    // below runs against that place, whichever way round it is.
    auto solid = eng::Texture::solid(eng::Color::white());
    auto material = [&](eng::Color c) {
        auto m = std::make_shared<eng::Material>("Particles");
        m->mainTexture = solid;
        m->setColor(c);
        return m;
    };
    const std::shared_ptr<eng::Material> red = material({1, 0, 0, 1}), blue = material({0, 0, 1, 1});
    for (bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red, then blue" : "blue, then red");
        std::vector<eng::SceneObject*> effects;
        for (const auto& m : redFirst ? std::vector{red, blue} : std::vector{blue, red}) {
            eng::SceneObject* o = world->createObject("Effect");
            o->setPosition({0, 2, 0});
            auto* effect = o->addComponent<eng::ParticleEffect>();
            effect->playOnAwake = false;
            effect->rateOverTime = 0;
            effect->startSpeed = 0;
            effect->startSize = 4;
            effect->shape.radius = 0;
            effect->material = m;
            effect->emit(1);
            effects.push_back(o);
        }
        world->step();
        const auto centre = pixel(kWidth / 2, kHeight / 2);
        if (redFirst) {
            EXPECT_GT(centre[2], 200) << "blue, the later effect, on top";
        } else {
            EXPECT_GT(centre[0], 200) << "red, the later effect, on top";
        }
        for (eng::SceneObject* o : effects) world->destroy(o);
        world->step();
    }
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

TEST_F(GlRendererTest, MemoryStaysFlatWhileGeometryMovesEveryFrame) {
#if defined(__SANITIZE_ADDRESS__) || ASAN_BY_CLANG
    GTEST_SKIP() << "AddressSanitizer's quarantine of freed memory grows the resident size by itself";
#endif
    // No pixel is looked at here: a small viewport streams the same geometry and spares the
    // software rasteriser most of its work.
    world->screen().width = kWidth / 10;
    world->screen().height = kHeight / 10;
    addCamera("Camera", 0, {0.6f, 0.8f, 1, 1});
    std::vector<eng::SceneObject*> moving;
    for (int i = 0; i < 300; ++i) moving.push_back(addBox(float(i % 10) - 5.f, float(i / 10)));
    for (int i = 0; i < 3; ++i) {
        auto* effect = world->createObject("Effect")->addComponent<eng::ParticleEffect>();
        effect->rateOverTime = 60;
        effect->play();
    }
    // No buffer swaps: nothing but the renderer itself makes the driver let go of old data.
    auto run = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (eng::SceneObject* o : moving) o->translate({0, 0, 0.001f});
            world->step();
        }
    };
    run(100);
    ASSERT_GT(stats().streamedVertices, 300 * drawnBoxVertices() - 1);
    const std::size_t before = residentBytes();
    run(500);
    const std::size_t after = residentBytes();
    // 500 frames of 300 streamed boxes are 170 MB of vertices if each frame's copy is kept.
    EXPECT_LT(after, before + 24u * 1024 * 1024) << "resident " << before / 1024 / 1024 << " MB, then "
                                                 << after / 1024 / 1024 << " MB";
}

}  // namespace

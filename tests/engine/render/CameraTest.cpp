/*
 * Checks the camera's mapping between world space and screen pixels in both directions, plus what
 * is built on it: rays, viewports and visibility of boxes. Screen points are in pixels with the
 * origin at the bottom left, and their z is the distance along the camera's forward. The fixture
 * puts one camera at z = -10 looking along +z, so the world origin lies at depth 10. Expected
 * values come from the geometry of the view or from mapping there and back. The last tests cover
 * reading settings from JSON and copying them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/engine/support/VecExpect.h"

using eng::Camera;
using eng::Vec2;
using eng::Vec3;

namespace {

// A portrait screen with an aspect of 540 / 960 = 0.5625. With unequal sides, swapping width and
// height in a formula shows up as a wrong result.
constexpr int W = 540, H = 960;

using test::expectNear;

}  // namespace

// Holds a world with one camera object in it. The world owns the object and the component, so the
// two pointers are valid only as long as it lives.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        object = world.createObject("Main Camera");
        camera = object->addComponent<Camera>();
        object->setPosition({0, 0, -10});
    }
    eng::World world;
    eng::SceneObject* object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, CameraBehindTheOriginSeesPlusXOnTheRightAndPlusYAtTheTop) {
    Vec3 centre = camera->worldToScreen({0, 0, 0}, W, H);
    // The origin is on the axis, so it lands at the middle of the screen (270, 480), 10 units
    // away.
    expectNear(centre, {W / 2.f, H / 2.f, 10}, 1e-3f, "origin");

    Vec3 right = camera->worldToScreen({1, 0, 0}, W, H);
    EXPECT_GT(right.x, W / 2.f);
    EXPECT_NEAR(right.y, H / 2.f, 1e-3f);
    Vec3 up = camera->worldToScreen({0, 1, 0}, W, H);
    // Screen y grows upwards, unlike in many window systems.
    EXPECT_GT(up.y, H / 2.f);
    EXPECT_NEAR(up.x, W / 2.f, 1e-3f);

    // Turned round to look back at the origin from +z, the same point is on the left.
    object->setPosition({0, 0, 10});
    object->setEuler({0, 180, 0});
    EXPECT_LT(camera->worldToScreen({1, 0, 0}, W, H).x, W / 2.f);
    EXPECT_NEAR(camera->worldToScreen({0, 0, 0}, W, H).z, 10, 1e-4f);
}

TEST_F(CameraTest, FrustumEdgesMeetTheScreenEdges) {
    // Vertical field of view 60: at distance 10 the top edge is 10 * tan(30) above the axis;
    // the horizontal half-width is that times the aspect.
    camera->setFieldOfView(60);
    // About 5.77 for the half-height and, times 0.5625, about 3.25 for the half-width.
    const float half = 10 * std::tan(eng::kPi / 6), aspect = float(W) / float(H);
    expectNear(camera->worldToScreen({0, half, 0}, W, H), {W / 2.f, H, 10}, 1e-2f, "top");
    expectNear(camera->worldToScreen({-half * aspect, -half, 0}, W, H), {0, 0, 10}, 1e-2f, "bottom-left");

    camera->setOrthographic(true);
    camera->setOrthographicSize(3);
    // The orthographic size is half the visible height, so y = 3 is the top edge at any distance.
    // The depth is 50 + 10 = 60, as the camera stands at -10.
    expectNear(camera->worldToScreen({3 * aspect, 3, 50}, W, H), {W, H, 60}, 1e-2f, "orthographic corner");

    // Perspective shrinks with distance; orthographic does not.
    camera->setOrthographic(false);
    // At depth 10 the point lies about 83 pixels right of the centre, at x = 353; at depth 30 only
    // a third of that, at about 298.
    EXPECT_LT(camera->worldToScreen({1, 0, 20}, W, H).x, camera->worldToScreen({1, 0, 0}, W, H).x);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        const char* what;
        bool orthographic;
        Vec3 position;
        Vec3 euler;
        eng::Rect viewport;
    };
    const Case cases[] = {
        {"perspective", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective, turned and tilted", false, {3, 4, -2}, {15, 200, 10}, {0, 0, 1, 1}},
        {"perspective, right half viewport", false, {0, 1, 0}, {0, 90, 0}, {0.5f, 0, 0.5f, 1}},
        {"orthographic", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"orthographic, turned, lower viewport", true, {-5, 2, 1}, {30, 45, 0}, {0, 0, 1, 0.25f}},
    };
    // Corners, inner points and depths from 0.5 to 250. Some lie outside the smaller viewports,
    // such as x = 0 for the right half, so the mapping must carry on past the viewport's edges.
    const Vec3 screens[] = {{0, 0, 1}, {W, H, 5}, {123, 456, 10}, {W / 2.f, H / 2.f, 0.5f}, {10, 900, 250}};
    for (const auto& c : cases) {
        // All cases share one camera, so each sets all four values; one left out would carry over
        // from the case before.
        camera->setOrthographic(c.orthographic);
        object->setPosition(c.position);
        object->setEuler(c.euler);
        camera->setViewport(c.viewport);
        for (const Vec3& s : screens) {
            Vec3 world = camera->screenToWorld(s, W, H);
            expectNear(camera->worldToScreen(world, W, H), s, 2e-2f, c.what);
            // z is the distance along the forward.
            EXPECT_NEAR(glm::dot(world - object->position(), object->forward()), s.z, 1e-3f) << c.what;
        }
        // The other direction, starting from a world point. In the turned and tilted case this
        // point is behind the camera, so a negative depth has to survive the round trip too.
        const Vec3 point(0.5f, -1, 7);
        expectNear(camera->screenToWorld(camera->worldToScreen(point, W, H), W, H), point, 2e-3f, c.what);
    }
}

TEST_F(CameraTest, ViewportPlacesTheImageInPartOfTheScreen) {
    // x, y, width and height as fractions of the screen: the lower right quarter. Its middle is at
    // 0.5 + 0.25 = 0.75 of the width and 0.25 of the height, which is pixel (405, 240).
    camera->setViewport({0.5f, 0, 0.5f, 0.5f});
    Vec3 centre = camera->worldToScreen({0, 0, 0}, W, H);
    EXPECT_NEAR(centre.x, 0.75f * W, 1e-2f);
    EXPECT_NEAR(centre.y, 0.25f * H, 1e-2f);
    // Both sides are halved, 270 by 480, so the aspect is that of the full screen.
    EXPECT_NEAR(camera->aspect(W, H), float(W) / float(H), 1e-5f);
    EXPECT_EQ(camera->pixelRect(W, H), eng::Rect(W / 2.f, 0, W / 2.f, H / 2.f));
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    object->setPosition({1, 2, 3});
    object->setEuler({20, -30, 0});
    for (bool ortho : {false, true}) {
        camera->setOrthographic(ortho);
        // Away from the centre, so a perspective ray here differs from the forward and the
        // projection is really tested.
        const Vec2 screen(100, 700);
        eng::Ray ray = camera->screenPointToRay(screen, W, H);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        EXPECT_NEAR(camera->worldToScreen(ray.origin, W, H).z, camera->nearClip(), 1e-4f);
        // Any point further along the ray must project to the same pixel; only its depth changes,
        // so z is not compared.
        Vec3 onRay = ray.at(25);
        Vec3 back = camera->worldToScreen(onRay, W, H);
        EXPECT_NEAR(back.x, screen.x, 0.05f) << ortho;
        EXPECT_NEAR(back.y, screen.y, 0.05f) << ortho;
        if (ortho) expectNear(ray.direction, object->forward(), 1e-4f, "orthographic rays are parallel");
    }
    // The centre ray is the forward.
    camera->setOrthographic(false);
    expectNear(camera->screenPointToRay({W / 2.f, H / 2.f}, W, H).direction, object->forward(), 1e-4f, "centre");
}

TEST_F(CameraTest, CanSeeTestsBoxesAgainstTheViewVolume) {
    // Brings the far plane close enough that the box at z = 200, some 210 units away, lies beyond
    // it.
    camera->setFarClip(100);
    struct Case {
        Vec3 center;
        Vec3 extents;
        bool seen;
    };
    // Extents are half sizes. The narrow box at x = 40 starts at 39.5, far outside the half-width
    // of 3.25; with an extent of 38 it starts at 2 and counts as seen, although its centre is out
    // of view.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
        {{0, 0, -20}, {0.5f, 0.5f, 0.5f}, false},    // behind
        {{0, 0, 200}, {0.5f, 0.5f, 0.5f}, false},    // beyond the far plane
        {{40, 0, 0}, {0.5f, 0.5f, 0.5f}, false},     // far to the right at distance 10
        {{40, 0, 0}, {38, 0.5f, 0.5f}, true},        // wide enough to reach into view (half-width 3.25)
        {{0, 0, -10}, {0.5f, 0.5f, 0.5f}, true},     // around the camera itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(camera->canSee({c.center, c.extents}, W, H), c.seen) << c.center.x << "," << c.center.z;
}

TEST_F(CameraTest, ReadsItsFieldsAndNamesABadOne) {
    camera->readJson(nlohmann::json::parse(R"({"clearFlags": "SolidColor", "backgroundColor": "#336699",
        "fieldOfView": 45, "depth": 2, "cullingMask": [0, 5], "viewport": [0, 0.5, 1, 0.5],
        "orthographic": true, "orthographicSize": 4, "nearClip": 0.1, "farClip": 50})"));
    EXPECT_EQ(camera->clearFlags(), eng::ClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), eng::Color::fromBytes(0x33, 0x66, 0x99));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 45);
    EXPECT_FLOAT_EQ(camera->depth(), 2);
    // The JSON lists layer numbers and the camera keeps a bit mask: layers 0 and 5 give 1 + 32 =
    // 33.
    EXPECT_EQ(camera->cullingMask(), (1u << 0) | (1u << 5));
    EXPECT_TRUE(camera->drawsLayer(5));
    EXPECT_FALSE(camera->drawsLayer(1));
    EXPECT_EQ(camera->viewport(), eng::Rect(0, 0.5f, 1, 0.5f));
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->farClip(), 50);

    struct Bad {
        const char* json;
        const char* field;
    };
    // An unknown name, a layer number out of range and a value of the wrong type, each of which
    // must throw.
    const Bad bad[] = {{R"({"clearFlags": "Sky"})", "clearFlags"},
                       {R"({"cullingMask": [40]})", "cullingMask"},
                       {R"({"fieldOfView": "wide"})", "fieldOfView"}};
    for (const auto& b : bad) {
        try {
            camera->readJson(nlohmann::json::parse(b.json));
            // Reached only if nothing was thrown, which is a failure in itself.
            ADD_FAILURE() << b.json;
        } catch (const eng::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(b.field), std::string::npos) << e.what();
        }
    }
}

TEST_F(CameraTest, CopiesCarryTheirSettings) {
    camera->setFieldOfView(35);
    camera->setClearFlags(eng::ClearFlags::DepthOnly);
    camera->setCullingMask(0b1010);
    // Copies the object with its components; the checks below want a separate camera with equal
    // settings.
    eng::SceneObject* copy = world.instantiate(*object);
    auto* copied = copy->getComponent<Camera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, camera);
    EXPECT_FLOAT_EQ(copied->fieldOfView(), 35);
    EXPECT_EQ(copied->clearFlags(), eng::ClearFlags::DepthOnly);
    EXPECT_EQ(copied->cullingMask(), 0b1010u);
    // Changing the copy must leave the source at 35, so the settings are held by value and not
    // shared.
    copied->setFieldOfView(80);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35);
}

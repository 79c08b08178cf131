/*
 * Puts a camera and its aspect controller into a bare world, sets the screen size, steps a frame
 * and reads back the camera's vertical angle. The controller gets its camera by object name from
 * JSON, so the JSON has to be read before the step or activation that looks the name up. One test
 * checks the resulting angles for several screen shapes; the other checks that the angle stays put
 * while there is no camera or no screen area.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraAspectController.h"

using Game::GameCameraAspectController;

TEST(GameCameraAspectControllerTest, TheHorizontalViewOfTheReferenceScreenIsKept) {
    struct Row {
        int width, height;
        float baseFov;
        float fov;
    };
    // The tangent of half the vertical angle scales with 0.5625 / (width / height). For 1080x2340
    // that is tan(30°) * 0.5625 / 0.4615 = 0.7036, half an angle of 35.13°, so 70.26°.
    const Row rows[] = {
        {1080, 1920, 60, 60},      // the reference screen itself
        {540, 960, 60, 60},        // 9:16 at another size
        {1080, 2340, 60, 70.26f},  // 9:19.5: taller, so a larger vertical angle
        {1080, 1080, 60, 35.98f},  // square: wider, so a smaller one
        {540, 960, 50, 50},
    };
    for (const Row& r : rows) {
        eng::World world;
        world.screen().width = r.width;
        world.screen().height = r.height;
        eng::SceneObject* cam = world.createObject("StageCamera");
        auto* camera = cam->addComponent<eng::Camera>();
        auto* aspect = cam->addComponent<GameCameraAspectController>();
        aspect->readJson({{"m_Camera", "StageCamera"}, {"m_BaseFieldOfView", r.baseFov}});
        world.step();
        EXPECT_NEAR(camera->fieldOfView(), r.fov, 0.01f) << r.width << "x" << r.height;
        // Horizontal angle of the result equals the reference screen's.
        EXPECT_NEAR(GameCameraAspectController::CalcHorizontalFOV(camera->fieldOfView(), float(r.width) / float(r.height)),
                    GameCameraAspectController::CalcHorizontalFOV(r.baseFov, 0.5625f), 1e-3f);
    }
}

TEST(GameCameraAspectControllerTest, WithoutACameraOrAScreenNothingChanges) {
    eng::World world;
    eng::SceneObject* cam = world.createObject("Cam");
    auto* camera = cam->addComponent<eng::Camera>();
    // 42 differs from the 60 the controller would set, so an unwanted write shows up.
    camera->setFieldOfView(42);
    auto* none = cam->addComponent<GameCameraAspectController>();
    world.screen().width = 1080;
    world.screen().height = 2340;
    world.step();
    EXPECT_EQ(none->m_Camera.get(), nullptr) << "none by default";
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 42);

    // The capture starts before the bad name is given, so the error logged for it is caught.
    eng::LogCapture log;
    eng::SceneObject* other = world.createObject("Other");
    auto* wrong = other->addComponent<GameCameraAspectController>();
    wrong->readJson({{"m_Camera", "NoCamera"}});
    eng::SceneObject* late = world.createObject("Late");
    // Switched off before the component is added, so that the lookup waits until the JSON has been
    // read.
    late->setActive(false);
    auto* named = late->addComponent<GameCameraAspectController>();
    named->readJson({{"m_Camera", "Cam"}});
    late->setActive(true);  // first active now: the name is looked up
    EXPECT_EQ(named->m_Camera.get(), camera);
    // The camera is found by now, so only the zero height can hold the change back.
    world.screen().height = 0;
    world.step();
    EXPECT_TRUE(log.contains("GameCameraAspectController on \"Other\": m_Camera \"NoCamera\" is no camera object"));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 42) << "a screen without area has no shape to keep";
    // 1080x1920 has the reference shape, so the default base angle of 60 comes out unchanged. The
    // angle is thus also set on a later frame, once the screen has an area.
    world.screen().height = 1920;
    world.step();
    EXPECT_NEAR(camera->fieldOfView(), 60, 1e-3f);
    EXPECT_EQ(wrong->m_Camera.get(), nullptr);
}

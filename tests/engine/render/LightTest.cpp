/*
 * Tests how a light reads its fields from JSON and takes its direction from its object, and that
 * render settings are held per world. The settings test keeps two worlds side by side, changes one
 * and checks that the other still has its defaults.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

TEST(LightTest, SpotLightFieldsAndDirection) {
    eng::World world;
    auto* object = world.createObject("SpotLight_Bad");
    auto* light = object->addComponent<eng::Light>();
    light->readJson(nlohmann::json::parse(
        R"({"lightType": "Spot", "color": [1, 0.9, 0.8], "intensity": 5, "range": 10, "spotAngle": 40})"));
    EXPECT_EQ(light->type(), eng::LightType::Spot);
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(light->color(), eng::Color(1, 0.9f, 0.8f, 1));
    EXPECT_FLOAT_EQ(light->intensity(), 5);
    EXPECT_FLOAT_EQ(light->range(), 10);
    EXPECT_FLOAT_EQ(light->spotAngle(), 40);

    object->setEuler({90, 0, 0});  // pitched down
    // The light has no direction field in the JSON: turning the object by 90 degrees about x
    // points it straight down, towards -y.
    EXPECT_NEAR(light->direction().y, -1, 1e-5f);

    // An unknown type name throws and does not fall back to a default type.
    EXPECT_THROW(light->readJson(nlohmann::json::parse(R"({"lightType": "Area"})")), eng::FieldError);
}

TEST(LightTest, RenderSettingsBelongToTheirWorld) {
    eng::World a, b;
    auto& settings = eng::RenderSettings::of(a);
    // Compares addresses: both ways of asking must reach the same settings object, not an equal
    // copy.
    EXPECT_EQ(&settings, &a.renderSettings());
    EXPECT_EQ(settings.ambientLight, eng::Color::white());
    EXPECT_FALSE(settings.fog);
    EXPECT_EQ(settings.skyMaterial, nullptr);

    settings.ambientLight = eng::Color::white() * 0.6f;
    settings.skyMaterial = std::make_shared<eng::Material>("Sky");
    EXPECT_EQ(eng::RenderSettings::of(a).ambientLight, eng::Color::white() * 0.6f);
    // The second world was created before the change and still shows white and no sky.
    EXPECT_EQ(eng::RenderSettings::of(b).ambientLight, eng::Color::white());
    EXPECT_EQ(eng::RenderSettings::of(b).skyMaterial, nullptr);
}

/*
 * Checks that UI components can be created by registered name and filled from JSON fields, and
 * that a bad value raises a FieldError which helps to find the mistake. Components come back as a
 * base type, so the results are read through dynamic_cast.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace {

using eng::Vec2;

TEST(UiComponentsTest, ReadFieldsByName) {
    auto& registry = eng::ComponentRegistry::global();
    for (const char* name : {"Canvas", "UiRect", "Image", "RawImage", "Text", "Shadow", "Slider", "Button", "UiEventSystem"})
        EXPECT_TRUE(registry.has(name)) << name;

    auto made = registry.create("UiRect");
    made->readJson({{"anchorMin", {0, 0}}, {"anchorMax", {1, 0.5}}, {"pivot", {0, 1}}, {"sizeDelta", {10, 20}}});
    auto* r = dynamic_cast<eng::UiRect*>(made.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->anchorMax(), Vec2(1, 0.5f));
    EXPECT_EQ(r->pivot(), Vec2(0, 1));

    auto canvas = registry.create("Canvas");
    canvas->readJson({{"renderMode", "WorldSpace"}, {"sortingOrder", 3}, {"referenceResolution", {720, 1280}}});
    EXPECT_EQ(dynamic_cast<eng::Canvas&>(*canvas).renderMode(), eng::CanvasRenderMode::WorldSpace);
    EXPECT_EQ(dynamic_cast<eng::Canvas&>(*canvas).sortingOrder(), 3);

    struct Bad {
        const char* type;
        nlohmann::json fields;
        const char* mentions;
    };
    // The third entry is text the error must contain. For most rows it is the field's name; for
    // the unknown render mode it is a valid choice, so the message has to list what is accepted.
    const Bad bad[] = {
        {"UiRect", {{"pivot", "middle"}}, "pivot"},
        {"Canvas", {{"renderMode", "Sideways"}}, "ScreenSpaceOverlay"},
        {"Image", {{"fillOrigin", "Middle"}}, "fillOrigin"},
        {"Text", {{"fontSize", "big"}}, "fontSize"},
        {"Slider", {{"direction", 7}}, "direction"},
    };
    for (const auto& b : bad) {
        auto c = registry.create(b.type);
        try {
            c->readJson(b.fields);
            // Reached only when readJson returns normally, which means that the bad value was
            // taken.
            ADD_FAILURE() << b.type << " accepted " << b.fields.dump();
        } catch (const eng::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace

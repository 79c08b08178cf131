/*
 * Fills one canvas with a grid of small elements, eight to a row. The index alone decides an
 * element's place, kind and colour, so equal counts give equal HUDs from run to run.
 */
#pragma once
// A HUD of `count` UI elements for the render benchmark: gauges, icons, labels and a bar, as
// the in-game HUD has them.
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace bench {

inline void buildHud(eng::World& world, int count) {
    eng::SceneObject* canvasObject = world.createObject("HUD");
    canvasObject->addComponent<eng::Canvas>();
    canvasObject->addComponent<eng::UiRect>();
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = world.createObject("Element" + std::to_string(i), canvasObject);
        auto* rect = o->addComponent<eng::UiRect>();
        rect->setAnchorMin({0, 1});
        rect->setAnchorMax({0, 1});
        rect->setPivot({0, 1});
        // Anchors and pivot share one corner, so this offset places the element's own corner.
        // Element 9 is in column 1 of row 1, at (165, -170).
        rect->setAnchoredPosition({40.f + float(i % 8) * 125.f, -40.f - float(i / 8) * 130.f});
        rect->setSizeDelta({110, 110});
        // Of every four elements the second is a radial gauge, the fourth a label and the other
        // two plain images. Element 3 reads "21%".
        if (i % 4 == 3) {
            auto* text = o->addComponent<eng::Text>();
            text->setText(std::to_string(i * 7) + "%");
            text->setFontSize(40);
        } else {
            auto* image = o->addComponent<eng::Image>();
            image->setColor(eng::Color(0.9f, 0.4f + 0.1f * float(i % 5), 0.5f, 0.9f));
            if (i % 4 == 1) {
                image->setType(eng::Image::Type::Filled);
                image->setFillMethod(eng::FillMethod::Radial360);
                image->setFillAmount(0.6f);
            }
        }
    }
}

}  // namespace bench

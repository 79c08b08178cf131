/*
 * Gives each UI test its own world, since googletest builds a new fixture per test, so objects and
 * screen changes do not carry over. A fixture that overrides SetUp has to call this one to get the
 * portrait screen. The builders return plain pointers to objects created through the world.
 */
#pragma once
// A world with a portrait screen and helpers that build canvases and UI rectangles.
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Rect.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace uitest {

inline void expectRect(const eng::Rect& r, const eng::Rect& want, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, want.x, eps);
    EXPECT_NEAR(r.y, want.y, eps);
    EXPECT_NEAR(r.width, want.width, eps);
    EXPECT_NEAR(r.height, want.height, eps);
}

inline void expectVec(eng::Vec2 v, eng::Vec2 want, float eps = 1e-3f) {
    EXPECT_NEAR(v.x, want.x, eps);
    EXPECT_NEAR(v.y, want.y, eps);
}

// Tests often fill this by position, so the field order matters. The defaults give a 100 x 100
// rect centred in its parent.
struct RectSpec {
    eng::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    eng::Vec2 position{0, 0}, sizeDelta{100, 100};
};

class UiWorld : public ::testing::Test {
protected:
    void SetUp() override { setScreen(1080, 1920); }

    void setScreen(int w, int h) {
        world.screen().width = w;
        world.screen().height = h;
    }
    eng::Vec2 screen() { return {float(world.screen().width), float(world.screen().height)}; }

    eng::SceneObject* makeCanvas(const std::string& name, int sortingOrder = 0) {
        eng::SceneObject* o = world.createObject(name);
        o->addComponent<eng::Canvas>()->setSortingOrder(sortingOrder);
        o->addComponent<eng::UiRect>();
        return o;
    }

    eng::SceneObject* makeRect(eng::SceneObject* parent, const std::string& name, const RectSpec& s = {}) {
        eng::SceneObject* o = world.createObject(name, parent);
        auto* r = o->addComponent<eng::UiRect>();
        // sizeDelta and position are measured against the anchors and pivot, which are set first.
        r->setAnchors(s.anchorMin, s.anchorMax);
        r->setPivot(s.pivot);
        r->setSizeDelta(s.sizeDelta);
        r->setAnchoredPosition(s.position);
        return o;
    }

    // Dereferences unchecked: the object must carry a UiRect, as those from both builders do.
    static eng::UiRect& rectOf(eng::SceneObject* o) { return *o->getComponent<eng::UiRect>(); }

    eng::World world;
};

}  // namespace uitest

#pragma once
// Tells whether the pointer is over its UI element (the tap-area check of the main game).
#include "engine/scene/Behaviour.h"

class TestIsCheckDrawArea : public eng::BehaviourOf<TestIsCheckDrawArea> {
public:
    bool m_IsDrawArea = false;

    std::string_view typeName() const override { return "TestIsCheckDrawArea"; }
    bool IsDrawArea() const { return m_IsDrawArea; }
    void onPointerEnter(const eng::PointerEvent&) override { m_IsDrawArea = true; }
    void onPointerExit(const eng::PointerEvent&) override { m_IsDrawArea = false; }
};

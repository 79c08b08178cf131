#pragma once
// Rebuilds its text's geometry ten times a second, so that a vertex effect on the text
// (a wave, say) moves while the loading screen shows.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Text;
}

class TestLoadingText : public eng::BehaviourOf<TestLoadingText> {
public:
    static constexpr float UpdateTime = 0.1f;

    bool m_IsUpdate = true;
    float m_Time = 0;
    eng::Ref<eng::Text> m_LoadingText;
    // How often the geometry was marked for rebuilding (for tests and the debug overlay).
    int m_RebuildCount = 0;

    std::string_view typeName() const override { return "TestLoadingText"; }
    void onStart() override;
    void onUpdate() override;
};

#pragma once
// The loading ring: its filled image fills in half a second, holds a quarter, empties the
// way it came and holds again, the sweep direction flipping at every hold.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
}

class TestLoadingImage : public eng::BehaviourOf<TestLoadingImage> {
public:
    enum class ProcImage : std::int32_t { None = 0, FillIn = 1, Wait = 2, FillOut = 3 };
    static constexpr float FillTime = 0.5f;
    static constexpr float WaitTime = 0.25f;

    bool m_IsUpdate = true;
    float m_Time = 0;
    float m_WaitTime = 0;
    eng::Ref<eng::Image> m_LoadingImage;
    ProcImage m_ProcImage = ProcImage::None;

    std::string_view typeName() const override { return "TestLoadingImage"; }
    void onStart() override;
    void onUpdate() override;
};

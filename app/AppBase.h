#pragma once
// The template that menu-like scene scripts follow: hang the scene's canvas under the
// shared UI, fade in, wait for a choice (the right mouse button returns), fade out, give the
// canvas back and leave to the previous scene.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/Behaviour.h"

class AppBase : public eng::BehaviourOf<AppBase> {
public:
    enum class SelectNo : std::int32_t { None = -1, Test_001 = 0, Return = 1 };
    enum class MenuPhase : std::int32_t {
        None = 0,
        Start = 1,
        FadeInSet = 2,
        FadeInWait = 3,
        Update = 4,
        FadeOutSet = 5,
        FadeOutWait = 6,
        End = 7,
    };
    static constexpr std::string_view MenuName = "シーン制御雛型";
    static constexpr float FadeTime = 0.5f;
    const std::array<std::string_view, 1> NextSceneName{"Test_001"};

    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;

    std::string_view typeName() const override { return "AppBase"; }
    void onStart() override;
    void onUpdate() override;

    eng::Routine Start();
    eng::Routine PreQoSys();
    void PostQoSys();
    void OnClick_Button_Test_001() { m_SelectNo = SelectNo::Test_001; }
};

#pragma once
// The splash the debug main menu's "game start" opens: the game's name over the loading
// ring for a moment, then the debug settings screen ("TestSetting"), where the stage and
// the debug switches are chosen before the title.
#include <string_view>

#include "engine/scene/Behaviour.h"

class SplashScreen : public eng::BehaviourOf<SplashScreen> {
public:
    static constexpr std::string_view MenuName = "スプラッシュ";
    static constexpr std::string_view NextSceneName = "TestSetting";
    static constexpr float ShowTime = 1.5f;

    std::string_view typeName() const override { return "SplashScreen"; }
    void onStart() override;

    eng::Routine Start();
};

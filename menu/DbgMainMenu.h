#pragma once
// The debug main menu (scene "DbgMainMenu"), the bottom entry of every navigation list: the
// splash (and from there the debug settings), the title or the save/load test. A choice is
// saved at once; from the title or the save test every later scene change returns here.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/Behaviour.h"

class DbgMainMenu : public eng::BehaviourOf<DbgMainMenu> {
public:
    enum class SelectNo : std::int32_t { None = -1, Game_Start = 0, MenuTitle = 1, TestSaveLoad = 2, MainGame_DebugMode = 3 };
    enum class MenuPhase : std::int32_t { None = 0, Start = 1, FadeInSet = 2, FadeInWait = 3, Update = 4, FadeOutSet = 5, FadeOutWait = 6, End = 7 };
    static constexpr std::array<std::string_view, 3> NextSceneName{"SplashScreen", "MenuTitle", "TestSaveLoad"};
    static constexpr std::string_view MenuName = "デバッグメニュー";
    static constexpr float FadeTime = 0.01f;

    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;

    std::string_view typeName() const override { return "DbgMainMenu"; }
    void onStart() override;
    void onUpdate() override;

    void OnClick_Button_Game_Start() { Choose(SelectNo::Game_Start); }
    void OnClick_Button_MenuTitle() { Choose(SelectNo::MenuTitle); }
    void OnClick_Button_TestSaveLoad() { Choose(SelectNo::TestSaveLoad); }

    eng::Routine Start();
    eng::Routine PreQoSys();
    void PostQoSys();

private:
    void Choose(SelectNo no);
};

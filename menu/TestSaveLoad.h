#pragma once
// The save/load test (scene "TestSaveLoad"): save, load and delete the save file by hand;
// "SAVE DATA ON/OFF" tells whether the file exists. Back returns to the debug main menu.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Text;
}

class TestSaveLoad : public eng::BehaviourOf<TestSaveLoad> {
public:
    enum class SelectNo : std::int32_t { None = -1, DbgMainMenu = 0 };
    enum class MenuPhase : std::int32_t { None = 0, Start = 1, FadeInSet = 2, FadeInWait = 3, Update = 4, FadeOutSet = 5, FadeOutWait = 6, End = 7 };
    enum class TextNo : std::int32_t { Exist = 0, PlayerRank = 1, PlayerExp = 2 };
    static constexpr std::array<std::string_view, 1> NextSceneName{"DbgMainMenu"};
    static constexpr std::string_view MenuName = "セーブロードテスト";
    static constexpr float FadeTime = 0.01f;

    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;
    std::vector<eng::Ref<eng::Text>> m_Texts;

    std::string_view typeName() const override { return "TestSaveLoad"; }
    void onStart() override;
    void onUpdate() override;

    void OnClick_Button_Back() { m_SelectNo = SelectNo::DbgMainMenu; }
    void OnClick_Button_Save();
    void OnClick_Button_Load();
    void OnClick_Button_Delete();
    void UpdateText();

    eng::Routine Start();
    eng::Routine PreQoSys();
    void PostQoSys();
};

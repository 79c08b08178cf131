#pragma once
// The debug settings screen (scene "TestSetting"): pick the stage the next game starts at,
// switch the result text and the debug stage, lock the gimmick seed, delete the save data,
// then start into the title (or the test scene again). The chosen side of each switch is
// yellow, the other white.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class DebugSet : public eng::BehaviourOf<DebugSet> {
public:
    enum class SelectNo : std::int32_t { None = -1, Title = 0 };
    enum class MenuPhase : std::int32_t { None = 0, FadeInSet = 1, FadeInWait = 2, Start = 3, Update = 4, End = 5 };
    enum class ImageNo : std::int32_t {
        ReseltTextOn = 0, ReseltTextOff, PlayerGirl, PlayerBoy, DebugStageOn, DebugStageOff, SaveDataDelete, Max
    };
    enum class TextNo : std::int32_t { Debug_NowStageNo = 0, GimmickSeed = 1 };
    enum class GoNo : std::int32_t { Debug_StageNoSelect = 0, Debug_Content = 1 };
    static constexpr std::array<std::string_view, 2> NextSceneName{"MenuTitle", "TestSetting"};
    static constexpr std::string_view MenuName = "debug";
    static constexpr float FadeTime = 0.5f;
    static constexpr float CoverTime = 0.2f;
    static constexpr float WaitTime = 1.5f;
    static constexpr eng::Color Chosen{1, 235.f / 255, 4.f / 255, 1};
    static constexpr eng::Color NotChosen{1, 1, 1, 1};
    // The stage buttons' grid in the picker.
    static constexpr int ButtonColumns = 6;
    static constexpr eng::Vec2 ButtonStep{150, -130};

    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;
    std::vector<eng::Ref<eng::Image>> m_Images;
    std::vector<eng::Ref<eng::Text>> m_Texts;
    std::vector<eng::Ref<eng::SceneObject>> m_Gos;
    eng::Ref<eng::SceneObject> m_DebugCanvas;
    bool m_IsStart = false;
    bool m_IsTestStage = false;

    std::string_view typeName() const override { return "DebugSet"; }
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void OnClick_Start() { m_IsStart = true; }
    void OnClick_TestStageStart() {
        m_IsStart = true;
        m_IsTestStage = true;
    }
    void OnClick_ResultText_On();
    void OnClick_ResultText_Off();
    void OnClick_Player_Girl() { Highlight(ImageNo::PlayerGirl, ImageNo::PlayerBoy); }
    void OnClick_Player_Boy() { Highlight(ImageNo::PlayerBoy, ImageNo::PlayerGirl); }
    void OnClick_DebugStage_On();
    void OnClick_DebugStage_Off();
    void OnClick_RandomSeedAdd();
    void OnClick_Button_DebugStageSelect();
    void OnClick_SaveDataDelete();
    void TransitionLoad();

    eng::Routine Start();
    eng::Routine PreQoSys();
    void PostQoSys();
    eng::Routine ProcTransitionLoad();

    // For tests: what a click on stage button `no` (0-based) does.
    void ClickStageButton(int no) { OnClick_DebugStageSelect(no); }

private:
    void OnClick_DebugStageSelect(int no);
    void DebugSetStageNo();
    void Highlight(ImageNo yellow, ImageNo white);
    void ShowStageNo(int shown);
    void wireButtons();
    eng::Image* image(ImageNo no) const;
};

#pragma once
// The title scene's script (on "AppControl" of the scene "MenuTitle"): sets up the title's 3D
// set and canvases, preloads the main game in the background and, as soon as it is ready,
// hands over to it once: the title set is hidden and the preloaded main game is initialised
// and activated. The title stays open underneath; the main game shows the title set again
// when a game ends. It also holds the option panel and the way into the debug menus.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "menu/TitleOptionPanel.h"

class QosSimpleAudio;

namespace eng {
class Text;
}

class MenuTitle : public eng::BehaviourOf<MenuTitle> {
public:
    enum class SelectNo : std::int32_t { None = -1, GameStart = 0, Debug = 1 };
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
    enum class TextNo : std::int32_t { Debug_NowStageNo = 0 };
    using GoNo = menu::TitleOptionPanel::GoNo;
    // Objects of GoNo, found by name among active objects (index 7 is the stage picker's list).
    static constexpr std::array<std::string_view, 8> GoNames{
        "Option", "Button_OptionBack", "ConnectionError", "Daialog_Credit",
        "Image_VibrationOff", "Debug", "DebugStageSelect", "StageSelectContent"};
    static constexpr std::string_view MenuName = "タイトル画面";
    static constexpr std::array<std::string_view, 2> NextSceneName{"F", "DbgMainMenu"};
    static constexpr float DebugCoverTime = 0.4f;
    static constexpr float DebugWaitTime = 2.0f;

    std::string URL_TermsOfUse{menu::TermsOfUseUrl};
    std::string URL_PricacyPolicy{menu::PrivacyPolicyUrl};
    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;
    eng::Ref<QosSimpleAudio> m_Audio;
    std::vector<eng::Ref<eng::Text>> m_Texts;
    std::vector<eng::Ref<eng::SceneObject>> m_Gos;
    eng::Ref<eng::SceneObject> m_TitleLight;
    eng::Ref<eng::SceneObject> m_AppCanvas;
    eng::Ref<eng::SceneObject> m_BackGroundCanvas;
    eng::Ref<eng::SceneObject> m_Root;
    bool m_IsMainGameTestTransition = false;

    std::string_view typeName() const override { return "MenuTitle"; }
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // Shows the title light, background canvas and root.
    void Initialize();
    // Hands over to the preloaded main game; nothing while it is not loaded.
    void OnClick_Button_MainGameTest();
    void OnClick_Button_Option();
    void OnClick_Button_OptionBack() { m_Panel.OnClick_Button_OptionBack(); }
    void OnClick_Button_Credit() { m_Panel.OnClick_Button_Credit(); }
    void OnClick_Button_Vibration() { m_Panel.OnClick_Button_Vibration(); }
    void OnClick_Button_Music() { m_Panel.OnClick_Button_Music(); }
    void OnClick_Button_Se() { m_Panel.OnClick_Button_Se(); }
    void OnClick_Button_TermsOfUse() { menu::TitleOptionPanel::OpenAddress(world(), URL_TermsOfUse); }
    void OnClick_Button_PrivacyPolicy() { menu::TitleOptionPanel::OpenAddress(world(), URL_PricacyPolicy); }
    // Leaves for the debug main menu behind a covered transition.
    void OnClick_Button_Debug();

    eng::Routine Start();
    eng::Routine PreQoSys();
    void PostQoSys();
    // Run by the transition while the screen is covered: the music out, the background
    // scenes unloaded, the title canvas back to its scene.
    eng::Routine TransitionDebug();
    // Waits until the sprite-sheet cache is loaded.
    eng::Routine UpdateImagesRoutine();

    const menu::TitleOptionPanel& Panel() const { return m_Panel; }

private:
    void wireButtons();
    menu::TitleOptionPanel m_Panel;
    eng::RoutineHandle m_ImagesRoutine;
};

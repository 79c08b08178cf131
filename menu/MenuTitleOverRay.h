#pragma once
// The title overlay shown over the stage before play: the game's name, the stage number, the
// option panel and a tap anywhere on the screen to start. It talks to the game flow operator
// through m_Ope. A tap that lands on one of its own buttons (or on the open option panel) is
// that button's, and does not start the game.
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
class SceneObject;
class Text;
}  // namespace eng

namespace Game {
class GmOperator;
}

class MenuTitleOverRay : public eng::BehaviourOf<MenuTitleOverRay> {
public:
    enum class SelectNo : std::int32_t { None = -1, GameStart = 0, Debug = 1 };
    enum class MenuPhase : std::int32_t { None = 0, Start = 1, FadeInSet = 2, FadeInWait = 3, Update = 4, FadeOutSet = 5, FadeOutWait = 6, End = 7 };
    enum class TextNo : std::int32_t { Debug_NowStageNo = 0, StageNo = 1 };
    using GoNo = menu::TitleOptionPanel::GoNo;
    static constexpr std::string_view MenuName = "タイトル画面";
    static constexpr std::array<std::string_view, 1> NextSceneName{"DbgMainMenu"};

    std::string URL_TermsOfUse{menu::TermsOfUseUrl};
    std::string URL_PricacyPolicy{menu::PrivacyPolicyUrl};
    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;
    eng::Ref<QosSimpleAudio> m_Audio;
    std::vector<eng::Ref<eng::Text>> m_Texts;
    eng::Ref<eng::SceneObject> m_AppCanvas;
    eng::Ref<eng::SceneObject> m_BackGroundCanvas;
    eng::Ref<eng::SceneObject> m_Root;
    eng::Ref<Game::GmOperator> m_Ope;

    std::string_view typeName() const override { return "MenuTitleOverRay"; }
    void onStart() override;
    void onUpdate() override;

    // Registers the overlay as the main game's title.
    void Initialize();
    void SetReturnScene(Game::GmOperator* _Ope);
    // Rewrites the stage number text.
    void SetUpdateInfo();
    // The stage number as shown: at least two digits ("07", "12", "99").
    static std::string StageNoText(int stageNo);

    void OnClick_Button_Option() { m_Panel.OnClick_Button_Option(); }
    void OnClick_Button_OptionBack() { m_Panel.OnClick_Button_OptionBack(); }
    void OnClick_Button_Credit() { m_Panel.OnClick_Button_Credit(); }
    void OnClick_Button_Vibration() { m_Panel.OnClick_Button_Vibration(); }
    void OnClick_Button_Music() { m_Panel.OnClick_Button_Music(); }
    void OnClick_Button_Se() { m_Panel.OnClick_Button_Se(); }
    void OnClick_Button_TermsOfUse() { menu::TitleOptionPanel::OpenAddress(world(), URL_TermsOfUse); }
    void OnClick_Button_PrivacyPolicy() { menu::TitleOptionPanel::OpenAddress(world(), URL_PricacyPolicy); }
    // The overlay's own debug handler does nothing; its debug button is the title's.
    void OnClick_Button_Debug() {}
    void OnClick_Button_MainGameTest();

    const menu::TitleOptionPanel& Panel() const { return m_Panel; }

private:
    // Whether a touch at `screenPos` lands on one of the overlay's buttons.
    bool IsOnOwnButton() const;
    void wireButtons();
    menu::TitleOptionPanel m_Panel;
};

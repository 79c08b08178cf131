#pragma once
// The title scene's script (on "AppControl" of the scene "MenuTitle"), in its plain form:
// hangs the title canvas under the shared UI, preloads the main game in the background and,
// as soon as it is ready, hands over to it once: the title set is hidden and the preloaded
// main game is initialised and activated. The title stays open underneath; the main game
// shows the title set again when a game ends.
#include <cstdint>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class QosSimpleAudio;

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
    static constexpr std::string_view MenuName = "タイトル画面";

    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;
    eng::Ref<QosSimpleAudio> m_Audio;
    eng::Ref<eng::SceneObject> m_TitleLight;
    eng::Ref<eng::SceneObject> m_AppCanvas;
    eng::Ref<eng::SceneObject> m_BackGroundCanvas;
    eng::Ref<eng::SceneObject> m_Root;
    bool m_IsMainGameTestTransition = false;

    std::string_view typeName() const override { return "MenuTitle"; }
    void onStart() override;
    void onUpdate() override;

    // Shows the title light, background canvas and root.
    void Initialize();
    // Hands over to the preloaded main game; nothing while it is not loaded.
    void OnClick_Button_MainGameTest();

    eng::Routine Start();
    eng::Routine PreQoSys();
    void PostQoSys();
};

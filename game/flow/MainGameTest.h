#pragma once
// The main game's scene script, on the root "AppCanvas" of the scene "MainGame": finds the
// scene's roots, camera and light, sets the sky tint, creates the game flow operator, fades
// the screen in and owns the scene-wide lighting. It also relays the main game's buttons to
// the operator and can lead back to the title.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Camera;
class Light;
class SceneObject;
}  // namespace eng

namespace Game {

class GmOperator;

class MainGameTest : public eng::BehaviourOf<MainGameTest> {
public:
    enum class SelectNo : std::int32_t { None = -1, GameStart = 0, Next = 1 };
    enum class MenuPhase : std::int32_t {
        None = 0,
        Start = 1,
        FadeInSet = 2,
        FadeInWait = 3,
        Update = 4,
        GameOver = 5,
        FadeOutSet = 6,
        FadeOutWait = 7,
        End = 8,
    };

    static constexpr std::string_view MenuName = "MainGame";

    std::string_view typeName() const override { return "MainGameTest"; }
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    const float GameOverToResultTime = 0;
    eng::Color SkyBoxColor{0.5f, 0.5f, 0.5f, 0.5f};
    SelectNo m_SelectNo = SelectNo::None;
    MenuPhase m_MenuPhase = MenuPhase::None;
    eng::Ref<GmOperator> m_Ope;
    bool m_IsGameStart = false;
    float m_ResultMoveTimer = 0;
    eng::Ref<eng::Camera> m_TitleMainCamera;
    eng::Ref<eng::SceneObject> m_AppCanvas;
    eng::Ref<eng::SceneObject> m_Root;
    eng::Ref<eng::SceneObject> m_BackGroundCanvas;
    float m_AddResultGoTime = 0;
    eng::Ref<eng::Light> m_Light;
    eng::Color m_StLightColor{0, 0, 0, 1};

    // (Re)starts the main game with a fresh operator; nothing before the first frame.
    void Initialize();
    void SetGameOver(float addResultGoTime);
    void SetTransitionMainGameTest();
    void SetLightCol(bool isGameOver);
    void SetLightColRank2(bool isRank2);

    // Buttons.
    void OnClick_Button_Game_Start();
    void OnClick_Button_End();
    void OnClick_Buttn_ResetStage() {}
    void OnClick_Button_DebugButtonOnOff();
    void OnClick_Button_Debug_GameEnd();

    // Run while the screen is covered on the way back to the title.
    eng::Routine TransitionMainGameTest();

private:
    void setSkyTint(bool isDark);
};

}  // namespace Game

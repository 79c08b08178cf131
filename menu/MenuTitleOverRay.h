#pragma once
// The title overlay shown over the stage before play: the stage number and a tap anywhere to
// start. Only what the game flow needs so far: it registers itself with the main game's
// registry, shows the stage number and ends the title wait on a fresh tap; the option panel
// and debug screens are filled in by a later change.
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace Game {
class GmOperator;
}

class MenuTitleOverRay : public eng::BehaviourOf<MenuTitleOverRay> {
public:
    enum class MenuPhase : int { None = 0, Start = 1, FadeInSet = 2, FadeInWait = 3, Update = 4, FadeOutSet = 5, FadeOutWait = 6, End = 7 };

    std::string_view typeName() const override { return "MenuTitleOverRay"; }
    void onStart() override;
    void onUpdate() override;

    MenuPhase m_MenuPhase = MenuPhase::None;
    eng::Ref<eng::SceneObject> m_AppCanvas;
    eng::Ref<Game::GmOperator> m_Ope;

    void SetReturnScene(Game::GmOperator* _Ope);
    // Rewrites the stage number text.
    void SetUpdateInfo();
    // The stage number as shown: at least two digits ("07", "12", "99").
    static std::string StageNoText(int stageNo);

private:
    eng::Ref<eng::Text> m_StageNoText;
};

#pragma once
// The title scene's counterpart of the game flow operator, placed on the title's control
// object beside MenuTitle: the same start chain in skeleton form. It finds the title script,
// runs a one-frame load step, waits two seconds (then m_IsGame is set) and idles. The title's
// behaviour itself lives in MenuTitle and the title overlay.
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

class MenuTitle;

namespace Game {

class TitleOperator : public eng::BehaviourOf<TitleOperator> {
public:
    static constexpr float GameStartWait = 2.0f;

    bool m_IsGame = false;
    eng::Ref<MenuTitle> m_MenuTitle;

    std::string_view typeName() const override { return "TitleOperator"; }
    void onCreate() override;
    void onStart() override;

    void SetReset() {}
    void SetUpdatePlayer() {}

    eng::Routine Start();
    eng::Routine ResourceLoad();
    eng::Routine IsGameStart();
    eng::Routine OpeProc();

private:
    // The objects (with their transforms) of the title script's canvas and root.
    eng::SceneObject* GetAppCanvasTransform() const;
    eng::SceneObject* GetRootTransform() const;
};

}  // namespace Game

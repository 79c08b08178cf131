#pragma once
// The rainbow shimmer of outstanding results: GameRainbowRectCtrl owns a texture rectangle
// that scrolls sideways by two texture widths a second; a GameRainbowCtrl on a raw image,
// once switched on, copies that rectangle into its image every frame, so that every image
// driven by one rectangle scrolls in step.
#include "engine/render/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class RawImage;
}

namespace Game {

class GameRainbowRectCtrl : public eng::BehaviourOf<GameRainbowRectCtrl> {
public:
    static constexpr float ScrollSpeed = 2;
    std::string_view typeName() const override { return "GameRainbowRectCtrl"; }
    void onStart() override { m_Rect = eng::Rect{0, 0, 1, 1}; }
    void onUpdate() override { m_Rect.x += ScrollSpeed * deltaTime(); }
    const eng::Rect& GetRect() const { return m_Rect; }

    eng::Rect m_Rect{0, 0, 1, 1};
};

class GameRainbowCtrl : public eng::BehaviourOf<GameRainbowCtrl> {
public:
    std::string_view typeName() const override { return "GameRainbowCtrl"; }
    void onStart() override;
    void onUpdate() override;
    void onDisable() override { SetProcEnd(); }

    void SetInfo(GameRainbowRectCtrl* rectCtrl);
    void SetProcEnd();

    bool m_IsUpdate = false;
    bool m_IsAlphaSet = false;
    eng::Ref<eng::RawImage> m_MyImage;
    eng::Ref<GameRainbowRectCtrl> m_RectCtrl;
};

}  // namespace Game

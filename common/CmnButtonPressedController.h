#pragma once
// A press effect for a UI button: while pressed, its label text (and an inner image, when
// one is set) sinks by a few units; sliding off the button puts them back, sliding on again
// sinks them again.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

class CmnButtonPressedController : public eng::BehaviourOf<CmnButtonPressedController> {
public:
    std::string_view typeName() const override { return "CmnButtonPressedController"; }
    // Fields: "m_PressedImage", "m_MiddleImage" (child paths), "m_PressedImagePosY",
    // "m_PressedTextPosY", "m_MiddleImagePosY", "m_MiddleTextPosY".
    void readJson(const nlohmann::json& fields) override;
    void onStart() override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override;
    void onPointerEnter(const eng::PointerEvent&) override;
    void onPointerExit(const eng::PointerEvent&) override;
    void onPointerClick(const eng::PointerEvent&) override;
    void ResetButton();

    eng::Vec3 m_StartTextLocalPos{0, 0, 0};
    eng::Vec3 m_StartImageLocalPos{0, 0, 0};
    bool m_IsImage = false;
    std::shared_ptr<const eng::Sprite> m_NormalSprite;
    eng::Ref<eng::Image> m_PressedImage;
    float m_PressedImagePosY = -20;
    float m_PressedTextPosY = -20;
    eng::Ref<eng::Image> m_MiddleImage;
    float m_MiddleImagePosY = -10;
    float m_MiddleTextPosY = -10;
    bool m_IsPressed = false;

private:
    void press();
    void release();
    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::Image> m_ButtonImage;
    eng::Ref<eng::Image> m_SecondImage;
    std::string m_PressedImagePath, m_MiddleImagePath;
};

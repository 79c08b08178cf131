#pragma once
// A button: runs its click listeners when a pointer goes down and up on it (see
// UiEventSystem.h), and tints its target graphic while pressed. The target is the graphic
// at the "targetGraphic" child path, else the graphic on the button's own object. The tint
// multiplies the graphic's vertex colours and leaves its colour field alone.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace eng {

class Graphic;

class Button : public BehaviourOf<Button> {
public:
    Button() = default;
    // Copies keep fields, not listeners.
    Button(const Button& other);

    std::string_view typeName() const override { return "Button"; }
    // Fields: "interactable", "normalColor", "pressedColor", "disabledColor",
    // "targetGraphic" (a child path).
    void readJson(const nlohmann::json& fields) override;
    void onEnable() override { applyTint(); }
    void onDisable() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    Color normalColor() const { return normal_; }
    Color pressedColor() const { return pressed_; }
    Color disabledColor() const { return disabled_; }
    void setColors(const Color& normal, const Color& pressed, const Color& disabled);
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    void addClickListener(std::function<void()> listener);
    void removeAllClickListeners() { listeners_.clear(); }
    // Runs the listeners as a click would (when interactable).
    void click();

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;

private:
    void applyTint();

    bool interactable_ = true;
    Color normal_ = Color::white();
    Color pressed_{0.784f, 0.784f, 0.784f, 1};
    Color disabled_{0.784f, 0.784f, 0.784f, 0.5f};
    std::string targetPath_;
    mutable Ref<Graphic> target_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace eng

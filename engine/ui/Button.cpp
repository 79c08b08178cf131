/*
 * Turns pointer events into a tint on a target graphic and into click listener calls. Setters and
 * press or hover handlers store a value and then go through applyTint, which works out the tint
 * anew from the whole state. The graphic is looked up when needed and held in a reference; once
 * that is empty, the next use looks again.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPath.h"

namespace eng {

// target_ is left out so that the copy resolves targetPath_ from its own object instead of tinting
// the original's graphic.
Button::Button(const Button& o)
    : BehaviourOf<Button>(o),
      interactable_(o.interactable_),
      normal_(o.normal_),
      pressed_(o.pressed_),
      disabled_(o.disabled_),
      targetPath_(o.targetPath_) {}

void Button::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readField(j, "interactable", interactable_);
    readField(j, "normalColor", normal_);
    readField(j, "pressedColor", pressed_);
    readField(j, "disabledColor", disabled_);
    readField(j, "targetGraphic", targetPath_);
}

// Forgets the press, so that onEnable does not bring back the pressed tint.
void Button::onDisable() {
    pointerDown_ = pointerInside_ = false;
    if (Graphic* g = targetGraphic()) g->setTint(Color::white());
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    if (!owner()) return nullptr;
    if (targetPath_.empty()) {
        target_ = Ref<Graphic>(object().getComponent<Graphic>());
    } else if (SceneObject* o = object().find(targetPath_)) {
        target_ = Ref<Graphic>(o->getComponent<Graphic>());
    }
    return target_.get();
}

void Button::setTargetGraphic(Graphic* graphic) {
    // applyTint reaches only the current target, so the old graphic would otherwise keep its last
    // tint.
    if (Graphic* old = target_.get(); old && old != graphic) old->setTint(Color::white());
    targetPath_ = owner() && graphic ? uiRelativePath(owner(), graphic->owner()) : std::string();
    target_ = Ref<Graphic>(graphic);
    applyTint();
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    applyTint();
}

void Button::setColors(const Color& normal, const Color& pressed, const Color& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    applyTint();
}

void Button::applyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed. Sliding off a held button shows normal_, and sliding back on
    // shows pressed_ again, because pointerDown_ survives the exit.
    g->setTint(!interactable_ ? disabled_ : isPressed() ? pressed_ : normal_);
}

void Button::addClickListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // A listener may add, clear or destroy; call the ones there were.
    auto listeners = listeners_;
    for (auto& l : listeners) l();
}

void Button::onPointerDown(const PointerEvent&) {
    pointerDown_ = pointerInside_ = true;
    applyTint();
}

void Button::onPointerUp(const PointerEvent&) {
    pointerDown_ = false;
    applyTint();
}

void Button::onPointerEnter(const PointerEvent&) {
    pointerInside_ = true;
    applyTint();
}

void Button::onPointerExit(const PointerEvent&) {
    pointerInside_ = false;
    applyTint();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace eng

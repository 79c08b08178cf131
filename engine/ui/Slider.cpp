/*
 * Keeps a value inside a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Changes of the value, the bounds or the rounding go through set, which clamps, redraws and then
 * tells the listeners if the value moved. The rectangles come either from paths, which resolve
 * looks up below the owner, or directly from a caller. Either may be missing, and updateVisuals
 * then skips it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/JsonEnum.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiRect.h"

namespace eng {

// References that have a path start empty here, so that the copy's own resolve finds the copy's
// children instead of driving the original's.
Slider::Slider(const Slider& o)
    : BehaviourOf<Slider>(o),
      min_(o.min_),
      max_(o.max_),
      value_(o.value_),
      wholeNumbers_(o.wholeNumbers_),
      direction_(o.direction_),
      interactable_(o.interactable_),
      fillPath_(o.fillPath_),
      handlePath_(o.handlePath_),
      // A rect set without a path lies outside the slider; the copy shares it.
      fill_(o.fillPath_.empty() ? o.fill_ : Ref<UiRect>()),
      handle_(o.handlePath_.empty() ? o.handle_ : Ref<UiRect>()) {}

void Slider::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readField(j, "minValue", min_);
    readField(j, "maxValue", max_);
    readField(j, "value", value_);
    readField(j, "wholeNumbers", wholeNumbers_);
    readEnumField<Direction>(j, "direction", direction_,
                             {{"LeftToRight", Direction::LeftToRight},
                              {"RightToLeft", Direction::RightToLeft},
                              {"BottomToTop", Direction::BottomToTop},
                              {"TopToBottom", Direction::TopToBottom}});
    readField(j, "fillRect", fillPath_);
    readField(j, "handleRect", handlePath_);
    readField(j, "interactable", interactable_);
    // Clamped only after the other fields are in, because the result depends on both bounds and on
    // wholeNumbers_. Listeners are not called.
    value_ = clampValue(value_);
}

void Slider::onCreate() {
    resolve();
    updateVisuals();
}

void Slider::resolve() {
    if (!owner()) return;
    auto find = [&](const std::string& path, Ref<UiRect>& out, const char* what) {
        // A reference already held is kept, which is why the path setters reset theirs before they
        // call resolve.
        if (path.empty() || out) return;
        SceneObject* o = object().find(path);
        UiRect* r = o ? o->getComponent<UiRect>() : nullptr;
        if (!r)
            log::warning("UI: slider " + uiObjectPath(owner()) + ": " + what + " \"" + path +
                         (o ? "\" has no UiRect" : "\" not found"));
        out = Ref<UiRect>(r);
    };
    find(fillPath_, fill_, "fill rect");
    find(handlePath_, handle_, "handle rect");
}

UiRect* Slider::fillRect() const { return fill_.get(); }
UiRect* Slider::handleRect() const { return handle_.get(); }

void Slider::setFillRectPath(std::string path) {
    fillPath_ = std::move(path);
    fill_.reset();
    resolve();
    updateVisuals();
}

void Slider::setHandleRectPath(std::string path) {
    handlePath_ = std::move(path);
    handle_.reset();
    resolve();
    updateVisuals();
}

void Slider::setFillRect(UiRect* rect) {
    // Without an owner there is nothing to be relative to, so the path stays empty and a copy
    // shares the rectangle itself.
    fillPath_ = owner() && rect ? uiRelativePath(owner(), rect->owner()) : std::string();
    fill_ = Ref<UiRect>(rect);
    updateVisuals();
}

void Slider::setHandleRect(UiRect* rect) {
    handlePath_ = owner() && rect ? uiRelativePath(owner(), rect->owner()) : std::string();
    handle_ = Ref<UiRect>(rect);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // The bounds may be given in reverse order, but std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) {
        // The same value can still need a redraw: 5 in 0..10 stands at 0.5, and at 0.25 once the
        // maximum becomes 20.
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (!notify) return;
    // A listener may add or clear listeners; call the ones there were.
    auto listeners = listeners_;
    // value_ is read afresh for each call, so if one listener sets the slider again, those after
    // it receive the newer value.
    for (auto& l : listeners) l(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Reversed bounds work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) { setValue(lerp(min_, max_, clamp01(t))); }

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (UiRect* fill = fill_.get()) {
        Vec2 lo(0, 0), hi(1, 1);
        // At t = 0.25 a reversed fill spans 0.75..1 and a normal one 0..0.25; the other axis keeps
        // its full 0..1.
        if (reversed) lo[axis] = 1 - t;
        else hi[axis] = t;
        fill->setAnchors(lo, hi);
    }
    if (UiRect* handle = handle_.get()) {
        Vec2 lo(0, 0), hi(1, 1);
        // Equal anchors on the sliding axis tie the handle to a single point, 0.25 or, reversed,
        // 0.75.
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::addValueChangedListener(std::function<void(float)> listener) {
    // Calling an empty std::function throws, so none is stored.
    if (listener) listeners_.push_back(std::move(listener));
}

}  // namespace eng

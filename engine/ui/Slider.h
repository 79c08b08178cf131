#pragma once
// A slider: a value between min and max shown by a fill rectangle (and an optional handle)
// whose anchors follow the normalised value. The fill and handle are named by child paths
// ("Fill Area/Fill"), found when the slider is created, or set directly.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace eng {

class UiRect;

class Slider : public BehaviourOf<Slider> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    // Copies keep fields, not listeners.
    Slider(const Slider& other);

    std::string_view typeName() const override { return "Slider"; }
    // Fields: "minValue", "maxValue", "value", "wholeNumbers", "direction" ("LeftToRight" |
    // "RightToLeft" | "BottomToTop" | "TopToBottom"), "fillRect" and "handleRect" (child
    // paths), "interactable".
    void readJson(const nlohmann::json& fields) override;
    void onCreate() override;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); listeners hear of a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    UiRect* fillRect() const;
    UiRect* handleRect() const;
    // By path below this object ("" for none); missing paths are logged.
    void setFillRectPath(std::string path);
    void setHandleRectPath(std::string path);
    // Directly; a rect below the slider is remembered by its path, so copies find theirs.
    void setFillRect(UiRect* rect);
    void setHandleRect(UiRect* rect);

    // Listeners of value changes, called with the new value.
    void addValueChangedListener(std::function<void(float)> listener);
    void removeAllValueChangedListeners() { listeners_.clear(); }

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void resolve();
    void updateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    bool interactable_ = true;
    std::string fillPath_, handlePath_;
    Ref<UiRect> fill_, handle_;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace eng

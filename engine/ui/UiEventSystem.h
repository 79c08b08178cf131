#pragma once
// Turns touches into pointer events on UI objects. One per world (on a persistent UI object,
// say); a second one stays idle. Every frame, in its update, each touch (the mouse arrives
// as finger 0) is raycast against the shown raycast-target graphics (see UiCanvases.h): the
// topmost graphic under the finger blocks the ones below it.
//
// Events go to the hit object's behaviours or, when it has none, to those of its nearest
// ancestor that has any (so a button's label passes its touches to the button). Mesh effects,
// canvases and event systems do not count. Per finger:
//   touch begins:  exit (previous object) / enter, then down on the object under it
//   finger moves:  exit / enter when the object under it changes
//   touch ends:    up on the object that got the down, click on it when the finger is still
//                  over that same object, then exit
//   touch canceled (or gone): up and exit, no click
// A Button is such a behaviour: its click listeners run on click.
#include <map>

#include "engine/scene/Behaviour.h"

namespace eng {

class UiEventSystem : public BehaviourOf<UiEventSystem> {
public:
    UiEventSystem() = default;
    // A copy starts without pointers.
    UiEventSystem(const UiEventSystem& other) : BehaviourOf<UiEventSystem>(other) {}

    std::string_view typeName() const override { return "UiEventSystem"; }
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    // The event system that handles the world's pointers (the first enabled one), or null.
    static UiEventSystem* current(const World& world);

    // The object the finger is over (the one that receives its events), null if none.
    SceneObject* hovered(int pointerId) const;
    // The object that got the finger's down, null if none.
    SceneObject* pressed(int pointerId) const;
    // Whether the finger was over a raycast-target graphic in this frame's raycast.
    bool isPointerOverUi(int pointerId) const;

    // Which object receives events for a hit on `hit`: it, or its nearest ancestor with a
    // behaviour that takes pointer events; null when none.
    static SceneObject* eventTarget(SceneObject* hit);

private:
    struct Pointer {
        Ref<SceneObject> hover;
        Ref<SceneObject> press;
        Ref<SceneObject> hit;
        Vec2 pressPosition{0, 0};
        bool seen = false;
    };
    void release(Pointer& p, const PointerEvent& e, bool click);
    void releaseAll();
    void setHover(Pointer& p, SceneObject* target, const PointerEvent& e);

    std::map<int, Pointer> pointers_;
    bool updating_ = false;
    bool releaseAll_ = false;
};

}  // namespace eng

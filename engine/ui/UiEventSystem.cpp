/*
 * Tracks one Pointer record per finger and turns changes in it into behaviour callbacks. Each
 * update raycasts the touches against batches collected once, finds the receiving object with
 * eventTarget, and lets setHover and release send the events. Enabled systems sit in one list
 * shared by all worlds, and only the first one belonging to a world does the work. Records change
 * before their events go out, so handlers that query the system see the new state. Records are
 * erased after the touch loop, because handlers run while it still holds references to them.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiCanvases.h"
#include "engine/ui/UiPath.h"

namespace eng {

namespace {

// Enabled event systems, in the order they were enabled.
std::vector<UiEventSystem*>& live() {
    static std::vector<UiEventSystem*> systems;
    return systems;
}

// Canvas, MeshEffect and event systems are behaviours too, so they are ruled out by type;
// otherwise an object holding just one of them would stop eventTarget's climb before it reached,
// say, a button above.
bool takesPointerEvents(const Component& c) {
    auto* b = dynamic_cast<const Behaviour*>(&c);
    return b && b->isActiveAndEnabled() && !dynamic_cast<const MeshEffect*>(b) && !dynamic_cast<const Canvas*>(b) &&
           !dynamic_cast<const UiEventSystem*>(b);
}

enum class Kind { Down, Up, Enter, Exit, Click };

void send(SceneObject* target, Kind kind, const PointerEvent& e) {
    if (!target) return;
    // Handlers may add or destroy components; call the ones there were, while they last.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : target->components())
        if (takesPointerEvents(*c)) receivers.emplace_back(static_cast<Behaviour*>(c.get()));
    // Each receiver is checked again just before its call, since an earlier handler may have
    // destroyed or disabled it.
    for (const auto& r : receivers) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Down: b->onPointerDown(e); break;
            case Kind::Up: b->onPointerUp(e); break;
            case Kind::Enter: b->onPointerEnter(e); break;
            case Kind::Exit: b->onPointerExit(e); break;
            case Kind::Click: b->onPointerClick(e); break;
        }
    }
}

}  // namespace

void UiEventSystem::onEnable() {
    auto& systems = live();
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) systems.push_back(this);
    // The system is already in the list here, so a lone one finds itself and stays quiet; the
    // warning comes only when an earlier system serves the same world.
    if (world() && current(*world()) != this)
        log::warning("UI: a second event system on " + uiObjectPath(owner()) + " stays idle");
}

void UiEventSystem::onDisable() {
    auto& systems = live();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    // Turned off by one of its own events: finish once the update has let go of its pointers.
    if (updating_) releaseAll_ = true;
    else releaseAll();
}

UiEventSystem* UiEventSystem::current(const World& world) {
    for (UiEventSystem* s : live())
        if (s->world() == &world) return s;
    return nullptr;
}

SceneObject* UiEventSystem::eventTarget(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (takesPointerEvents(*c)) return o;
    return nullptr;
}

SceneObject* UiEventSystem::hovered(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.hover.get();
}

SceneObject* UiEventSystem::pressed(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.press.get();
}

// This reads the raw hit, not hover, so a graphic whose ancestors take no events still counts as
// UI under the finger.
bool UiEventSystem::isPointerOverUi(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.hit;
}

// Moving within one object sends nothing. The old object gets its exit before the new one gets its
// enter, and either may be null, which send ignores.
void UiEventSystem::setHover(Pointer& p, SceneObject* target, const PointerEvent& e) {
    SceneObject* old = p.hover.get();
    if (old == target) return;
    p.hover = Ref<SceneObject>(target);
    send(old, Kind::Exit, e);
    send(target, Kind::Enter, e);
}

// Sends up, then click, then exit. The click needs hover to be current, so the caller must update
// it first when the touch ends: pressed on A and lifted over B gives A an up but no click. press
// is cleared before the up, so pressed() is already null inside these handlers.
void UiEventSystem::release(Pointer& p, const PointerEvent& e, bool click) {
    SceneObject* press = p.press.get();
    p.press.reset();
    send(press, Kind::Up, e);
    if (click && press && press == p.hover.get()) send(press, Kind::Click, e);
    setHover(p, nullptr, e);
}

// The events carry only the finger and its press position; there is no touch or hit to report at
// this point.
void UiEventSystem::releaseAll() {
    for (auto& [id, p] : pointers_) {
        PointerEvent e{};
        e.pointerId = id;
        e.pressPosition = p.pressPosition;
        release(p, e, false);
    }
    pointers_.clear();
}

void UiEventSystem::onUpdate() {
    World* w = world();
    if (!w || current(*w) != this) return;
    const Vec2 screen(float(w->screen().width), float(w->screen().height));
    auto batches = collectUiCanvases(*w, screen);

    updating_ = true;
    std::vector<int> finished;
    // Marks are cleared first and set again for each touch handled, so a record still unmarked
    // after the loop belongs to a finger that is no longer reported.
    for (auto& [id, p] : pointers_) p.seen = false;
    for (const Touch& t : w->input().touches()) {
        // A handler of the previous touch disabled this system: the remaining touches are dropped
        // and releaseAll runs after the loop.
        if (releaseAll_) break;
        auto hits = raycastUi(batches, t.position, screen);
        SceneObject* hit = hits.empty() ? nullptr : &hits.front()->object();
        SceneObject* target = eventTarget(hit);

        if (t.phase == TouchPhase::Began) {
            auto old = pointers_.find(t.fingerId);
            // A finger that begins again while its record exists never got its end; the old press
            // is closed with an up and an exit, without a click, before the record is reused.
            if (old != pointers_.end()) {
                PointerEvent e{t.position, t.fingerId, old->second.pressPosition, hit};
                release(old->second, e, false);
            }
            pointers_[t.fingerId].pressPosition = t.position;
        }
        // Creates a record when a touch is first seen midway, for instance after the system was
        // enabled during a drag. Its press is empty, so it can hover but its end sends neither up
        // nor click.
        Pointer& p = pointers_[t.fingerId];
        p.seen = true;
        p.hit = Ref<SceneObject>(hit);
        PointerEvent e{t.position, t.fingerId, p.pressPosition, hit};
        switch (t.phase) {
            case TouchPhase::Began:
                setHover(p, target, e);
                p.press = Ref<SceneObject>(target);
                send(target, Kind::Down, e);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: setHover(p, target, e); break;
            case TouchPhase::Ended:
                // Hover follows the final position before release compares it with the press,
                // which decides the click.
                setHover(p, target, e);
                release(p, e, true);
                finished.push_back(t.fingerId);
                break;
            case TouchPhase::Canceled:
                release(p, e, false);
                finished.push_back(t.fingerId);
                break;
        }
    }
    updating_ = false;
    if (releaseAll_) {
        releaseAll_ = false;
        releaseAll();
        return;
    }
    for (int id : finished) pointers_.erase(id);
    // Fingers that vanished without an end (the platform dropped them).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        PointerEvent e{};
        e.pointerId = it->first;
        e.pressPosition = it->second.pressPosition;
        release(it->second, e, false);
        it = pointers_.erase(it);
    }
}

}  // namespace eng

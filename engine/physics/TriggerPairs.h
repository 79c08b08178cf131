#pragma once
// The overlaps that involve a trigger, and their enter / leave callbacks.
//
// Receivers are the behaviours on each collider's object and, for a collider carried by a
// rigid body on another object, those on the body's object too.
//
// Each physics step reports the pairs that overlap (touch); endStep then calls back: first
// onTriggerLeave for the pairs that stopped overlapping, then onTriggerEnter for the new ones.
// A collider that leaves the simulation (removeCollider: disabled, its object deactivated
// or destroyed) ends its overlaps at once, so the leave callbacks run inside that disable.
// Two cases keep "one enter, then one leave" per overlap:
//  - disabled while its own pair's enter is being delivered (the game disables what it
//    touches in onTriggerEnter): the enter still reaches every receiver, then the leave
//    follows at once, in the same step;
//  - disabled while its pair's enter is still waiting in this step's queue: neither the
//    enter nor the leave is delivered.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace eng {

class Behaviour;
class Collider;
class SceneObject;

class TriggerPairs {
public:
    void beginStep() { ++step_; }
    // The two overlap in this step; a's receivers hear of it first.
    void touch(Collider& a, Collider& b);
    void endStep();
    // With notify false (teardown), nothing is called back.
    void removeCollider(Collider& c, bool notify);
    bool contains(const Collider& a, const Collider& b) const;
    std::size_t size() const { return pairs_.size(); }

private:
    enum class State { Pending, Entering, Live };
    struct Pair {
        Ref<Collider> a, b;
        // The objects of the bodies that carried a and b when the overlap began: their
        // behaviours hear the enter and, even if the body has gone since, the leave.
        Ref<SceneObject> carrierA, carrierB;
        std::uint64_t seen = 0;
        State state = State::Pending;
        bool leaveAfterEnter = false;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    static Key keyOf(const Collider& a, const Collider& b);
    static void release(Pair& p);
    static void notify(const Pair& p, bool enter);
    static void notifySide(Collider& self, SceneObject* carrier, Collider& other, bool enter);
    void enter(const Key& key);

    std::map<Key, Pair> pairs_;
    std::vector<Key> entering_;
    std::uint64_t step_ = 0;
};

}  // namespace eng

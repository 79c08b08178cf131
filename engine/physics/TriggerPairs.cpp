/*
 * Keeps a map of overlapping collider pairs and moves each one from Pending through Entering to
 * Live. After beginStep, touch stamps a pair with the step number and queues new ones; endStep
 * drops the Live pairs without the current stamp, then works through the queue. Callbacks may
 * re-enter this class, so map entries are erased or copied before anyone is called. Every entry
 * counts once in the pairCount_ of both colliders, until release takes it back.
 */
#include "engine/physics/TriggerPairs.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
// Asked just before each call, so a behaviour disabled by an earlier receiver is skipped.
bool receives(const Behaviour& b) { return b.isActiveAndEnabled() && !b.object().isDestroyQueued(); }

void collect(const SceneObject& o, std::vector<Ref<Behaviour>>& out) {
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
}
}  // namespace

// Smaller id first, so (7, 3) and (3, 7) both find {3, 7}. The pair's own a and b keep the order
// of the first touch.
TriggerPairs::Key TriggerPairs::keyOf(const Collider& a, const Collider& b) {
    auto x = a.instanceId(), y = b.instanceId();
    return x < y ? Key{x, y} : Key{y, x};
}

void TriggerPairs::release(Pair& p) {
    if (Collider* a = p.a.get()) --a->pairCount_;
    if (Collider* b = p.b.get()) --b->pairCount_;
}

void TriggerPairs::touch(Collider& a, Collider& b) {
    Key key = keyOf(a, b);
    auto [it, added] = pairs_.try_emplace(key);
    it->second.seen = step_;
    if (!added) return;
    // Null when the body sits on the collider's own object; otherwise its behaviours would be
    // collected twice.
    auto carrier = [](Collider& c) -> SceneObject* {
        Rigidbody* body = c.attachedRigidbody();
        return body && body->owner() != c.owner() ? body->owner() : nullptr;
    };
    it->second.a = Ref<Collider>(&a);
    it->second.b = Ref<Collider>(&b);
    it->second.carrierA = Ref<SceneObject>(carrier(a));
    it->second.carrierB = Ref<SceneObject>(carrier(b));
    ++a.pairCount_;
    ++b.pairCount_;
    entering_.push_back(key);
}

void TriggerPairs::notifySide(Collider& self, SceneObject* carrier, Collider& other, bool enter) {
    std::vector<Ref<Behaviour>> receivers;
    if (SceneObject* o = self.owner()) collect(*o, receivers);
    if (carrier) collect(*carrier, receivers);
    Ref<Collider> otherRef(&other);
    // The list was gathered beforehand because a callback may change the components. Both ends are
    // looked up again each time, and the loop stops once the other collider is gone.
    for (const auto& r : receivers) {
        Behaviour* b = r.get();
        Collider* c = otherRef.get();
        if (!c) return;
        if (!b || !receives(*b)) continue;
        if (enter)
            b->onTriggerEnter(*c);
        else
            b->onTriggerLeave(*c);
    }
}

void TriggerPairs::notify(const Pair& p, bool enter) {
    // Copies: the callbacks may erase the pair.
    Ref<Collider> a = p.a, b = p.b;
    Ref<SceneObject> carrierA = p.carrierA, carrierB = p.carrierB;
    if (Collider *ca = a.get(), *cb = b.get(); ca && cb) notifySide(*ca, carrierA.get(), *cb, enter);
    // Looked up afresh, as the first side's callbacks may have destroyed either collider.
    if (Collider *ca = a.get(), *cb = b.get(); ca && cb) notifySide(*cb, carrierB.get(), *ca, enter);
}

void TriggerPairs::endStep() {
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // Only a Live pair has had its enter delivered, so only such a pair is owed a leave here.
        if (it->second.seen != step_ && it->second.state == State::Live) {
            release(it->second);
            ended.push_back(std::move(it->second));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // Called after the loop, since a callback that reaches removeCollider could erase the entry
    // the iterator stands on.
    for (const Pair& p : ended) notify(p, false);

    // Emptied first: pairs touched by the callbacks below wait for the next endStep.
    std::vector<Key> keys = std::move(entering_);
    entering_.clear();
    for (const Key& key : keys) enter(key);
}

void TriggerPairs::enter(const Key& key) {
    auto it = pairs_.find(key);
    // A pair touched, removed and touched again in one step is queued twice; the second key finds
    // it no longer Pending.
    if (it == pairs_.end() || it->second.state != State::Pending) return;  // cancelled meanwhile
    it->second.state = State::Entering;
    Pair copy = it->second;
    notify(copy, true);
    // Entering pairs are never erased by removeCollider, so the entry is still there.
    it = pairs_.find(key);
    if (it == pairs_.end()) return;
    if (!it->second.leaveAfterEnter) {
        it->second.state = State::Live;
        return;
    }
    // Released and erased before the leave, so contains() is already false inside it.
    release(it->second);
    pairs_.erase(it);
    notify(copy, false);
}

void TriggerPairs::removeCollider(Collider& c, bool notifyLeave) {
    // The count spares a scan of the whole map for a collider without pairs.
    if (c.pairCount_ <= 0) return;
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.a.get() != &c && p.b.get() != &c) {
            ++it;
            continue;
        }
        // enter() is still delivering this pair; it sees the flag afterwards and does the release,
        // erase and leave itself.
        if (p.state == State::Entering) {
            p.leaveAfterEnter = true;
            ++it;
            continue;
        }
        release(p);
        if (p.state == State::Live) ended.push_back(std::move(p));
        it = pairs_.erase(it);
    }
    if (notifyLeave)
        for (const Pair& p : ended) notify(p, false);
}

bool TriggerPairs::contains(const Collider& a, const Collider& b) const {
    auto it = pairs_.find(keyOf(a, b));
    return it != pairs_.end() && it->second.state != State::Pending;
}

}  // namespace eng

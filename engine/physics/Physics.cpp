/*
 * Keeps the registered colliders and bodies and runs the fixed step over them. Leaving only nulls
 * a list slot, so stored indices stay right until compact() closes the gaps at the next step. The
 * order inside simulate() matters: bodies move first, refreshColliders() rebuilds shapes and sorts
 * colliders into the grid or moving_, resolveContacts() pushes bodies out and shifts their cached
 * shapes, and findOverlaps() reads those shifted shapes to report trigger pairs.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace eng {

Physics::Physics(World& world) : world_(world) {}

// Detaches whatever is still registered, so a Rigidbody destroyed later finds a null physics_ and
// does not call into a dead object.
Physics::~Physics() {
    for (Collider* c : colliders_)
        if (c) {
            c->physics_ = nullptr;
            c->body_ = nullptr;
            c->inGrid_ = false;
        }
    for (Rigidbody* b : bodies_)
        if (b) b->physics_ = nullptr;
}

std::size_t Physics::colliderCount() const {
    return std::size_t(std::count_if(colliders_.begin(), colliders_.end(), [](Collider* c) { return c; }));
}

std::size_t Physics::bodyCount() const {
    return std::size_t(std::count_if(bodies_.begin(), bodies_.end(), [](Rigidbody* b) { return b; }));
}

Rigidbody* Physics::findBody(const SceneObject* o) const {
    // Spares the walk up to the root when no body is registered.
    if (bodyByObject_.empty()) return nullptr;
    // Starts at the object itself, so its own body wins over one on a parent.
    for (; o; o = o->parent())
        if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) return it->second;
    return nullptr;
}

// --- membership ---

void Physics::addCollider(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    c.body_ = findBody(c.owner());
    c.seenVersion_ = 0;
    // Forces the next refresh() to build the shape, even if the owner's version also happens to be
    // 0.
    c.shapeDirty_ = true;
}

void Physics::removeCollider(Collider& c, bool notify) {
    if (c.physics_ != this) return;
    // Nulled, not erased: erasing would shift the later colliders and make their index_ wrong.
    colliders_[c.index_] = nullptr;
    holes_ = true;
    grid_.remove(c);
    c.physics_ = nullptr;
    c.body_ = nullptr;
    pairs_.removeCollider(c, notify);  // last: the callbacks may change anything
}

void Physics::addBody(Rigidbody& b) {
    if (b.physics_) return;
    SceneObject* o = b.owner();
    // The refused body keeps a null physics_, so removing it later returns at once and leaves the
    // first body's entry alone.
    if (!bodyByObject_.try_emplace(o, &b).second) {
        log::warning("\"" + o->name() + "\": a second Rigidbody on one object is ignored");
        return;
    }
    b.physics_ = this;
    b.index_ = bodies_.size();
    bodies_.push_back(&b);
    // The colliders below it now belong to it (unless a nearer body claims them).
    o->forEachInTree([&](SceneObject& below) {
        for (const auto& comp : below.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->physics_ == this) c->body_ = findBody(&below);
    });
}

void Physics::removeBody(Rigidbody& b) {
    if (b.physics_ != this) return;
    bodies_[b.index_] = nullptr;
    holes_ = true;
    b.physics_ = nullptr;
    if (auto it = bodyByObject_.find(b.owner()); it != bodyByObject_.end() && it->second == &b) bodyByObject_.erase(it);
    // The map entry must be gone by now, or findBody() would hand back the leaving body. Each
    // collider falls to the next body above, or becomes static.
    for (Collider* c : colliders_)
        if (c && c->body_ == &b) c->body_ = findBody(c->owner());
}

// Closes the gaps and renumbers: slots A, null, B become A, B, and B's index_ goes from 2 to 1.
void Physics::compact() {
    if (!holes_) return;
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->index_ = i;
    std::erase(bodies_, nullptr);
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = i;
    holes_ = false;
}

// --- the step ---

void Physics::simulate(float dt) {
    // Comes first because the loops below use the entries without a null check.
    compact();
    // No game code runs until the callbacks at the end, so the lists hold still until then.
    for (Rigidbody* b : bodies_)
        if (!b->isKinematic()) b->integrate(dt, gravity);
    refreshColliders();
    resolveContacts();
    pairs_.beginStep();
    findOverlaps();
    // Emptied before the callbacks run, since they may destroy colliders and removeCollider() does
    // not touch this list.
    moving_.clear();
    pairs_.endStep();
}

bool Physics::refresh(Collider& c) {
    std::uint64_t version = c.owner()->transformVersion();
    if (version == c.seenVersion_ && !c.shapeDirty_) return false;
    if (version != c.seenVersion_) c.body_ = findBody(c.owner());  // it may have been moved to another parent
    c.seenVersion_ = version;
    c.shapeDirty_ = false;
    c.shape_ = c.worldShape();
    c.bounds_ = c.shape_.bounds();
    return true;
}

void Physics::refreshColliders() {
    moving_.clear();
    for (Collider* c : colliders_) {
        bool changed = refresh(*c);
        if (c->body_) {
            // resolveContacts() takes grid hits without comparing bodies, so a collider left in
            // the grid here could push its own body.
            grid_.remove(*c);
            moving_.push_back(c);
        } else if (!c->inGrid_) {
            grid_.insert(*c);
        } else if (changed) {
            grid_.update(*c);
        }
    }
}

void Physics::resolveContacts() {
    for (Collider* c : moving_) {
        Rigidbody* body = c->body_;
        if (c->isTrigger_ || body->isKinematic()) continue;
        candidates_.clear();
        grid_.query(c->bounds_, [&](Collider& s) {
            if (!s.isTrigger_) candidates_.push_back(&s);
        });
        // Colliders of bodies are not in the grid, so kinematic ones are looked for here.
        for (Collider* m : moving_)
            if (m->body_ != body && m->body_->isKinematic() && !m->isTrigger_) candidates_.push_back(m);
        for (Collider* other : candidates_) {
            // Checked again for each candidate, as an earlier push in this loop may have moved the
            // collider clear of it.
            if (!c->bounds_.overlaps(other->bounds_)) continue;
            auto hit = penetration(c->shape_, other->shape_);
            if (!hit) continue;
            // With normal (0, 1, 0) and depth 0.1 the body rises 0.1; with FreezePositionY set the
            // move is zero, yet stopAlong() still runs.
            Vec3 move = body->allowedMove(hit->normal * hit->depth);
            if (move != Vec3(0)) {
                body->object().translate(move);
                // Everything the body carries moved with it.
                for (Collider* m : moving_)
                    if (m->body_ == body) {
                        m->shape_.center += move;
                        m->bounds_.min += move;
                        m->bounds_.max += move;
                    }
            }
            body->stopAlong(hit->normal);
        }
    }
}

void Physics::findOverlaps() {
    auto counts = [](const Collider& a, const Collider& b) {
        return (a.isTrigger_ || b.isTrigger_) && a.bounds_.overlaps(b.bounds_) && overlaps(a.shape_, b.shape_);
    };
    for (std::size_t i = 0; i < moving_.size(); ++i) {
        Collider& c = *moving_[i];
        grid_.query(c.bounds_, [&](Collider& s) {
            if (counts(c, s)) pairs_.touch(c, s);
        });
        // Starting at i + 1 meets each moving pair once: 0-1, 0-2, 1-2 for three colliders.
        // Colliders of the same body never pair.
        for (std::size_t j = i + 1; j < moving_.size(); ++j) {
            Collider& m = *moving_[j];
            if (m.body_ != c.body_ && counts(c, m)) pairs_.touch(c, m);
        }
    }
}

}  // namespace eng

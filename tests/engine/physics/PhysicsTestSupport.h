#pragma once
// Scene pieces for physics tests: a behaviour that journals trigger callbacks, boxes, and a
// runner-like body (a root with a Rigidbody and a solid box, and a trigger child "HitCheck").
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "tests/engine/support/Recorder.h"
#include "tests/engine/support/VecExpect.h"

namespace test {

// Writes "label:enter:Other" / "label:leave:Other" (Other = the other collider's object).
class TriggerLog : public eng::BehaviourOf<TriggerLog> {
public:
    TriggerLog(Journal journal, std::string label) : journal_(std::move(journal)), label_(std::move(label)) {}
    std::function<void(eng::Collider&)> onEnter;
    std::function<void(eng::Collider&)> onLeave;

    void onTriggerEnter(eng::Collider& other) override {
        journal_->push_back(label_ + ":enter:" + other.object().name());
        if (onEnter) onEnter(other);
    }
    void onTriggerLeave(eng::Collider& other) override {
        journal_->push_back(label_ + ":leave:" + other.object().name());
        if (onLeave) onLeave(other);
    }

private:
    Journal journal_;
    std::string label_;
};

inline eng::BoxCollider* addBox(eng::SceneObject* o, bool trigger, eng::Vec3 size = {1, 1, 1}) {
    auto* box = o->addComponent<eng::BoxCollider>();
    box->setSize(size);
    box->setTrigger(trigger);
    return box;
}

inline eng::SceneObject* makeBox(eng::World& world, const std::string& name, eng::Vec3 position, bool trigger,
                                 eng::Vec3 size = {1, 1, 1}, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = world.createObject(name, parent);
    o->setLocalPosition(position);
    addBox(o, trigger, size);
    return o;
}

struct Runner {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* hitCheck = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::BoxCollider* hitBox = nullptr;
};

// Moves along +z at `speed` without gravity, like the game's runner; `solid` adds a solid
// box on the root beside the trigger child.
inline Runner makeRunner(eng::World& world, eng::Vec3 position, float speed, bool solid = true) {
    Runner r;
    r.root = world.createObject("Runner");
    r.root->setPosition(position);
    r.body = r.root->addComponent<eng::Rigidbody>();
    r.body->setUseGravity(false);
    r.body->setVelocity({0, 0, speed});
    if (solid) addBox(r.root, false, {0.5f, 1.8f, 0.5f});
    r.hitCheck = world.createObject("HitCheck", r.root);
    r.hitBox = addBox(r.hitCheck, true, {0.8f, 1.8f, 0.8f});
    return r;
}


}  // namespace test

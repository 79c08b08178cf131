/*
 * Gives each object a fresh id and an anchor that its destructor nulls for all handles.
 */
#include "engine/scene/Object.h"

namespace eng {
namespace {
std::uint64_t nextId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Object::Object() : anchor_(std::make_shared<Anchor>(Anchor{this})), id_(nextId()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { anchor_->target = nullptr; }

}  // namespace eng

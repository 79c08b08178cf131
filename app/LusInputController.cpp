/*
 * Reduces the current world's input to one touch state or one position, answering None or zero
 * when there is no world. Ask GetTouch first: (0, 0, 0) can also be a real touch position, so it
 * does not prove that no finger is down.
 */
#include "app/LusInputController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

const eng::Input* currentInput() {
    eng::World* world = eng::World::current();
    return world ? &world->input() : nullptr;
}

}  // namespace

LusInputController::TouchInfo LusInputController::GetTouch(bool maltiTapOn) {
    const eng::Input* input = currentInput();
    const int count = input ? input->touchCount() : 0;
    if (count <= 0) return TouchInfo::None;
    if (maltiTapOn && count != 1) {
        if (count != 2) return TouchInfo::None;
        if (input->touch(0).phase == eng::TouchPhase::Began || input->touch(1).phase == eng::TouchPhase::Began)
            return TouchInfo::PinchInOutBegan;
        return TouchInfo::PinchInOut;
    }
    // Relies on the first five TouchInfo values equalling the eng::TouchPhase numbers. With
    // maltiTapOn false, further fingers are ignored.
    return static_cast<TouchInfo>(static_cast<std::int32_t>(input->touch(0).phase));
}

eng::Vec3 LusInputController::GetTouchPosition(int _touchCount) {
    const eng::Input* input = currentInput();
    if (!input || input->touchCount() <= 0) return eng::Vec3(0, 0, 0);
    // Outside the contract (callers pass 0 after a touch was reported); answer no finger.
    if (_touchCount < 0 || _touchCount >= input->touchCount()) return eng::Vec3(0, 0, 0);
    const eng::Vec2 p = input->touch(_touchCount).position;
    return eng::Vec3(p.x, p.y, 0);
}

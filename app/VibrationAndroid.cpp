/*
 * Passes the request to the current world's vibration service; without a world or a service
 * nothing happens.
 */
#include "app/VibrationAndroid.h"

#include "engine/scene/SceneObject.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

void VibrationAndroid::Vibrate(std::int64_t milliseconds) {
    eng::World* world = eng::World::current();
    if (world && world->services().vibration) world->services().vibration->vibrate(milliseconds);
}

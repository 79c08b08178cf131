/*
 * Registers AudioChannel under the same name its typeName() returns.
 */
#include "engine/audio/AudioChannel.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioChannel>("AudioChannel"); }

}  // namespace eng

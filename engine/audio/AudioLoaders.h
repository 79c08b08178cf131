#pragma once
// Sound files as resources: Resources::load<AudioClip>("Audio/SE/se_jump") reads the .wav.
namespace eng {

class Resources;

void registerAudioLoaders(Resources& resources);

}  // namespace eng

/*
 * Registers the loader that turns .wav files into AudioClip resources; an unreadable or unparsable
 * file gives null, with parse errors logged here.
 */
#include "engine/audio/AudioLoaders.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

void registerAudioLoaders(Resources& resources) {
    resources.registerLoader<AudioClip>(
        {".wav"}, [](const std::string& file, Resources& r) -> std::shared_ptr<AudioClip> {
            std::optional<std::string> bytes = r.readText(file);
            if (!bytes) return nullptr;  // readText has said why
            // The clip is named after the file without folder or extension: "Audio/SE/se_jump.wav"
            // gives "se_jump".
            WavResult result = parseWav(*bytes, std::filesystem::path(file).stem().string());
            if (!result.clip) {
                log::error(file + ": " + result.error);
                return nullptr;
            }
            result.clip->filePath = file;
            return result.clip;
        });
}

}  // namespace eng

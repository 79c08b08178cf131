// The other JSON asset readers: materials, meshes, sprite sheets, animation clips and
// animator controllers. The first byte picks the reader, the rest is the file's text.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/JsonFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz::QuietLog quiet;
    const std::uint8_t pick = data[0];
    auto doc = eng::parseJsonText("Fuzz.json", fuzz::text(data + 1, size - 1));
    if (!doc) return 0;
    static const auto texture = eng::Texture::solid(eng::Color{1, 1, 1, 1}, 64);
    try {
        switch (pick % 5) {
            case 0: eng::Material::fromJson(*doc, "Materials/Fuzz", nullptr); break;
            case 1: eng::Mesh::fromJson(*doc, "Models/Fuzz"); break;
            case 2: eng::SpriteSheet::fromJson(*doc, texture); break;
            case 3: eng::AnimationClip::fromJson(*doc, "Fuzz"); break;
            default: eng::AnimatorController::fromJson(*doc); break;
        }
    } catch (const std::exception&) {
        // What loadJsonAsset catches and logs: a broken asset, reported, absent.
    }
    return 0;
}

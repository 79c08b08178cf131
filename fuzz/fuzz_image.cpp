// The image decoder of the textures.
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    auto texture = eng::Texture::decode(data, size, "Textures/Fuzz.png");
    // Input that gives no texture passes; a decoded image must keep both its width and its height
    // within the limit.
    if (texture && (texture->width() > eng::Texture::kMaxImageSide || texture->height() > eng::Texture::kMaxImageSide))
        __builtin_trap();
    return 0;
}

/*
 * Turns asset files into render objects and ties each loader to the file extensions it reads. JSON
 * assets are parsed by a callback handed to loadJsonAsset, while images go through
 * Texture::loadFile. Sprites and sheets ask Resources for their texture by path. Each texture
 * decoded here adds its bytes to a total kept by Resources, which limits what the next one may
 * decode.
 */
#include "engine/render/RenderLoaders.h"

#include <algorithm>
#include <filesystem>

#include "engine/animation/AnimationLoaders.h"
#include "engine/render/JsonFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"

namespace eng {

std::string resourcePathOf(const std::string& file, const Resources& resources) {
    namespace fs = std::filesystem;
    fs::path p(file);
    std::error_code ec;
    fs::path rel = fs::relative(p, fs::path(resources.assetsDir()), ec);
    // A file outside the assets folder comes out starting with "..", which is no resource path, so
    // the path is then kept as it was given.
    if (ec || rel.empty() || *rel.begin() == "..") rel = p;
    // Only the last extension goes: "UI/a.b.json" becomes "UI/a.b".
    rel.replace_extension();
    return rel.generic_string();
}

std::shared_ptr<Material> loadMaterialFile(const std::string& file, Resources& resources) {
    const std::string name = resourcePathOf(file, resources);
    return loadJsonAsset<Material>(
        file, [&](const nlohmann::json& j) { return Material::fromJson(j, name, &resources); });
}

std::shared_ptr<Texture> loadTextureFile(const std::string& file, Resources& resources) {
    // All textures of the world share one bound on their decoded pixels, so many large images
    // (each within its own limits) cannot claim the memory between them.
    const std::size_t used = std::min(resources.textureBytes(), Texture::kMaxTotalDecodedBytes);
    // The clamp above keeps this unsigned subtraction from wrapping; once the total reaches the
    // bound the allowance is 0 and decode refuses the image.
    auto t = Texture::loadFile(file, Texture::kMaxTotalDecodedBytes - used);
    if (!t) return nullptr;
    t->setName(resourcePathOf(file, resources));
    // Counted only after a successful load, so refused images use up none of the bound.
    resources.addTextureBytes(t->decodedBytes());
    return t;
}

std::shared_ptr<Sprite> loadSpriteFile(const std::string& file, Resources& resources) {
    const std::string path = resourcePathOf(file, resources);
    auto texture = resources.load<Texture>(path);
    // When the path yields no texture, the file itself is decoded, and its bytes are counted
    // there.
    if (!texture) texture = loadTextureFile(file, resources);
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(texture, path);
}

std::shared_ptr<SpriteSheet> loadSpriteSheetFile(const std::string& file, Resources& resources) {
    const std::string path = resourcePathOf(file, resources);
    if (std::filesystem::path(file).extension() != ".json") {
        auto sprite = loadSpriteFile(file, resources);
        if (!sprite) return nullptr;
        auto sheet = std::make_shared<SpriteSheet>();
        // The texture is copied out first, because the next line moves the sprite away and leaves
        // the pointer null.
        sheet->texture = sprite->texture;
        sheet->sprites.push_back(std::move(sprite));
        return sheet;
    }
    return loadJsonAsset<SpriteSheet>(file, [&](const nlohmann::json& j) {
        std::string texturePath = path;
        // The sheet's own path stands unless the field replaces it.
        if (j.is_object()) readField(j, "texture", texturePath);
        auto texture = resources.load<Texture>(texturePath);
        if (!texture) throw FieldError("texture \"" + texturePath + "\" is missing");
        return SpriteSheet::fromJson(j, texture);
    });
}

std::shared_ptr<Mesh> loadMeshFile(const std::string& file, Resources& resources) {
    const std::string name = resourcePathOf(file, resources);
    return loadJsonAsset<Mesh>(file, [&](const nlohmann::json& j) { return Mesh::fromJson(j, name); });
}

void registerRenderLoaders(Resources& resources) {
    resources.registerLoader<Material>({".json"}, loadMaterialFile);
    resources.registerLoader<Texture>({".png"}, loadTextureFile);
    resources.registerLoader<Sprite>({".png"}, loadSpriteFile);
    resources.registerLoader<SpriteSheet>({".json", ".png"}, loadSpriteSheetFile);
    resources.registerLoader<Mesh>({".json"}, loadMeshFile);
    registerAnimationLoaders(resources);
}

}  // namespace eng

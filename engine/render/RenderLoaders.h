#pragma once
// How render assets are read from the assets folder, for Resources::load<T>:
//   Material     "<path>.json"   (see Material::fromJson)
//   Texture      "<path>.png"    (or .jpg / .tga / .bmp; anything stb_image reads)
//   Sprite       "<path>.png"    the whole texture
//   SpriteSheet  "<path>.json"   (see SpriteSheet::fromJson; "texture" defaults to the
//                                 sheet's own path), or "<path>.png" as a one-sprite sheet
//   Mesh         "<path>.json"   (see Mesh::fromJson); "Primitive/..." paths are generated
//                                 by Mesh::byPath instead
// Animation controllers are registered alongside (engine/animation/AnimationLoaders.h).
#include <memory>
#include <string>

namespace eng {

class Resources;
class Material;
class Texture;
class Sprite;
class SpriteSheet;
class Mesh;

void registerRenderLoaders(Resources& resources);

// The loaders themselves: `file` is the file found for a resource path. Each returns null
// after logging the file and the place of the problem.
std::shared_ptr<Material> loadMaterialFile(const std::string& file, Resources& resources);
std::shared_ptr<Texture> loadTextureFile(const std::string& file, Resources& resources);
std::shared_ptr<Sprite> loadSpriteFile(const std::string& file, Resources& resources);
std::shared_ptr<SpriteSheet> loadSpriteSheetFile(const std::string& file, Resources& resources);
std::shared_ptr<Mesh> loadMeshFile(const std::string& file, Resources& resources);

// "Materials/Flower_Red" for "<assets>/Materials/Flower_Red.json".
std::string resourcePathOf(const std::string& file, const Resources& resources);

}  // namespace eng

#pragma once
// Resources by path: "Prefab/Flower/SetFlower_001", "_GameData/StageList_BR". A path has no
// extension; the loader of the asked type knows which files may stand behind it. Loaded
// assets are cached for the world's life. A missing or broken file is a log line naming the
// file (and the place inside it) and the asset is absent (null); nothing crashes.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/AssetFile.h"

namespace eng {

class World;
class SceneObject;

// An asynchronous request; completes at the end of a later frame than the one that asked.
template <class T>
struct ResourceRequest {
    bool isDone = false;
    std::shared_ptr<const T> asset;  // null when the load failed
};

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& file, Resources& resources)>;

    Resources(World& world, std::string assetsDir);
    ~Resources();
    const std::string& assetsDir() const { return assetsDir_; }
    World& world() const { return world_; }

    // The file behind `path` with the first of `extensions` that exists (".json", ".csv"): a
    // regular file, or else something that is not (a FIFO, a device; never a folder), which
    // the reader then refuses for what it is.
    std::optional<std::string> findFile(std::string_view path, const std::vector<std::string>& extensions) const;
    // Whole file as text (UTF-8) or bytes; absent and logged when missing, not a regular file
    // or larger than `maxBytes` (16 MB unless told).
    std::optional<std::string> readText(const std::string& file, std::size_t maxBytes = kMaxTextFileBytes) const;

    // Registers how assets of type T are read, and from which file extensions.
    template <class T>
    void registerLoader(std::vector<std::string> extensions, Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = {
            std::move(extensions), [loader](const std::string& file, Resources& r) -> std::shared_ptr<void> {
                return std::static_pointer_cast<void>(loader(file, r));
            }};
    }

    // Immediate load (cached). Null when missing, broken, or of a type with no loader.
    template <class T>
    std::shared_ptr<const T> load(std::string_view path) {
        return std::static_pointer_cast<const T>(loadErased(std::type_index(typeid(T)), path));
    }
    // Asynchronous load: the request is done at the end of the next frame.
    template <class T>
    std::shared_ptr<ResourceRequest<T>> loadAsync(std::string_view path) {
        auto request = std::make_shared<ResourceRequest<T>>();
        std::string p(path);
        queueAsync([this, request, p] {
            request->asset = load<T>(p);
            request->isDone = true;
        });
        return request;
    }

    // Templates ("Prefab/..."): the parsed object tree, detached and never active; copy it
    // with World::instantiate.
    const SceneObject* loadTemplate(std::string_view path);
    // The template that a "template" key at `place` ("<file>: <pointer>") names. Null when it
    // is missing, broken or part of a reference cycle; the reason is logged at `place`.
    const SceneObject* resolveTemplate(std::string_view path, const std::string& place);

    // Drops every cached asset (tests that rewrite files use it).
    void clearCache();

    // Decoded texture pixels loaded so far, in bytes (the texture loader keeps them within
    // Texture::kMaxTotalDecodedBytes); back to 0 with the cache.
    std::size_t textureBytes() const { return textureBytes_; }
    void addTextureBytes(std::size_t bytes) { textureBytes_ += bytes; }

private:
    struct ErasedLoader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::string&, Resources&)> load;
    };
    std::shared_ptr<const void> loadErased(std::type_index type, std::string_view path);
    void queueAsync(std::function<void()> complete);

    World& world_;
    std::string assetsDir_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
    std::size_t textureBytes_ = 0;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates_;
    std::vector<std::string> templatesLoading_;  // reference chain being read, for cycles
};

}  // namespace eng

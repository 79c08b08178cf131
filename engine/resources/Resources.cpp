/*
 * Turns extensionless asset paths into files, runs the loader registered for the requested type
 * and caches the outcome, failures included. Typed loads from the header arrive at loadErased,
 * which checks the path, has findFile pick the file and calls the loader. Templates have their own
 * cache and recurse: the reader calls resolveTemplate for each reference, which calls loadTemplate
 * again, with templatesLoading_ holding the chain so that cycles are caught.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "engine/audio/AudioLoaders.h"
#include "engine/core/Log.h"
#include "engine/render/RenderLoaders.h"
#include "engine/resources/AssetFile.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateReader.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// Why `path` cannot name a file under the assets folder; empty when it can.
std::string pathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\\') != std::string_view::npos) return "backslashes are not path separators here";
    if (path.find('\0') != std::string_view::npos) return "NUL character in path";
    if (path.front() == '/') return "absolute path";
    if (path.find(':') != std::string_view::npos) return "drive or scheme in path";
    std::size_t start = 0;
    // Checks whole segments, so "a/../b" is refused while "a..b" passes. The <= lets the empty
    // segment after a trailing slash through the loop, where substr at the very end is still
    // legal.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return "\"..\" leaves the assets folder";
        start = end + 1;
    }
    return {};
}

// A readable type name for log lines, or the raw type_info name when demangling fails. The
// demangled buffer comes from malloc, hence the free.
std::string typeName(std::type_index type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        std::string out = demangled;
        std::free(demangled);
        return out;
    }
#endif
    return type.name();
}

// Joins for a message: ".csv" and an empty extension give ".csv, (none)".
std::string listExtensions(const std::vector<std::string>& extensions) {
    std::string out;
    for (const auto& e : extensions) out += (out.empty() ? "" : ", ") + (e.empty() ? std::string("(none)") : e);
    return out;
}

}  // namespace

Resources::Resources(World& world, std::string assetsDir) : world_(world), assetsDir_(std::move(assetsDir)) {
    // The order of extensions is the order of preference: with both a .csv and a .txt present, the
    // .csv is loaded.
    registerLoader<TextAsset>({".csv", ".txt", ".json"}, [](const std::string& file, Resources& r) {
        std::shared_ptr<TextAsset> asset;
        if (auto text = r.readText(file)) {
            // rfind from position 0 matches only at the start, so just a leading byte order mark
            // is removed.
            if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
            asset = std::make_shared<TextAsset>(TextAsset{std::move(*text), file});
        }
        return asset;
    });
    registerAudioLoaders(*this);
    registerRenderLoaders(*this);
}

// Defined here because destroying templates_ needs the complete SceneObject, which the header only
// declares.
Resources::~Resources() = default;

std::optional<std::string> Resources::findFile(std::string_view path, const std::vector<std::string>& extensions) const {
    if (std::string problem = pathProblem(path); !problem.empty()) {
        log::error("resources: refused path \"" + std::string(path) + "\": " + problem);
        return std::nullopt;
    }
    std::string base = assetsDir_;
    if (!base.empty() && base.back() != '/') base += '/';
    base += path;
    // A regular file first; failing that, whatever else stands there but a folder (a FIFO, a
    // device), so that its reader refuses it for what it is rather than it going unmentioned.
    std::optional<std::string> other;
    for (const auto& extension : extensions) {
        std::string file = base + extension;
        // With an error code, status reports failure through its result instead of throwing.
        std::error_code ec;
        const auto status = std::filesystem::status(file, ec);
        if (std::filesystem::is_regular_file(status)) return file;
        // Keeps only the first such entry, and the search goes on: a FIFO at x.csv still loses to
        // a regular x.txt.
        if (!other && std::filesystem::exists(status) && !std::filesystem::is_directory(status)) other = file;
    }
    return other;
}

std::optional<std::string> Resources::readText(const std::string& file, std::size_t maxBytes) const {
    std::string why;
    auto text = readAssetFile(file, maxBytes, why);
    if (!text) log::error("resources: cannot read \"" + file + "\": " + why);
    return text;
}

// The type is part of the key, so one path can be cached separately for different asset types. A
// cached null counts as a hit and is returned without a new log line.
std::shared_ptr<const void> Resources::loadErased(std::type_index type, std::string_view path) {
    auto key = std::make_pair(type, std::string(path));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    // Whatever happens below is cached, an absence included: a missing file is reported once.
    std::shared_ptr<const void> asset;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        log::error("resources: \"" + key.second + "\": no loader for assets of type " + typeName(type));
    } else if (std::string problem = pathProblem(path); !problem.empty()) {
        log::error("resources: refused path \"" + key.second + "\": " + problem);
    } else if (auto file = findFile(path, loader->second.extensions)) {
        try {
            asset = loader->second.load(*file, *this);
        } catch (const std::exception& e) {
            log::error(*file + ": " + e.what());
            asset.reset();
        }
    } else {
        log::error("resources: \"" + key.second + "\" not found in " + assetsDir_ + " (looked for " +
                   listExtensions(loader->second.extensions) + ")");
    }
    cache_.insert_or_assign(std::move(key), asset);
    return asset;
}

const SceneObject* Resources::loadTemplate(std::string_view path) {
    // A null entry is a hit too, so a broken template is not read again until the cache is
    // cleared.
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    std::string key(path);

    std::unique_ptr<SceneObject> tree;
    if (auto file = findFile(path, {".json"})) {
        if (auto text = readText(*file))
            if (auto doc = parseJsonFile(*file, *text)) {
                // The key must be on the chain before reading starts, since references inside this
                // file are resolved during read.
                templatesLoading_.push_back(key);
                TemplateReader reader(
                    *file, [this](const std::string& ref, const std::string& place) { return resolveTemplate(ref, place); },
                    ComponentRegistry::global());
                tree = reader.read(*doc, "");  // null: the reader said why
                templatesLoading_.pop_back();
            }
    } else if (pathProblem(path).empty()) {
        log::error("resources: template \"" + key + "\" not found in " + assetsDir_ + " (no " + key + ".json)");
    }
    // Taken before the move. The cache owns the tree, and callers borrow this pointer until
    // clearCache.
    const SceneObject* raw = tree.get();
    templates_.insert_or_assign(std::move(key), std::move(tree));
    return raw;
}

const SceneObject* Resources::resolveTemplate(std::string_view path, const std::string& place) {
    auto loading = std::find(templatesLoading_.begin(), templatesLoading_.end(), path);
    // This check has to come before loadTemplate: a template still being read is not in templates_
    // yet, so a cycle would recurse without end. With A, B and C loading, a reference from C to B
    // logs "B -> C -> B".
    if (loading != templatesLoading_.end()) {
        std::string chain;
        for (auto it = loading; it != templatesLoading_.end(); ++it) chain += *it + " -> ";
        log::error(place + ": template reference cycle " + chain + std::string(path) + "; object left out");
        return nullptr;
    }
    const SceneObject* found = loadTemplate(path);
    if (!found) log::error(place + ": template \"" + std::string(path) + "\" is missing or broken; object left out");
    return found;
}

// Assets still held through a shared_ptr outlive this, but pointers obtained from loadTemplate
// dangle afterwards.
void Resources::clearCache() {
    cache_.clear();
    templates_.clear();
    textureBytes_ = 0;
}

// Kept out of the header, where World is only declared. The callback from loadAsync captures this
// object, which must still exist when it runs.
void Resources::queueAsync(std::function<void()> complete) { world_.completeLater(std::move(complete)); }

}  // namespace eng

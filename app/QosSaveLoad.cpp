/*
 * File access behind the save-record template, through the current world's file system. Each call
 * fetches that system anew, so paths and files follow a change of world, and without a world the
 * calls return empty or false.
 */
#include "app/QosSaveLoad.h"

#include "app/SaveFileFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

namespace Qos::SaveLoadFiles {

namespace {
eng::FileSystem* files() {
    eng::World* world = eng::World::current();
    return world ? world->services().files.get() : nullptr;
}
}  // namespace

std::string FolderPath() {
    eng::FileSystem* fs = files();
    return fs ? fs->persistentDataPath() + "/Database/" : std::string();
}

bool Exists(const std::string& filePath) {
    eng::FileSystem* fs = files();
    return fs && !filePath.empty() && fs->exists(filePath) && !fs->isDirectory(filePath);
}

std::optional<std::string> ReadText(const std::string& filePath, bool* invalid) {
    eng::FileSystem* fs = files();
    if (!fs) return std::nullopt;
    // A failed read and a failed decode both leave text empty, so the single check below flags
    // either. Without a world *invalid is left untouched, so the caller must set it to false
    // beforehand.
    std::optional<std::string> bytes = fs->readFile(filePath, kMaxFileBytes);
    std::optional<std::string> text = bytes ? SaveFileFormat::Decode(*bytes) : std::nullopt;
    if (!text && invalid) *invalid = true;
    return text;
}

bool WriteBytes(const std::string& folderPath, const std::string& filePath, const std::string& bytes) {
    eng::FileSystem* fs = files();
    if (!fs) {
        eng::log::error("save data: no world, so no data folder to write " + filePath + " into");
        return false;
    }
    // The folder has to exist before the write; if it can't be created, the function returns
    // before touching the save file.
    if (!fs->isDirectory(folderPath) && !fs->createDirectory(folderPath)) return false;
    return fs->writeFile(filePath, bytes);
}

bool Delete(const std::string& filePath) {
    eng::FileSystem* fs = files();
    return fs && fs->deleteFile(filePath);
}

bool WriteText(const std::string& filePath, const std::string& text) {
    eng::FileSystem* fs = files();
    return fs && fs->writeFile(filePath, text);
}

}  // namespace Qos::SaveLoadFiles

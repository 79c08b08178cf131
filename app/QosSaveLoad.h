#pragma once
// A save file over one record type T: the single in-memory record, and reading, writing,
// testing and deleting its file at the persistent data folder + "/Database/" + T's name +
// ".json" (a length-prefixed compact JSON text, see SaveFileFormat.h).
//
// T needs a constructor without arguments that sets the defaults, a constant `TypeName`,
// `void WriteJson(nlohmann::ordered_json&) const` (its fields in declaration order) and
// `bool ReadJson(const nlohmann::json&)` (false when the text is not valid for the record;
// missing members keep their defaults, unknown ones are ignored). It may also have
// `std::string Problem() const`: why a record read well still holds values the game never
// writes (empty when it holds none); such a file is invalid, as unreadable text is.
//
// A save never destroys the previous file: the new bytes go to a temporary file in the same
// folder, are flushed to the disk and then renamed over the old file, so at every moment the
// file holds the whole old record or the whole new one. A file that is too short for its
// length prefix or its declared length reads as invalid.
//
// The files come from the current world's file system; the paths follow its data folder.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SaveFileFormat.h"
#include "engine/core/Log.h"

namespace Qos {

namespace SaveLoadFiles {
// A save file is a few hundred bytes at most; anything this large is not one, and is refused
// unread (as is a FIFO or a device standing at the save path).
inline constexpr std::size_t kMaxFileBytes = 64u << 10;
// The data folder + "/Database/", or "" without a world.
std::string FolderPath();
bool Exists(const std::string& filePath);
// The record's JSON text; absent when there is no file or no world. `*invalid` is set when a
// file is there but its bytes are not a whole record text (too short, unreadable, not a
// regular file, larger than kMaxFileBytes).
std::optional<std::string> ReadText(const std::string& filePath, bool* invalid);
// Creates the folder when needed and replaces the file whole. False (logged) on failure.
bool WriteBytes(const std::string& folderPath, const std::string& filePath, const std::string& bytes);
bool Delete(const std::string& filePath);
// Writes `text` alone, no prefix (a plain-text export).
bool WriteText(const std::string& filePath, const std::string& text);
}  // namespace SaveLoadFiles

template <class T>
class QosSaveLoad {
public:
    // The record; loads the file first if none is held yet.
    static T& Instance() {
        if (!instance) Load();
        return *instance;
    }

    static std::string FolderPath() { return SaveLoadFiles::FolderPath(); }
    static std::string FilePath() { return FolderPath() + std::string(T::TypeName) + ".json"; }

    static void Load() {
        const std::string filePath = FilePath();
        if (!SaveLoadFiles::Exists(filePath)) {
            eng::log::info("セーブデータファイルが存在しません");
            instance.emplace();
            return;
        }
        eng::log::info("セーブデータファイルは存在します：" + filePath);
        bool invalid = false;
        std::optional<std::string> text = SaveLoadFiles::ReadText(filePath, &invalid);
        T record;
        bool valid = text.has_value();
        if (valid) {
            nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
            valid = !doc.is_discarded() && doc.is_object() && record.ReadJson(doc);
        }
        if constexpr (requires(const T& r) { r.Problem(); }) {
            if (valid) {
                if (const std::string problem = record.Problem(); !problem.empty()) {
                    eng::log::warning("save data " + filePath + ": " + problem + "; no game writes that");
                    valid = false;
                }
            }
        }
        if (!valid) {
            eng::log::info("セーブデータファイルが不正です：" + filePath);
            record = T();
        }
        instance = std::move(record);
    }

    // False when the file could not be written; the record in memory is kept either way.
    static bool Save() {
        const std::string text = ToJson(Instance());
        const std::string folderPath = FolderPath();
        const std::string filePath = FilePath();
        if (!SaveLoadFiles::WriteBytes(folderPath, filePath, EncodeFile(text))) {
            eng::log::error("セーブデータファイルを保存できませんでした：" + filePath +
                            " (the progress stays in memory and is saved at the next save)");
            return false;
        }
        eng::log::info("セーブデータファイルを保存しました：" + filePath);
        return true;
    }

    static bool IsExist() { return SaveLoadFiles::Exists(FilePath()); }

    static void Delete() {
        const std::string filePath = FilePath();
        if (!SaveLoadFiles::Exists(filePath)) {
            eng::log::info("セーブデータファイルが存在しません");
            return;
        }
        eng::log::info("セーブデータファイルを削除します");
        SaveLoadFiles::Delete(filePath);
        if (!SaveLoadFiles::Exists(filePath)) eng::log::info(filePath + "を消去しました");
    }

    // The held record's JSON text alone, without the length prefix.
    static bool WriteFile(const std::string& filePath) { return SaveLoadFiles::WriteText(filePath, ToJson(Instance())); }

    static std::string ToJson(const T& record) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        record.WriteJson(doc);
        return doc.dump();
    }
    static std::string EncodeFile(const std::string& text) { return SaveFileFormat::Encode(text); }

    // Forgets the held record (a fresh launch, for tests and tools).
    static void Release() { instance.reset(); }
    static bool IsHeld() { return instance.has_value(); }

private:
    static inline std::optional<T> instance;
};

}  // namespace Qos


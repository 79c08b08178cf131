#pragma once
// The game's save file: the record SaveData at the data folder + "/Database/SaveData.json",
// in the save format "0.0.1". All operations are static; the behaviour on the app's system
// object is only there to be found.
//
// The record holds the stage counter and, added beside it, the player's sound and vibration
// switches and whether the first-play hint has been played (read with their defaults from
// files that lack them, so older files still load and the version stays "0.0.1").
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/QosSaveLoad.h"
#include "app/QosSingleton.h"
#include "engine/scene/Behaviour.h"

class SaveDataManager : public eng::BehaviourOf<SaveDataManager>, public Qos::QosSingleton<SaveDataManager> {
public:
    static constexpr std::string_view SingletonName = "SaveDataManager";
    static constexpr std::string_view SaveVersionId = "0.0.1";

    struct SaveData {
        static constexpr std::string_view TypeName = "SaveData";
        std::string m_VersionId;
        std::int32_t m_StageLevel = 0;
        bool m_IsEnableMusic = true;
        bool m_IsEnableSe = true;
        bool m_IsEnableVibration = true;
        bool m_IsFirstPlayHintShown = false;  // false: "not yet", the first stage still shows it

        void WriteJson(nlohmann::ordered_json& out) const;
        bool ReadJson(const nlohmann::json& in);
        // What in a record read from a file the game could never have written; empty when
        // nothing (a stage counter below 0 is such a value).
        std::string Problem() const;
    };
    using SaveLoad = Qos::QosSaveLoad<SaveData>;

    std::string_view typeName() const override { return "SaveDataManager"; }

    static bool Save() { return SaveLoad::Save(); }
    static void Load() { SaveLoad::Load(); }
    static bool IsExist() { return SaveLoad::IsExist(); }
    static void Delete() { SaveLoad::Delete(); }

    // Reading either loads the file on first access.
    static const std::string& GetVersionId() { return SaveLoad::Instance().m_VersionId; }
    static void SetVersionId(std::string_view id) { SaveLoad::Instance().m_VersionId = std::string(id); }
    static std::int32_t GetStageLevel() { return SaveLoad::Instance().m_StageLevel; }
    static void SetStageLevel(std::int32_t level) { SaveLoad::Instance().m_StageLevel = level; }
    static SaveData& Data() { return SaveLoad::Instance(); }
};

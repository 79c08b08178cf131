/*
 * Converts the save record to JSON and back under identical keys, so a renamed key has to change
 * in both directions. Reading checks the type of each value it finds, and Problem then judges
 * whether the loaded values are possible.
 */
#include "app/SaveDataManager.h"

#include <limits>

void SaveDataManager::SaveData::WriteJson(nlohmann::ordered_json& out) const {
    out["m_VersionId"] = m_VersionId;
    out["m_StageLevel"] = m_StageLevel;
    out["m_IsEnableMusic"] = m_IsEnableMusic;
    out["m_IsEnableSe"] = m_IsEnableSe;
    out["m_IsEnableVibration"] = m_IsEnableVibration;
    out["m_IsFirstPlayHintShown"] = m_IsFirstPlayHintShown;
}

namespace {

bool readInt32(const nlohmann::json& in, const char* key, std::int32_t& out) {
    auto it = in.find(key);
    if (it == in.end()) return true;
    // Tested first because the library also reports unsigned numbers as integers, and a huge one
    // would wrap when read as signed. 2147483647 is accepted, 2147483648 is refused, and a
    // fraction such as 1.5 falls through to false.
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(it->get<std::uint64_t>());
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

bool readBool(const nlohmann::json& in, const char* key, bool& out) {
    auto it = in.find(key);
    if (it == in.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace

// A missing key keeps the field's current value and is no error; a wrong type or range returns
// false. Reading stops at the first failure, so earlier fields may already have changed and the
// record should not be used then.
bool SaveDataManager::SaveData::ReadJson(const nlohmann::json& in) {
    if (auto it = in.find("m_VersionId"); it != in.end()) {
        if (!it->is_string()) return false;
        m_VersionId = it->get<std::string>();
    }
    return readInt32(in, "m_StageLevel", m_StageLevel) && readBool(in, "m_IsEnableMusic", m_IsEnableMusic) &&
           readBool(in, "m_IsEnableSe", m_IsEnableSe) && readBool(in, "m_IsEnableVibration", m_IsEnableVibration) &&
           readBool(in, "m_IsFirstPlayHintShown", m_IsFirstPlayHintShown);
}

std::string SaveDataManager::SaveData::Problem() const {
    // The counter starts at 0 and only ever counts up (AppCommon::AddStageNo stops at the
    // largest value it can hold), so the game writes no negative stage level.
    if (m_StageLevel < 0) return "m_StageLevel is " + std::to_string(m_StageLevel) + ", below the first stage's 0";
    return {};
}

/*
 * Fills one static sound table from a sheet asset, attaches clips to its entries, and answers
 * lookups by id, name or position. Load suspends while it waits, so the table may be read,
 * extended or released in the middle of a run, and an entry can be found before it has a clip.
 * Clip and priority lookups first find the entry and then read from it, giving null or -1 when
 * there is none.
 */
#include "game/data/GD_Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "game/data/WaitForRequest.h"

namespace Game {

std::optional<std::vector<AudioData>> GD_Audio::m_Datas;

namespace {

// Scans in row order, so the earlier of two rows with the same key wins. The pointer leads into
// the vector and does not survive an append by SetDatas or a Release.
template <class Match>
const AudioData* find(Match match) {
    if (!GD_Audio::m_Datas) return nullptr;
    for (const AudioData& data : *GD_Audio::m_Datas)
        if (match(data)) return &data;
    return nullptr;
}

std::shared_ptr<const eng::AudioClip> clipOf(const AudioData* data) { return data ? data->m_Clip : nullptr; }
// -1 lies outside the sheet's range of 0 to 256, so a missing sound differs from one of top
// priority 0.
std::int32_t priorityOf(const AudioData* data) { return data ? data->m_Prio : -1; }

}  // namespace

void GD_Audio::Setup() {
    if (!m_Datas) m_Datas.emplace();
}

void GD_Audio::Release() { m_Datas.reset(); }

eng::RoutineHandle GD_Audio::StartLoad(eng::Behaviour& host) { return host.startRoutine(Load(host)); }

// Appends without looking for rows already present, so a second call doubles the table.
void GD_Audio::SetDatas(const GDM_AudioData& asset) {
    Setup();
    for (const auto& sheet : asset.sheets)
        for (const auto& row : sheet.list) m_Datas->emplace_back(row);
}

eng::Routine GD_Audio::Load(eng::Behaviour& host) {
    Setup();
    eng::World* world = host.world();
    if (!world) {
        eng::log::error("GD_Audio.Load: the host behaviour is not in a world; no sounds are loaded");
        co_return;
    }
    if (m_Datas->empty()) {
        auto request = world->resources().loadAsync<GDM_AudioData>(DataPath);
        auto done = WaitForRequest(request);
        co_await done;
        // Another load may have filled the table while this one waited.
        if (request->asset && m_Datas->empty()) SetDatas(*request->asset);
    } else {
        eng::log::info("オーディオクリップ読込み済");
    }

    // Entries are looked up by index each time: the table never shrinks, but it is a
    // vector, and another load may append to it while this one waits.
    for (std::size_t i = 0; m_Datas && i < m_Datas->size(); ++i) {
        if ((*m_Datas)[i].m_Clip) continue;
        auto request = world->resources().loadAsync<eng::AudioClip>((*m_Datas)[i].m_FilePath);
        auto done = WaitForRequest(request);
        co_await done;
        // Release may have dropped the table during the wait, hence the second test. A failed load
        // leaves m_Clip null, which makes a later run request it again.
        if (m_Datas && i < m_Datas->size() && request->asset) (*m_Datas)[i].SetAudioClip(request->asset);
    }
}

const AudioData* GD_Audio::GetData(std::string_view _id) {
    return find([_id](const AudioData& d) { return d.m_Id == _id; });
}
std::shared_ptr<const eng::AudioClip> GD_Audio::GetAudioClip(std::string_view _id) { return clipOf(GetData(_id)); }
std::int32_t GD_Audio::GetAudioPriority(std::string_view _id) { return priorityOf(GetData(_id)); }

const AudioData* GD_Audio::GetDataName(std::string_view _name) {
    return find([_name](const AudioData& d) { return d.m_Name == _name; });
}
std::shared_ptr<const eng::AudioClip> GD_Audio::GetAudioClipName(std::string_view _name) {
    return clipOf(GetDataName(_name));
}
std::int32_t GD_Audio::GetAudioPriorityName(std::string_view _name) { return priorityOf(GetDataName(_name)); }

const AudioData* GD_Audio::GetData(int _index) {
    if (!m_Datas || _index < 0 || std::size_t(_index) >= m_Datas->size()) return nullptr;
    return &(*m_Datas)[std::size_t(_index)];
}
std::shared_ptr<const eng::AudioClip> GD_Audio::GetAudioClip(int _index) { return clipOf(GetData(_index)); }
std::int32_t GD_Audio::GetAudioPriority(int _index) { return priorityOf(GetData(_index)); }

}  // namespace Game

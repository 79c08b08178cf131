#pragma once
// The audio table: every sound by id and by name, with its priority and its clip, read from
// "_GameData/AudioData". The audio manager plays sounds through these lookups.
//
// `Load(host)` is a frame routine to be started on the behaviour it is given (its World
// supplies the resources; the routine dies with it), or through `StartLoad(host)`. It reads
// the table once, then requests the clips strictly one after another. A clip that fails to
// load is not retried in that run; a later Load retries only the clips still missing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/data/GDM_AudioData.h"
#include "game/data/GameRecords.h"

namespace eng {
class Behaviour;
}

namespace Game {

class GD_Audio {
public:
    static constexpr std::string_view DataPath = "_GameData/AudioData";

    // Absent until Setup.
    static std::optional<std::vector<AudioData>> m_Datas;

    static void Setup();
    static eng::Routine Load(eng::Behaviour& host);
    static eng::RoutineHandle StartLoad(eng::Behaviour& host);
    // One entry per row of every sheet, in order, without clips.
    static void SetDatas(const GDM_AudioData& asset);

    // By id: the first entry whose m_Id matches; none (null, priority -1) otherwise.
    static const AudioData* GetData(std::string_view _id);
    static std::shared_ptr<const eng::AudioClip> GetAudioClip(std::string_view _id);
    static std::int32_t GetAudioPriority(std::string_view _id);
    // By name: the same, matching m_Name.
    static const AudioData* GetDataName(std::string_view _name);
    static std::shared_ptr<const eng::AudioClip> GetAudioClipName(std::string_view _name);
    static std::int32_t GetAudioPriorityName(std::string_view _name);
    // By position: entry `_index` when it is inside the table, else none.
    static const AudioData* GetData(int _index);
    static std::shared_ptr<const eng::AudioClip> GetAudioClip(int _index);
    static std::int32_t GetAudioPriority(int _index);

    // Drops the table (back to absent) so that a test or tool can load again.
    static void Release();
};

}  // namespace Game

/*
 * Fills and clears the stage, text and audio records; each Reset puts back the values that the
 * member initialisers in the header give.
 */
#include "game/data/GameRecords.h"

namespace Game {

SetStageData::SetStageData(std::int32_t _objNo, std::int32_t massNoX, std::int32_t massNoY) {
    Reset();
    m_ObjNo = _objNo;
    m_MassNo = eng::Vec2(float(massNoX), float(massNoY));
}

void SetStageData::Reset() {
    m_ObjNo = -1;
    m_MassNo = eng::Vec2(0, 0);
}

StagePatternData::StagePatternData(const GDM_StageDataBR::Param&) { Reset(); }

void StagePatternData::Reset() {
    m_PatternNo = -1;
    m_SetDateList.clear();
    m_FlowerDataList.clear();
    m_StageSetIdNo = 0;
}

void TextData::Reset() {
    m_StringId.clear();
    m_Text.clear();
}

// Takes the Japanese path as the clip path and leaves m_Clip null, so a new entry has no clip
// until SetAudioClip.
AudioData::AudioData(const GDM_AudioData::Param& row)
    : m_Id(row.Id), m_Name(row.Name), m_Prio(row.Prio), m_FilePath(row.FilePath_JP) {}

void AudioData::Reset() {
    m_Id.clear();
    m_Name.clear();
    m_Prio = 0;
    m_FilePath.clear();
    m_Clip.reset();
}

}  // namespace Game

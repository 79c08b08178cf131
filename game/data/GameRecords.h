#pragma once
// The small records that carry a parsed stage, a flower share, a collected present, a text
// entry and an audio entry. Plain data: constructors and Reset only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/GDM_AudioData.h"
#include "game/data/GDM_StageDataBR.h"
#include "game/data/GameDefs.h"

namespace eng {
struct AudioClip;
}

namespace Game {

// One object placed on the course.
struct SetStageData {
    std::int32_t m_ObjNo = -1;  // a StageSetId value
    eng::Vec2 m_MassNo{0, 0};   // (column, row) of the cell

    SetStageData() = default;
    SetStageData(std::int32_t _objNo, std::int32_t massNoX, std::int32_t massNoY);
    void Reset();
};

// One flower's share of a stage.
struct FlowerData {
    FlowerId m_FlowerId = FlowerId::Flower_None;  // Flower_None for an unrecognised name
    float m_FlowerRatio = 0;                      // in tenths; a stage's shares add up to 10
    FlowerColor m_FlowerColor = FlowerColor::Red;

    FlowerData() = default;
    FlowerData(FlowerId id, float ratio, FlowerColor col) : m_FlowerId(id), m_FlowerRatio(ratio), m_FlowerColor(col) {}
};

// One present collected at a gate.
struct PresentData {
    std::int32_t m_PresentId = 0;  // a PlusPresentId value when m_IsPlus, else a MinusPresentId
    bool m_IsPlus = false;

    PresentData() = default;
    PresentData(std::int32_t id, bool isPlus) : m_PresentId(id), m_IsPlus(isPlus) {}
};

// One parsed stage.
struct StagePatternData {
    std::int32_t m_PatternNo = -1;
    std::vector<SetStageData> m_SetDateList;    // row by row, within a row Lane1 Line1 Lane2 Line2 Lane3
    std::vector<FlowerData> m_FlowerDataList;   // the stage's flower shares in sheet order
    std::int32_t m_StageSetIdNo = 0;

    StagePatternData() = default;
    // Built from the sheet's first row, which it does not keep.
    explicit StagePatternData(const GDM_StageDataBR::Param& firstRow);
    void SetDataList(const std::vector<SetStageData>& _list) { m_SetDateList = _list; }
    void SetFlowerDataList(const std::vector<FlowerData>& _list) { m_FlowerDataList = _list; }
    void Reset();
};

struct TextData {
    std::string m_StringId;  // the id's name as the text sheet writes it
    std::string m_Text;

    TextData() = default;
    TextData(std::string _stringId, std::string _text) : m_StringId(std::move(_stringId)), m_Text(std::move(_text)) {}
    void Reset();
};

struct AudioData {
    std::string m_Id;
    std::string m_Name;
    std::int32_t m_Prio = 0;
    std::string m_FilePath;  // resource path of the clip
    std::shared_ptr<const eng::AudioClip> m_Clip;  // absent until loaded

    AudioData() = default;
    explicit AudioData(const GDM_AudioData::Param& row);
    void SetAudioClip(std::shared_ptr<const eng::AudioClip> _clip) { m_Clip = std::move(_clip); }
    void Reset();
};

}  // namespace Game

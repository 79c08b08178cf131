#pragma once
// The text table: display texts by StringId, in the language AppCommon::UseLanguage names,
// read from "_GameData/TextListData". Looked up by position, so the sheet lists the ids in
// StringId order. No screen reads it yet; they take their texts from their UI templates.
//
// `Load(host)` is a frame routine to be started on the behaviour it is given (its World
// supplies the resources; the routine dies with it), or through `StartLoad(host)`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/data/GDM_Text.h"
#include "game/data/GameRecords.h"

namespace eng {
class Behaviour;
}

namespace Game {

class GD_Text {
public:
    static constexpr std::string_view DataPath = "_GameData/TextListData";

    // Absent until Setup.
    static std::optional<std::vector<TextData>> m_Datas;

    static void Setup();
    static eng::Routine Load(eng::Behaviour& host);
    static eng::RoutineHandle StartLoad(eng::Behaviour& host);
    static const std::vector<TextData>& GetDatas();

    // Entry `_index`; an index at or above the count gives the last entry. Null (and an
    // error) for an empty table or a negative index.
    static const TextData* GetData(int _index);
    // The text of entry number `_stringId`; outside the table an error and "".
    static const std::string& GetText(StringId _stringId);
    // Appends one entry per row of every sheet, in the language UseLanguage names.
    static void SetGDM_Text_MasterDatas(const GDM_Text& _masterDatas, std::vector<TextData>& _datas);

    // Drops the table (back to absent) so that a test or tool can load again.
    static void Release();
};

}  // namespace Game

/*
 * Copies one language of a text sheet into a static table and serves it by position. Load does
 * nothing when the table already has entries; otherwise it waits for the asset and appends its
 * rows. The two lookups treat a large index differently: GetData falls back to the last entry,
 * GetText reports an error.
 */
#include "game/data/GD_Text.h"

#include "app/AppCommon.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "game/data/WaitForRequest.h"

namespace Game {

std::optional<std::vector<TextData>> GD_Text::m_Datas;

void GD_Text::Setup() {
    if (!m_Datas) m_Datas.emplace();
}

void GD_Text::Release() { m_Datas.reset(); }

eng::RoutineHandle GD_Text::StartLoad(eng::Behaviour& host) { return host.startRoutine(Load(host)); }

eng::Routine GD_Text::Load(eng::Behaviour& host) {
    Setup();
    if (!m_Datas->empty()) co_return;
    eng::World* world = host.world();
    if (!world) {
        eng::log::error("GD_Text.Load: the host behaviour is not in a world; the text table stays empty");
        co_return;
    }
    auto request = world->resources().loadAsync<GDM_Text>(DataPath);
    auto done = WaitForRequest(request);
    co_await done;
    // Tested again because an overlapping load may have filled the table during the wait;
    // appending twice would double it.
    if (!request->asset || !m_Datas->empty()) co_return;
    SetGDM_Text_MasterDatas(*request->asset, *m_Datas);
}

void GD_Text::SetGDM_Text_MasterDatas(const GDM_Text& _masterDatas, std::vector<TextData>& _datas) {
    // The language is fixed when the rows are copied. Changing UseLanguage later has no effect on
    // a filled table until Release and a new Load.
    const bool japanese = AppCommon::UseLanguage == AppCommon::LanguageList::Japanese;
    for (const auto& sheet : _masterDatas.sheets)
        for (const auto& row : sheet.list) _datas.emplace_back(row.StringId, japanese ? row.Text_Japanese : row.Text_English);
}

const std::vector<TextData>& GD_Text::GetDatas() {
    static const std::vector<TextData> none;
    return m_Datas ? *m_Datas : none;
}

const TextData* GD_Text::GetData(int _index) {
    const auto& list = GetDatas();
    if (list.empty() || _index < 0) {
        eng::log::error("GD_Text.GetData: no text entry " + std::to_string(_index) + " in a table of " +
                        std::to_string(list.size()));
        return nullptr;
    }
    // With 18 entries, index 40 gives entry 17. The subtraction cannot wrap, since an empty table
    // has returned above.
    return &list[std::min(std::size_t(_index), list.size() - 1)];
}

const std::string& GD_Text::GetText(StringId _stringId) {
    // Static, so the error path can return a reference that outlives the call.
    static const std::string none;
    const auto& list = GetDatas();
    const int index = int(_stringId);
    if (index < 0 || std::size_t(index) >= list.size()) {
        eng::log::error("GD_Text.GetText: text " + std::string(ToString(_stringId)) + " (" + std::to_string(index) +
                        ") is outside the text table of " + std::to_string(list.size()) + " entries");
        return none;
    }
    return list[std::size_t(index)].m_Text;
}

}  // namespace Game

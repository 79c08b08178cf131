/*
 * Turns CSV sheets into the stage, audio and text assets. Each Read function passes its converter
 * to readAsset, which reads the manifest, then reads and converts one sheet after another in
 * manifest order. A converter checks the required columns first, looks up the column indices once
 * and then copies row by row.
 */
#include "game/data/SheetAssets.h"

#include "engine/core/Log.h"

namespace Game {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

template <class Asset, class ToSheet>
std::shared_ptr<Asset> readAsset(const std::string& manifestFile, const SheetFileReader& read, ToSheet toSheet) {
    auto manifest = ReadSheetManifest(manifestFile, read);
    if (!manifest) return nullptr;
    auto asset = std::make_shared<Asset>();
    // Runs for broken tables too, so asset->sheets[k] stays manifest entry k.
    for (const SheetEntry& entry : manifest->entries) asset->sheets.push_back(toSheet(ReadSheetTable(entry, read)));
    return asset;
}

}  // namespace

GDM_StageDataBR::Sheet ToStageSheet(const SheetTable& table) {
    GDM_StageDataBR::Sheet sheet;
    sheet.name = table.entry.name;
    sheet.file = table.entry.file;
    // Assumed broken until the checks pass, so the early return needs no extra step. The || stops
    // at table.broken, so a table already reported as unreadable gets no second message about
    // missing columns.
    sheet.broken = true;
    if (table.broken ||
        !HasColumns(table, {"Lane1", "Line1", "Lane2", "Line2", "Lane3", "FlowerId", "FlowerRatio"}))
        return sheet;
    sheet.broken = false;
    // No and Cmt may be absent: column then gives -1, for which cell returns an empty string.
    const int no = table.column("No"), lane1 = table.column("Lane1"), line1 = table.column("Line1"),
              lane2 = table.column("Lane2"), line2 = table.column("Line2"), lane3 = table.column("Lane3"),
              flowerId = table.column("FlowerId"), ratio = table.column("FlowerRatio"), cmt = table.column("Cmt");
    for (const CsvRecord& row : table.rows) {
        GDM_StageDataBR::Param p;
        p.line = row.line;
        p.No = ParseSheetInt(table.cell(row, no)).value_or(0);
        p.Lane1 = table.cell(row, lane1);
        p.Line1 = table.cell(row, line1);
        p.Lane2 = table.cell(row, lane2);
        p.Line2 = table.cell(row, line2);
        p.Lane3 = table.cell(row, lane3);
        p.FlowerId = table.cell(row, flowerId);
        p.Cmt = table.cell(row, cmt);
        // A blank cell parses as 0 and raises no error; "2x" gives no value, is logged, and
        // p.FlowerRatio stays at its initial 0.
        if (auto value = ParseSheetFloat(table.cell(row, ratio))) {
            p.FlowerRatio = *value;
        } else {
            eng::log::error(table.place(row) + ": FlowerRatio " + quoted(table.cell(row, ratio)) +
                            " is not a number; the row's share reads as 0");
        }
        sheet.list.push_back(std::move(p));
    }
    return sheet;
}

GDM_AudioData::Sheet ToAudioSheet(const SheetTable& table) {
    GDM_AudioData::Sheet sheet;
    sheet.name = table.entry.name;
    // GDM_AudioData::Sheet has no broken flag, so an unusable sheet looks the same as one with a
    // header and no rows.
    if (table.broken || !HasColumns(table, {"Id", "Name", "Prio", "FilePath_JP"})) return sheet;
    const int id = table.column("Id"), name = table.column("Name"), prio = table.column("Prio"),
              jp = table.column("FilePath_JP"), en = table.column("FilePath_EN");
    for (const CsvRecord& row : table.rows) {
        GDM_AudioData::Param p;
        p.Id = table.cell(row, id);
        p.Name = table.cell(row, name);
        p.FilePath_JP = table.cell(row, jp);
        p.FilePath_EN = table.cell(row, en);
        // A blank Prio also gives 0, the most important priority, without a message; "1.5" is
        // rejected because parsing stops at the point.
        if (auto value = ParseSheetInt(table.cell(row, prio))) {
            p.Prio = *value;
        } else {
            eng::log::error(table.place(row) + ": Prio " + quoted(table.cell(row, prio)) +
                            " is not a whole number; it reads as 0");
        }
        sheet.list.push_back(std::move(p));
    }
    return sheet;
}

GDM_Text::Sheet ToTextSheet(const SheetTable& table) {
    GDM_Text::Sheet sheet;
    sheet.name = table.entry.name;
    if (table.broken || !HasColumns(table, {"StringId", "Text_English", "Text_Japanese"})) return sheet;
    const int id = table.column("StringId"), en = table.column("Text_English"), jp = table.column("Text_Japanese"),
              comment = table.column("Comment");
    // The braces fill Param by position, so this order must match the struct's fields; all four
    // are strings, and a swap would still compile.
    for (const CsvRecord& row : table.rows)
        sheet.list.push_back({table.cell(row, id), table.cell(row, en), table.cell(row, jp), table.cell(row, comment)});
    return sheet;
}

std::shared_ptr<GDM_StageDataBR> ReadStageDataBR(const std::string& manifestFile, const SheetFileReader& read) {
    return readAsset<GDM_StageDataBR>(manifestFile, read, ToStageSheet);
}

std::shared_ptr<GDM_AudioData> ReadAudioData(const std::string& manifestFile, const SheetFileReader& read) {
    return readAsset<GDM_AudioData>(manifestFile, read, ToAudioSheet);
}

std::shared_ptr<GDM_Text> ReadTextData(const std::string& manifestFile, const SheetFileReader& read) {
    return readAsset<GDM_Text>(manifestFile, read, ToTextSheet);
}

}  // namespace Game

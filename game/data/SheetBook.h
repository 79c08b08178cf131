#pragma once
// A workbook exported as CSV sheets plus a manifest that gives their order:
//
//   { "sheets": [ "StageList_BR/Stage01.csv", "StageList_BR/Stage02.csv", ... ] }
//
// Sheet files are named relative to the manifest's folder; the first record of a sheet is
// its header (column names), every later record one row. The format is described for the
// authors in assets/_GameData/README.md.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CsvReader.h"

namespace Game {

// A sheet or manifest file may have at most this many bytes (the largest shipped sheet has
// 11 KB); a larger one is refused when read, so a huge file cannot claim the game's memory.
inline constexpr std::size_t kMaxSheetFileBytes = 1u << 20;

// Reads a whole file; absent when it cannot be read (the reader logs why, or the caller does).
using SheetFileReader = std::function<std::optional<std::string>(const std::string& file)>;

struct SheetEntry {
    std::string name;  // file name without folder and extension ("Stage01")
    std::string file;  // as the manifest writes it ("StageList_BR/Stage01.csv")
    std::string path;  // the file to read (manifest folder + file); empty when the entry is bad
};

struct SheetManifest {
    std::string file;  // the manifest itself
    std::vector<SheetEntry> entries;  // in manifest order, bad entries included (logged)
};

struct SheetTable {
    SheetEntry entry;
    std::vector<std::string> header;
    std::vector<CsvRecord> rows;  // every record after the header
    bool broken = false;          // unreadable (logged); no header and no rows

    // Index of the named column, or -1.
    int column(std::string_view name) const;
    // The cell of `row` in column `col`; "" for a missing column or a short row.
    const std::string& cell(const CsvRecord& row, int col) const;
    // "<sheet path>:<line>" for messages.
    std::string place(const CsvRecord& row) const;
};

// Absent (and logged) when the manifest is missing or is not a {"sheets": [...]} object.
// An entry that is not a string, or that leaves the manifest's folder (absolute, "..",
// backslashes), is logged and kept as a bad entry so that sheet positions stay stable.
std::optional<SheetManifest> ReadSheetManifest(const std::string& manifestFile, const SheetFileReader& read);

// Reads one sheet; a missing file, text that is not UTF-8 or broken CSV is logged and gives a
// broken table.
SheetTable ReadSheetTable(const SheetEntry& entry, const SheetFileReader& read);

// False, with an error naming the sheet and the missing columns, unless the header has
// every one of `columns`.
bool HasColumns(const SheetTable& table, const std::vector<std::string_view>& columns);

// Cell conversions for the typed sheets. Surrounding spaces are ignored; an empty cell
// reads as 0. Anything else that is not a finite number gives nullopt.
std::optional<float> ParseSheetFloat(std::string_view cell);
std::optional<int> ParseSheetInt(std::string_view cell);

// Reads a sheet or manifest file from disk (tools and tests that run without a World); logs
// when it is missing, not a regular file or larger than kMaxSheetFileBytes.
std::optional<std::string> ReadFileFromDisk(const std::string& file);

}  // namespace Game

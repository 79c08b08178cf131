/*
 * Reads a JSON manifest and the CSV sheets it names into tables of text cells, and parses numbers
 * from such cells. ReadSheetManifest comes first: it checks each sheet name and builds its path
 * from the manifest's folder. ReadSheetTable then takes one entry at a time, checks the bytes as
 * UTF-8, parses the CSV and splits off the header. File access goes through the caller's reader; a
 * problem in one sheet marks only that table broken.
 */
#include "game/data/SheetBook.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/JsonFile.h"
#include "engine/resources/AssetFile.h"

namespace Game {

namespace {

std::string folderOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string stemOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    auto dot = name.find_last_of('.');
    // "stage/a.b.csv" gives "a.b"; a dot at the front is kept, so ".csv" stays ".csv".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Why a sheet path may not be used, or "" when it is fine.
std::string badPathReason(const std::string& file) {
    if (file.empty()) return "the sheet file name is empty";
    if (file.front() == '/') return "the sheet file name is absolute";
    if (file.find('\\') != std::string::npos) return "the sheet file name holds a backslash (use /)";
    std::size_t start = 0;
    // Compares whole path parts, so "a/../b.csv" is refused while "a..b.csv" passes. With <= the
    // empty part after a trailing slash is visited too, and start = end + 1 then ends the loop.
    while (start <= file.size()) {
        auto end = file.find('/', start);
        if (end == std::string::npos) end = file.size();
        if (file.compare(start, end - start, "..") == 0 && end - start == 2)
            return "the sheet file name leaves the workbook folder (\"..\")";
        start = end + 1;
    }
    return {};
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> parseNumber(std::string_view cell) {
    cell = trimmed(cell);
    // A blank cell counts as 0, not as an error.
    if (cell.empty()) return T(0);
    // std::from_chars accepts no leading plus sign or blanks, hence the trimming and this step: "
    // +2.5 " reads as 2.5.
    if (cell.front() == '+') cell.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be used up: "3x" stops at the x and gives no value.
    if (ec != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    // std::from_chars accepts "inf" and "nan" for floating-point types; they are turned away here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms,
// surrogates or code points past U+10FFFF), or npos.
std::size_t firstBadUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        // The narrower second-byte ranges carry the rules: E0 and F0 shut out overlong forms, ED
        // the surrogates and F4 code points past U+10FFFF. C0, C1, F5 upwards and a continuation
        // byte in lead position fall through to the last else.
        if (b >= 0xC2 && b <= 0xDF) length = 2;
        else if (b == 0xE0) length = 3, lo = 0xA0;
        else if (b == 0xED) length = 3, hi = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) length = 3;
        else if (b == 0xF0) length = 4, lo = 0x90;
        else if (b == 0xF4) length = 4, hi = 0x8F;
        else if (b >= 0xF1 && b <= 0xF3) length = 4;
        else return i;
        // Must come before the loop, which would otherwise read past the end when the text stops
        // in mid-character.
        if (i + length > s.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace

// Names must match exactly, and the first of two equal header cells wins.
int SheetTable::column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return int(i);
    return -1;
}

const std::string& SheetTable::cell(const CsvRecord& row, int col) const {
    // Static, because the function returns a reference that must outlive the call. A reference to
    // a real cell lives only as long as the row.
    static const std::string empty;
    if (col < 0 || std::size_t(col) >= row.cells.size()) return empty;
    return row.cells[std::size_t(col)];
}

std::string SheetTable::place(const CsvRecord& row) const { return entry.path + ":" + std::to_string(row.line); }

std::optional<SheetManifest> ReadSheetManifest(const std::string& manifestFile, const SheetFileReader& read) {
    auto text = read(manifestFile);
    // No message is logged here; a reader such as ReadFileFromDisk reports the reason itself.
    if (!text) return std::nullopt;
    // Any problem (syntax, a number out of range, nesting too deep) is logged with its place.
    std::optional<nlohmann::json> parsed = eng::parseJsonText(manifestFile, *text, /*allowComments=*/false);
    if (!parsed) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    auto sheets = doc.is_object() ? doc.find("sheets") : doc.end();
    if (!doc.is_object() || sheets == doc.end() || !sheets->is_array()) {
        eng::log::error(manifestFile + ": expected an object with a \"sheets\" array of sheet file names");
        return std::nullopt;
    }
    SheetManifest manifest;
    manifest.file = manifestFile;
    const std::string folder = folderOf(manifestFile);
    for (std::size_t i = 0; i < sheets->size(); ++i) {
        const auto& item = (*sheets)[i];
        SheetEntry entry;
        std::string reason;
        if (!item.is_string()) {
            reason = "expected a sheet file name (a string)";
        } else {
            entry.file = item.get<std::string>();
            entry.name = stemOf(entry.file);
            reason = badPathReason(entry.file);
        }
        // An empty path marks a refused entry: ReadSheetTable sees it and returns without a second
        // message. For manifest "data/a.json", sheet "s/b.csv" gets the path "data/s/b.csv".
        if (reason.empty()) {
            entry.path = folder.empty() ? entry.file : folder + "/" + entry.file;
        } else {
            eng::log::error(manifestFile + ": sheets[" + std::to_string(i) + "]: " + reason +
                            "; that sheet is left empty");
        }
        manifest.entries.push_back(std::move(entry));
    }
    return manifest;
}

SheetTable ReadSheetTable(const SheetEntry& entry, const SheetFileReader& read) {
    SheetTable table;
    table.entry = entry;
    table.broken = true;
    if (entry.path.empty()) return table;  // a bad manifest entry, already reported
    auto text = read(entry.path);
    if (!text) {
        eng::log::error(entry.path + ": the sheet cannot be read; it is left empty");
        return table;
    }
    // A sheet saved in another encoding (Shift_JIS, say) would read as cells that match no word.
    if (std::size_t bad = firstBadUtf8(*text); bad != std::string_view::npos) {
        const auto line = 1 + std::count(text->begin(), text->begin() + std::ptrdiff_t(bad), '\n');
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", unsigned(static_cast<unsigned char>((*text)[bad])));
        eng::log::error(entry.path + ":" + std::to_string(line) + ": not UTF-8 (byte " + byte +
                        "); save the sheet as UTF-8 CSV. The sheet is left empty");
        return table;
    }
    CsvTable csv = ReadCsv(*text);
    if (!csv.ok()) {
        eng::log::error(entry.path + ":" + std::to_string(csv.errorLine) + ": " + csv.error +
                        "; the sheet is left empty");
        return table;
    }
    if (csv.records.empty()) {
        eng::log::error(entry.path + ": the sheet has no header row; it is left empty");
        return table;
    }
    // The records are moved from, so csv must not be used afterwards. begin() + 1 is valid because
    // an empty list has returned above; a header alone gives no rows and a table that is not
    // broken.
    table.header = std::move(csv.records.front().cells);
    table.rows.assign(std::make_move_iterator(csv.records.begin() + 1), std::make_move_iterator(csv.records.end()));
    table.broken = false;
    // Cells past the header have no index that column could return. Short rows pass silently, as
    // cell gives "" for what they lack.
    for (const CsvRecord& row : table.rows)
        if (row.cells.size() > table.header.size())
            eng::log::warning(table.place(row) + ": the row has " + std::to_string(row.cells.size()) +
                              " cells but the header only " + std::to_string(table.header.size()) +
                              "; the extra cells are ignored");
    return table;
}

bool HasColumns(const SheetTable& table, const std::vector<std::string_view>& columns) {
    // Gathers the missing names so that one message lists them together, as in "Lane1", "Line2".
    // The ":1" points at the header line.
    std::string missing;
    for (std::string_view name : columns)
        if (table.column(name) < 0) missing += (missing.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    if (missing.empty()) return true;
    eng::log::error(table.entry.path + ":1: the header has no column " + missing + "; the sheet is left empty");
    return false;
}

std::optional<float> ParseSheetFloat(std::string_view cell) { return parseNumber<float>(cell); }
std::optional<int> ParseSheetInt(std::string_view cell) { return parseNumber<int>(cell); }

std::optional<std::string> ReadFileFromDisk(const std::string& file) {
    std::string why;
    auto text = eng::readAssetFile(file, kMaxSheetFileBytes, why);
    if (!text) eng::log::error(file + ": " + why);
    return text;
}

}  // namespace Game

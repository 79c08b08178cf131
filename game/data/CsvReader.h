#pragma once
// Reads the UTF-8 CSV that a spreadsheet exports: comma-separated cells, records ending in
// LF or CRLF (a lone CR too), quoted cells that may hold commas, doubled quotes and line
// breaks (a CRLF inside quotes becomes LF), and a byte-order mark at the very start.
// An unquoted cell is taken as it stands, quotes included. A quoted cell must be closed,
// and only a comma or the end of the record may follow its closing quote.
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct CsvRecord {
    int line = 0;  // 1-based line on which the record begins
    std::vector<std::string> cells;
};

struct CsvTable {
    std::vector<CsvRecord> records;
    // Empty when the text was read to its end; otherwise what was wrong and on which line.
    std::string error;
    int errorLine = 0;
    bool ok() const { return error.empty(); }
};

// A final line break does not start another record; an empty line in the middle is a
// record with one empty cell.
CsvTable ReadCsv(std::string_view text);

}  // namespace Game

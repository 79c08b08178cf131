/*
 * Splits the text in a single pass, with one index and one line counter shared by the cell loops
 * and takeLineEnd. On an error it returns at once: records completed before it stay in the table,
 * the one in progress is dropped.
 */
#include "game/data/CsvReader.h"

namespace Game {

CsvTable ReadCsv(std::string_view text) {
    CsvTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::size_t i = 0;
    const std::size_t n = text.size();
    int line = 1;
    // Consumes a record end (LF, CRLF or CR) at i, if there is one.
    auto takeLineEnd = [&]() -> bool {
        if (i < n && text[i] == '\r') {
            ++i;
            if (i < n && text[i] == '\n') ++i;
            ++line;
            return true;
        }
        if (i < n && text[i] == '\n') {
            ++i;
            ++line;
            return true;
        }
        return false;
    };

    // Text ending right after a line break leaves i at n, so no empty record is added.
    while (i < n) {
        CsvRecord record;
        record.line = line;
        while (true) {
            // A comma leads back here even at the end of the text, so "a," gives two cells, the
            // second empty.
            std::string cell;
            if (i < n && text[i] == '"') {
                const int openLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = text[i];
                    if (c == '"') {
                        // A doubled quote stands for one: "x""y" in the text becomes x"y.
                        if (i + 1 < n && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == '\r' || c == '\n') {
                        // Going through takeLineEnd keeps the line count right for later records
                        // and errors, and takes CRLF as one break.
                        takeLineEnd();
                        cell += '\n';
                        continue;
                    }
                    cell += c;
                    ++i;
                }
                if (!closed) {
                    table.error = "a quoted cell is never closed";
                    // Reports where the quote opened, since the scan has by now run to the end of
                    // the text.
                    table.errorLine = openLine;
                    return table;
                }
                if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    table.error = "unexpected text after the closing quote of a cell";
                    table.errorLine = line;
                    return table;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') cell += text[i++];
            }
            record.cells.push_back(std::move(cell));
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            takeLineEnd();
            break;
        }
        table.records.push_back(std::move(record));
    }
    return table;
}

}  // namespace Game

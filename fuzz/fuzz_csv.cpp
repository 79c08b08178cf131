// The CSV reader of the stage, text and audio sheets.
#include "fuzz/FuzzSupport.h"
#include "game/data/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game::CsvTable table = Game::ReadCsv(fuzz::text(data, size));
    // Every record starts on a line of the text, in order.
    int last = 0;
    for (const auto& r : table.records) {
        if (r.line < last || r.line < 1) __builtin_trap();
        last = r.line;
    }
    return 0;
}

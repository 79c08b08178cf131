#pragma once
// The stage workbook as the game reads it: one sheet per stage, one row per course row.
// Loaded from "_GameData/StageList_BR" (a manifest naming CSV sheets, see DataLoaders.h).
#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct GDM_StageDataBR {
    // One sheet row, in column order. Empty cells are empty strings.
    struct Param {
        std::int32_t No = 0;  // row number as written in the sheet; not read
        std::string Lane1{};    // left lane (column 0)
        std::string Line1{};    // line between lanes 1 and 2 (column 0 of the lines)
        std::string Lane2{};    // middle lane (column 1)
        std::string Line2{};    // line between lanes 2 and 3 (column 1 of the lines)
        std::string Lane3{};    // right lane (column 2)
        std::string FlowerId{}; // flower name of this row's entry in the stage's flower list
        float FlowerRatio = 0;  // that flower's share, in tenths; an empty cell is 0
        std::string Cmt{};      // comment; not read
        int line = 0;         // line in the CSV file where the row begins (for messages)
    };
    struct Sheet {
        std::string name;  // file name without folder and extension; not read by the parser
        std::vector<Param> list;
        std::string file;  // the CSV file the sheet came from, as the manifest names it
        // Set when the sheet could not be read (missing file, broken CSV, missing column);
        // the sheet then has no rows, and the reason was logged when it was read.
        bool broken = false;
    };
    std::vector<Sheet> sheets;
};

}  // namespace Game

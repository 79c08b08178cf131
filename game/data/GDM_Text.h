#pragma once
// The text table as the game reads it ("_GameData/TextListData"). Rows come in StringId
// order: texts are looked up by position.
#include <string>
#include <vector>

namespace Game {

struct GDM_Text {
    struct Param {
        std::string StringId;  // the id's name
        std::string Text_English;
        std::string Text_Japanese;
        std::string Comment;  // not read
    };
    struct Sheet {
        std::string name;
        std::vector<Param> list;
    };
    std::vector<Sheet> sheets;
};

}  // namespace Game

#pragma once
// The audio table as the game reads it ("_GameData/AudioData").
#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct GDM_AudioData {
    struct Param {
        std::string Id;           // sound id (lookup key)
        std::string Name;         // sound name (second lookup key)
        std::int32_t Prio = 0;    // channel priority, 0 most important .. 256 least
        std::string FilePath_JP;  // resource path of the clip that is loaded
        std::string FilePath_EN;  // alternative clip; not read
    };
    struct Sheet {
        std::string name;
        std::vector<Param> list;
    };
    std::vector<Sheet> sheets;
};

}  // namespace Game

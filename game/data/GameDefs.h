#pragma once
// The game's shared vocabulary: what a stage cell can hold, the flower kinds and colour
// groups, the presents a gate hands out, and the ids of the display texts.
#include <cstdint>
#include <string_view>

namespace Game {

// The kind of object in one stage cell. 0..19 are flowers.
enum class StageSetId : std::int32_t {
    Set_None = -1,
    Set_Dahlia_Red = 0,
    Set_Dahlia_Pink = 1,
    Set_Dahlia_Yellow = 2,
    Set_Gerbera_Pink = 3,
    Set_Cosmos_Orange = 4,
    Set_Dahlia_Blue = 5,  // never produced by the sheet parser
    Set_Gerbera_Yellow = 6,
    Set_Gerbera_Blue = 7,
    Set_Gerbera_Purple = 8,
    Set_Cosmos_Yellow = 9,
    Set_Cosmos_Red = 10,
    Set_Cosmos_Purple = 11,
    Set_Rose_Red = 12,
    Set_Rose_Yellow = 13,
    Set_Rose_Blue = 14,
    Set_Rose_Purple = 15,
    Set_Pansy_Red = 16,
    Set_Pansy_Yellow = 17,
    Set_Pansy_Blue = 18,
    Set_Pansy_Purple = 19,
    Set_Wall = 20,
    Set_Start = 21,  // the last row of the stage and the course origin; places nothing
    Set_Curve_Right = 22,
    Set_Curve_Left = 23,
    Set_Gimmick_Signboard = 24,
    Set_JumpSet = 25,
    Set_JumpHoll = 26,
    Set_JumpHoll_End = 27,
    Set_PresentGate_LPlus = 28,
    Set_PresentGate_RPlus = 29,
    Set_PresentGate_Randam = 30,
    Set_Dummy = 31,
};

// Flower kinds as a stage's flower list names them. Flower_Id_Max sits at 4, so every kind
// after it is one higher than its StageSetId namesake; 0..3 agree in both numberings.
enum class FlowerId : std::int32_t {
    Flower_None = -1,
    Dahlia_Red = 0,
    Dahlia_Pink = 1,
    Dahlia_Yellow = 2,
    Gerbera_Pink = 3,
    Flower_Id_Max = 4,
    Cosmos_Orange = 5,
    Dahlia_Blue = 6,
    Gerbera_Yellow = 7,
    Gerbera_Blue = 8,
    Gerbera_Purple = 9,
    Cosmos_Yellow = 10,
    Cosmos_Red = 11,
    Cosmos_Purple = 12,
    Rose_Red = 13,
    Rose_Yellow = 14,
    Rose_Blue = 15,
    Rose_Purple = 16,
    Pansy_Red = 17,
    Pansy_Yellow = 18,
    Pansy_Blue = 19,
    Pansy__Purple = 20,
};

// Colour group of a flower; indexes the flower colour table.
enum class FlowerColor : std::int32_t {
    Red = 0,
    Blue = 1,
    Orange = 2,
    Purpule = 3,
};

// A gate's present id is the index of the chosen child of its "Plus" / "Minus" model, so
// the gate template orders those children as these are ordered.
enum class PlusPresentId : std::int32_t {
    Ring_Diamond = 0,
    Ring_Ruby = 1,
    Ring_Sapphire = 2,
    Box = 3,
};

enum class MinusPresentId : std::int32_t {
    Bee = 0,
    Axs = 1,
    Bottle = 2,
    Chainsaw = 3,
    Pumpkin = 4,
    Shark = 5,
    Scissors = 6,
};

// Ids of the display texts; the text table is looked up by position with these values.
enum class StringId : std::int32_t {
    Btn_TermsOfUse = 0,
    Btn_TermsPrivacyPolicy = 1,
    Btn_AgreeAndAccept = 2,
    Text_PrivacyPolicyTitle = 3,
    Text_PrivacyPolicyText = 4,
    Text_ConnectionError = 5,
    Text_Rank = 6,
    Btn_Start = 7,
    Text_MaxCombo = 8,
    Text_HighScore = 9,
    Text_Credit = 10,
    Text_NowLoading = 11,
    Text_Tips1_CorrectKey = 12,
    Text_Tips2_UnlockSkin = 13,
    Text_Tips3_Fever = 14,
    Text_Result = 15,
    Text_Scratch = 16,
    Text_Fever = 17,
};
inline constexpr int StringIdCount = 18;

// True for the flower cells 0..19.
constexpr bool IsFlower(StageSetId id) {
    return std::int32_t(id) >= 0 && std::int32_t(id) <= std::int32_t(StageSetId::Set_Pansy_Purple);
}

// The enumerator's own name ("Set_Wall", "Pansy__Purple"); "" for a value without one.
std::string_view ToString(StageSetId id);
std::string_view ToString(FlowerId id);
std::string_view ToString(FlowerColor color);
std::string_view ToString(StringId id);

}  // namespace Game

/*
 * Gives enum values their names as text by using the numeric value as an index into a constant
 * table. A value without a table entry yields an empty view instead of an error. The views refer
 * to string literals, so they stay valid for the whole run.
 */
#include "game/data/GameDefs.h"

#include <array>

namespace Game {

namespace {

// The sign is tested before the cast, and N bounds the upper end: with four names, 3 gives the
// last one, while 4 and -1 give an empty view.
template <std::size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& names, std::int32_t index) {
    return index >= 0 && std::size_t(index) < N ? names[std::size_t(index)] : std::string_view{};
}

// Position is meaning here: each name must stand at its enumerator's numeric value, so inserting
// or moving one shifts the names after it.
constexpr std::array<std::string_view, 32> kStageSetIdNames = {
    "Set_Dahlia_Red",        "Set_Dahlia_Pink",       "Set_Dahlia_Yellow",      "Set_Gerbera_Pink",
    "Set_Cosmos_Orange",     "Set_Dahlia_Blue",       "Set_Gerbera_Yellow",     "Set_Gerbera_Blue",
    "Set_Gerbera_Purple",    "Set_Cosmos_Yellow",     "Set_Cosmos_Red",         "Set_Cosmos_Purple",
    "Set_Rose_Red",          "Set_Rose_Yellow",       "Set_Rose_Blue",          "Set_Rose_Purple",
    "Set_Pansy_Red",         "Set_Pansy_Yellow",      "Set_Pansy_Blue",         "Set_Pansy_Purple",
    "Set_Wall",              "Set_Start",             "Set_Curve_Right",        "Set_Curve_Left",
    "Set_Gimmick_Signboard", "Set_JumpSet",           "Set_JumpHoll",           "Set_JumpHoll_End",
    "Set_PresentGate_LPlus", "Set_PresentGate_RPlus", "Set_PresentGate_Randam", "Set_Dummy",
};

// The doubled underscore in the last name repeats the enumerator's own spelling.
constexpr std::array<std::string_view, 21> kFlowerIdNames = {
    "Dahlia_Red",     "Dahlia_Pink",   "Dahlia_Yellow",  "Gerbera_Pink", "Flower_Id_Max", "Cosmos_Orange",
    "Dahlia_Blue",    "Gerbera_Yellow", "Gerbera_Blue",  "Gerbera_Purple", "Cosmos_Yellow", "Cosmos_Red",
    "Cosmos_Purple",  "Rose_Red",      "Rose_Yellow",    "Rose_Blue",    "Rose_Purple",   "Pansy_Red",
    "Pansy_Yellow",   "Pansy_Blue",    "Pansy__Purple",
};

constexpr std::array<std::string_view, 4> kFlowerColorNames = {"Red", "Blue", "Orange", "Purpule"};

// Sized by StringIdCount: too many names do not compile, but too few do, and the ids left over
// then get empty names.
constexpr std::array<std::string_view, StringIdCount> kStringIdNames = {
    "Btn_TermsOfUse",        "Btn_TermsPrivacyPolicy", "Btn_AgreeAndAccept",   "Text_PrivacyPolicyTitle",
    "Text_PrivacyPolicyText", "Text_ConnectionError",  "Text_Rank",            "Btn_Start",
    "Text_MaxCombo",         "Text_HighScore",         "Text_Credit",          "Text_NowLoading",
    "Text_Tips1_CorrectKey", "Text_Tips2_UnlockSkin",  "Text_Tips3_Fever",     "Text_Result",
    "Text_Scratch",          "Text_Fever",
};

}  // namespace

std::string_view ToString(StageSetId id) {
    // Handled apart because the table has no entry for Set_None.
    if (id == StageSetId::Set_None) return "Set_None";
    return nameAt(kStageSetIdNames, std::int32_t(id));
}

std::string_view ToString(FlowerId id) {
    if (id == FlowerId::Flower_None) return "Flower_None";
    return nameAt(kFlowerIdNames, std::int32_t(id));
}

std::string_view ToString(FlowerColor color) { return nameAt(kFlowerColorNames, std::int32_t(color)); }

std::string_view ToString(StringId id) { return nameAt(kStringIdNames, std::int32_t(id)); }

}  // namespace Game

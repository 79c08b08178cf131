/*
 * Holds a single program-wide reason in function-local statics; the first caller wins until Clear
 * resets both values.
 */
#include "game/flow/StageCannotFinish.h"

#include "engine/core/Log.h"

namespace Game::StageCannotFinish {

namespace {
std::string& Stored() {
    static std::string reason;
    return reason;
}
bool& Reported() {
    static bool reported = false;
    return reported;
}
}  // namespace

void Report(std::string_view why) {
    if (Reported()) return;
    Keep(why);
    eng::log::error("the stage cannot be finished: " + Stored());
}

void Keep(std::string_view why) {
    // The flag decides, not the text, so an empty reason also counts as reported and blocks later
    // ones.
    if (Reported()) return;
    Reported() = true;
    Stored() = std::string(why);
}

bool IsReported() { return Reported(); }

const std::string& Reason() { return Stored(); }

void Clear() {
    Reported() = false;
    Stored().clear();
}

}  // namespace Game::StageCannotFinish

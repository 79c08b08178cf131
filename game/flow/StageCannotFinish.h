#pragma once
// A stage that can never end says so here: no course could be built (the stage list did not
// load, or holds no pattern for the stage), or a template the goal needs is damaged. The
// first reason is kept and logged once; the scripted runs (the bot, a replay, a counted
// number of frames) then end with an error instead of running on.
//
//   Game::StageCannotFinish::Report("Prefab/Goal/Goal_001.json is damaged");
#include <string>
#include <string_view>

namespace Game::StageCannotFinish {

void Report(std::string_view why);
// The same, for a caller that has logged the reason in its own words already.
void Keep(std::string_view why);
bool IsReported();
// The first reason reported ("" when none was).
const std::string& Reason();
// A new game (a fresh world) starts with nothing reported.
void Clear();

}  // namespace Game::StageCannotFinish

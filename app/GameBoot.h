#pragma once
// Starts the main game in a world the way the title hands it over: the app's common object
// (it loads the stage list and the audio table), a title scene underneath with its own
// main camera, and the main game scene loaded on top of it. Until the title screen exists
// its scene is only that camera; the launcher and the tests boot through here.
#include <string_view>

namespace eng {
class World;
}

namespace Qos {

// The name of the title scene that stays loaded underneath the main game.
inline constexpr std::string_view TitleSceneName = "MenuTitle";

// False (with an error line) when the stage list does not load or "MainGame" cannot be opened.
bool BootMainGame(eng::World& world);

}  // namespace Qos

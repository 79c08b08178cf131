#pragma once
// Starting the game in a world.
//
// BootApp is the real start: the scene "Boot", whose script makes the app's system objects
// and opens the title, which hands over to the main game.
//
// BootMainGame is a shortcut for tests and tools that want the main game without the app
// around it: the app's common object alone (it loads the stage list and the audio table), a
// title scene underneath with its own main camera, and the main game scene loaded on top,
// as the title hands it over. There is no shared UI, so transitions run uncovered.
#include <string_view>

namespace eng {
class World;
}

namespace Qos {

// The name of the title scene that stays loaded underneath the main game.
inline constexpr std::string_view TitleSceneName = "MenuTitle";
inline constexpr std::string_view BootSceneName = "Boot";

// Prepares the world for the game and opens "Boot"; false (with an error line) when the
// scene cannot be opened.
bool BootApp(eng::World& world);

// False (with an error line) when the stage list does not load or "MainGame" cannot be opened.
bool BootMainGame(eng::World& world);

}  // namespace Qos

#pragma once
// The game's hooks into the engine: which component types its templates and scene files
// may name, and what every game world needs before its scenes open.
namespace eng {
class World;
}

namespace Game {

// Registers the game's component types in eng::ComponentRegistry::global(). Calling it
// again does nothing more.
void RegisterGameComponents();

// Prepares a world for the game: the game's component types and the loaders of its data
// assets on this world's resources.
void SetupWorld(eng::World& world);

}  // namespace Game

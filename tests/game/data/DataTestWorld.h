#pragma once
// A headless world over the data fixtures, with the game's sheet loaders registered and a
// behaviour to own the loading routines.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "game/data/DataLoaders.h"

namespace datatest {

inline std::string fixturesDir() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

struct Host : eng::BehaviourOf<Host> {};

struct DataWorld {
    explicit DataWorld(std::string assetsDir = fixturesDir()) : world(makeOptions(std::move(assetsDir))) {
        eng::registerAudioLoaders(world.resources());
        Game::registerDataLoaders(world.resources());
        host = world.createObject("DataHost")->addComponent<Host>();
    }
    static eng::WorldOptions makeOptions(std::string assetsDir) {
        eng::WorldOptions options;
        options.assetsDir = std::move(assetsDir);
        return options;
    }
    eng::World world;
    Host* host = nullptr;
};

}  // namespace datatest

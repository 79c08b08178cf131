// Scene files through the scene loader of a headless game world: the input is written as
// Scenes/Fuzz.json in a scratch assets folder that also holds one template, and loaded.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/SceneLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameRegistration.h"

namespace {

std::filesystem::path scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("petal_fuzz_scene_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "Scenes");
        std::filesystem::create_directories(d / "Prefab");
        std::ofstream(d / "Prefab" / "Box.json") << R"({"name": "Box", "children": [{"name": "Lid"}]})";
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::World* world = [] {
        fuzz::QuietLog quiet;
        auto* w = new eng::World(eng::WorldOptions{scratch().string()});
        Game::SetupWorld(*w);
        return w;
    }();
    fuzz::QuietLog quiet;
    {
        std::ofstream out(scratch() / "Scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    world->resources().clearCache();
    world->sceneLoader().loadNow("Fuzz", eng::LoadMode::Single);
    return 0;
}

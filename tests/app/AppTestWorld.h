#pragma once
// A headless world for the app framework: a fresh launch of the app's static state, and a
// data folder of the test's own (a temporary folder, removed afterwards), so that no test
// writes into a real data folder.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/AppCommon.h"
#include "app/GameSounds.h"
#include "app/QoSys.h"
#include "app/QosLocalNotification.h"
#include "app/SaveDataManager.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "game/GameRegistration.h"
#include "game/data/GD_Audio.h"
#include "game/data/GD_StageList.h"

namespace apptest {

// Every app-wide static back to a fresh process.
inline void resetApp() {
    AppCommon::ResetStaticState();
    Qos::QoSys::ResetStaticState();
    Qos::StopGameMusic();
    SaveDataManager::SaveLoad::Release();
    QosLocalNotification::Reset();
    Game::GD_Audio::Release();
    Game::GD_StageList::Release();
}

// A temporary folder that goes with everything in it.
struct TempFolder {
    TempFolder() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("petalway-apptest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

struct AppWorld {
    explicit AppWorld(eng::WorldOptions options = {}) : AppWorld(std::filesystem::path(), options) {}
    // `dataFolder` empty: a temporary one of this world's own.
    AppWorld(std::filesystem::path dataFolder, eng::WorldOptions options) : world(options) {
        resetApp();
        if (dataFolder.empty()) {
            owned = std::make_unique<TempFolder>();
            dataFolder = owned->path;
        }
        folder = dataFolder;
        world.services().files = std::make_unique<eng::HeadlessFileSystem>(folder);
        Game::SetupWorld(world);
    }
    ~AppWorld() { resetApp(); }

    std::string saveFile() const { return (folder / "Database" / "SaveData.json").string(); }

    template <class F>
    bool reach(F done, int maxFrames) {
        world.stepUntil(done, maxFrames);
        return done();
    }

    std::unique_ptr<TempFolder> owned;
    std::filesystem::path folder;
    eng::World world;
};

}  // namespace apptest

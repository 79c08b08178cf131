#pragma once
// A throw-away assets folder for tests that read files, and a world reading from it with the
// render loaders registered. Its own namespace keeps it apart from the resource tests'
// helpers: every engine suite links into one executable.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <stb_image_write.h>

#include "engine/render/RenderLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace rendertest {

class AssetFolder {
public:
    AssetFolder() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("petal_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
    }
    ~AssetFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    std::string dir() const { return dir_.string(); }
    // Writes `content` to <dir>/<relative> and returns the full path.
    std::string write(const std::string& relative, const std::string& content) const {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

    // Writes a PNG of RGBA bytes given top row first, as image files store them.
    std::string writePng(const std::string& relative, int w, int h, const std::vector<unsigned char>& topFirst) const {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_NE(stbi_write_png(file.string().c_str(), w, h, 4, topFirst.data(), w * 4), 0) << file;
        return file.string();
    }

private:
    std::filesystem::path dir_;
};

// A world over `assets` whose resources know the render asset types.
inline eng::WorldOptions worldOver(const AssetFolder& assets) {
    eng::WorldOptions options;
    options.assetsDir = assets.dir();
    return options;
}
inline void useRenderLoaders(eng::World& world) { eng::registerRenderLoaders(world.resources()); }

}  // namespace rendertest

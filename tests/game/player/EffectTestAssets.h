#pragma once
// A temporary assets folder holding the twenty effect templates, each a short burst whose
// root is tagged with its id ("Effect5"), and a world over it.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/GameRegistration.h"
#include "game/player/GameParticleGenerator.h"

namespace effecttest {

// Burst of 5 particles living `lifetime` seconds; emission over after 0.1 s.
inline std::string BurstTemplate(const std::string& tag, float lifetime = 0.25f) {
    return R"({"name": "Effect", "tag": ")" + tag +
           R"(", "components": [{"type": "ParticleEffect", "duration": 0.1, "looping": false,
              "startLifetime": )" +
           std::to_string(lifetime) + R"(, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]}}]})";
}

class EffectAssets {
public:
    EffectAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("petal_effects_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir_);
        for (int i = 0; i < Game::GameParticleGenerator::PtNoCount; ++i)
            Write(Game::GameParticleGenerator::ParticleTemplatePaths[std::size_t(i)], BurstTemplate(Tag(i)));
    }
    ~EffectAssets() { std::filesystem::remove_all(dir_); }
    EffectAssets(const EffectAssets&) = delete;
    EffectAssets& operator=(const EffectAssets&) = delete;

    static std::string Tag(int id) { return "Effect" + std::to_string(id); }
    void Write(std::string_view path, const std::string& json) const {
        auto file = dir_ / (std::string(path) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void Remove(std::string_view path) const { std::filesystem::remove(dir_ / (std::string(path) + ".json")); }
    std::string dir() const { return dir_.string(); }
    eng::WorldOptions Options(std::uint64_t seed = 12345) const {
        eng::WorldOptions options;
        options.assetsDir = dir();
        options.seed = seed;
        return options;
    }

private:
    std::filesystem::path dir_;
};

// The generator's state is process-wide: each test starts and ends with none.
struct GeneratorReset {
    GeneratorReset() {
        Game::RegisterGameComponents();
        Game::GameParticleGenerator::Release();
    }
    ~GeneratorReset() { Game::GameParticleGenerator::Release(); }
};

}  // namespace effecttest

#pragma once
// Shared by the resource tests: the fixture assets folder and a small registered behaviour
// ("TestProbe") whose fields come from files and whose lifecycle lands in a journal.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace test {

inline std::string fixturesDir() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

inline std::vector<std::string>& probeJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public eng::BehaviourOf<Probe> {
public:
    float speed = 0;
    std::string label;
    eng::Color tint = eng::Color::white();

    std::string_view typeName() const override { return "TestProbe"; }
    void readJson(const nlohmann::json& fields) override {
        eng::readField(fields, "speed", speed);
        eng::readField(fields, "label", label);
        eng::readField(fields, "tint", tint);
    }
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        probeJournal().push_back(label + ":" + what + "@" + std::to_string(world()->time().frameCount));
    }
};

inline void registerProbe() { eng::ComponentRegistry::global().add<Probe>("TestProbe"); }

inline eng::WorldOptions fixtureWorld() {
    eng::WorldOptions options;
    options.assetsDir = fixturesDir();
    return options;
}

// An assets folder of its own in the temporary directory, for tests that write files.
class TempAssets {
public:
    TempAssets() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("petal-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string dir() const { return dir_.string(); }
    void write(const std::string& relative, const std::string& text) const {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    eng::WorldOptions world() const {
        eng::WorldOptions options;
        options.assetsDir = dir();
        return options;
    }

private:
    std::filesystem::path dir_;
};

// Calls `hook(frame, phase)` from its onUpdate ("update") and onLateUpdate ("late"), to look
// at things from inside a frame.
class FrameHook : public eng::BehaviourOf<FrameHook> {
public:
    using Hook = std::function<void(std::int64_t frame, const std::string& phase)>;
    explicit FrameHook(Hook hook) : hook_(std::move(hook)) {}
    void onUpdate() override { hook_(world()->time().frameCount, "update"); }
    void onLateUpdate() override { hook_(world()->time().frameCount, "late"); }

private:
    Hook hook_;
};

// Names of the children of `o`, in order.
inline std::vector<std::string> childNames(const eng::SceneObject& o) {
    std::vector<std::string> out;
    for (const auto& c : o.children()) out.push_back(c->name());
    return out;
}

inline std::vector<std::string> probeLabels(const eng::SceneObject& o) {
    std::vector<std::string> out;
    for (auto* p : o.getComponents<Probe>()) out.push_back(p->label);
    return out;
}

}  // namespace test

/*
 * Turns lifecycle callbacks into text entries that a test can compare in order. Several recorders
 * can write to one journal, so the calls of different behaviours land in a single sequence, in the
 * order they happened.
 */
#pragma once
// A behaviour that writes every lifecycle call into a shared journal, for order tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace test {

using Journal = std::shared_ptr<std::vector<std::string>>;
// The journal has shared ownership, so the test can still read it after the recorders, and their
// destroy entries, are done.
inline Journal makeJournal() { return std::make_shared<std::vector<std::string>>(); }

class Recorder : public eng::BehaviourOf<Recorder> {
public:
    Recorder(Journal journal, std::string label) : journal_(std::move(journal)), label_(std::move(label)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onFixedStep() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& what) {
        // A recorder labelled A updating in frame 3 writes "A:update@3"; with no world the frame
        // reads -1.
        journal_->push_back(label_ + ":" + what + "@" + std::to_string(world() ? world()->time().frameCount : -1));
    }
    const std::string& label() const { return label_; }

private:
    Journal journal_;
    std::string label_;
};

// Entries of the journal that contain `fragment`, in order.
inline std::vector<std::string> filtered(const Journal& j, const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& e : *j)
        if (e.find(fragment) != std::string::npos) out.push_back(e);
    return out;
}

}  // namespace test

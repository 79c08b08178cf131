/*
 * Follows scenes through loading, replacing and unloading, and checks in which frame each effect
 * shows. loadNow returns the opened scene directly, while the asynchronous calls return an
 * operation that finishes at the end of a later frame with a scene or a failure flag. Probe
 * behaviours in the fixture scenes write their lifecycle to a journal shared by the whole process,
 * and the tests read it to learn which objects were created or destroyed, and when.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "tests/engine/resources/ResourceTestSupport.h"

using eng::LoadMode;
using eng::Ref;
using eng::Scene;
using eng::SceneObject;
using test::Probe;
using V = std::vector<std::string>;

namespace {
V rootNames(const Scene& scene) {
    V out;
    for (SceneObject* root : scene.rootObjects()) out.push_back(root->name());
    return out;
}
V sceneNames(const eng::World& world) {
    V out;
    for (Scene* s : world.scenes()) out.push_back(s->name());
    return out;
}
// Entries have the form label:event@frame, such as "overlay:create@3", so an exact match checks
// the frame too.
bool journalHas(const std::string& entry) {
    const auto& j = test::probeJournal();
    return std::find(j.begin(), j.end(), entry) != j.end();
}
// Counts by prefix, so "title:destroy" matches that event in whatever frame it happened.
long journalCount(const std::string& prefix) {
    const auto& j = test::probeJournal();
    return std::count_if(j.begin(), j.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}
}  // namespace

class SceneLoaderTest : public ::testing::Test {
protected:
    // Scene files name the probe by its registered type, so registration has to come before the
    // first load. The journal is a static list that outlives each test's world; without clearing
    // it, entries from an earlier test could satisfy a later check.
    void SetUp() override {
        test::registerProbe();
        test::probeJournal().clear();
    }
    eng::World world{test::fixtureWorld()};
    eng::SceneLoader& loader = world.sceneLoader();
    eng::LogCapture log;
};

TEST_F(SceneLoaderTest, AdditiveLoadCompletesOnALaterFrameWithItsRoots) {
    Scene* title = loader.loadNow("Title", LoadMode::Additive);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(world.activeScene(), title);
    // This is frame 1, so the hook added below first runs in frame 2.
    world.step();

    // Asked from inside frame 2; seen from that frame and the next.
    std::shared_ptr<eng::SceneOperation> op;
    V seen;
    world.createObject("Asker")->addComponent<test::FrameHook>([&](std::int64_t frame, const std::string& phase) {
        if (frame == 2 && phase == "update") op = loader.loadAsync("Overlay", LoadMode::Additive);
        if (op) seen.push_back(phase + "@" + std::to_string(frame) + (op->isDone ? " done" : ""));
    });
    world.step();
    EXPECT_EQ(seen, (V{"update@2", "late@2"}));
    // Emptied so that the next comparison holds frame 3 alone.
    seen.clear();
    world.step();
    EXPECT_EQ(seen, (V{"update@3", "late@3"}));  // done at the end of frame 3
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    ASSERT_NE(op->scene, nullptr);

    Scene& overlay = *op->scene;
    EXPECT_EQ(overlay.name(), "Overlay");
    EXPECT_EQ(rootNames(overlay), (V{"AppCanvas", "StageCanvas", "Gate"}));
    EXPECT_EQ(world.activeScene(), title);  // the first scene stays active
    EXPECT_EQ(world.findScene("Overlay"), &overlay);
    EXPECT_EQ(sceneNames(world), (V{"Title", "Overlay"}));

    // Roots and their children are live; an inactive root's behaviours wait.
    SceneObject* canvas = overlay.findRoot("AppCanvas");
    EXPECT_EQ(canvas->scene(), &overlay);
    // Finding Panel by name through the world shows that the children were entered there and not
    // just the roots.
    EXPECT_EQ(world.findActive("Panel"), canvas->find("Panel"));
    EXPECT_FALSE(overlay.findRoot("StageCanvas")->activeInHierarchy());
    SceneObject* gate = overlay.findRoot("Gate");
    EXPECT_EQ(test::probeLabels(*gate), V{"base"});
    EXPECT_FLOAT_EQ(gate->position().z, 9.f);
    EXPECT_TRUE(journalHas("overlay:create@3"));
    EXPECT_TRUE(journalHas("overlay-panel:create@3"));
    // This probe sits below the inactive StageCanvas. Loading builds the object, but onCreate
    // waits until it becomes active.
    EXPECT_FALSE(journalHas("overlay-hidden:create@3"));
    // The probes were created at the end of frame 3, after that frame's updates, so onStart first
    // comes in frame 4.
    world.step();
    EXPECT_TRUE(journalHas("overlay:start@4"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SceneLoaderTest, UnloadDestroysTheSceneObjectsOnALaterFrame) {
    ASSERT_NE(loader.loadNow("Title", LoadMode::Additive), nullptr);
    Scene* overlay = loader.loadNow("Overlay", LoadMode::Additive);
    ASSERT_NE(overlay, nullptr);
    world.step();
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, when a
    // plain pointer would dangle.
    Ref<SceneObject> canvas = overlay->findRoot("AppCanvas");
    Ref<SceneObject> panel = canvas->find("Panel");
    Ref<Probe> probe = canvas->getComponent<Probe>();

    auto op = loader.unloadAsync("Overlay");
    EXPECT_FALSE(op->isDone);
    // Asking for the unload destroys nothing yet; the objects live until the step below.
    EXPECT_TRUE(canvas);
    world.step();
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    // After an unload there is no scene left to point to, so null here goes with success, unlike
    // after a load.
    EXPECT_EQ(op->scene, nullptr);

    EXPECT_FALSE(canvas);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(journalHas("overlay:destroy@2"));
    EXPECT_TRUE(journalHas("overlay-panel:destroy@2"));
    // Never created, so never destroyed.
    EXPECT_EQ(journalCount("overlay-hidden:"), 0);
    EXPECT_EQ(world.findScene("Overlay"), nullptr);
    EXPECT_EQ(world.findActive("Panel"), nullptr);
    EXPECT_EQ(sceneNames(world), V{"Title"});
}

TEST_F(SceneLoaderTest, SingleLoadReplacesTheScenesButKeepsThePersistentOne) {
    ASSERT_NE(loader.loadNow("Title", LoadMode::Additive), nullptr);
    ASSERT_NE(loader.loadNow("Overlay", LoadMode::Additive), nullptr);
    SceneObject* system = world.createObject("QoSys");
    system->addComponent<Probe>()->label = "system";
    // Moves the object out of the active scene into the persistent one. Without this, the Single
    // load below would destroy it along with Title.
    world.makePersistent(*system);
    Ref<SceneObject> oldCanvas = world.findScene("Title")->findRoot("AppCanvas");
    world.step();

    auto op = loader.loadAsync("Overlay", LoadMode::Single);
    world.step();
    ASSERT_TRUE(op->isDone);
    ASSERT_NE(op->scene, nullptr);
    // Two ordinary scenes give way to one new Overlay, and the persistent scene is still listed.
    EXPECT_EQ(sceneNames(world), (V{"Overlay", "DontDestroyOnLoad"}));
    EXPECT_EQ(world.activeScene(), op->scene);
    EXPECT_FALSE(oldCanvas);
    EXPECT_TRUE(journalHas("title:destroy@2"));
    EXPECT_TRUE(journalHas("overlay:destroy@2"));  // the earlier copy of Overlay
    EXPECT_TRUE(journalHas("overlay:create@2"));   // the new one
    // The same object, not a copy made again: the pointer taken before the load still matches.
    EXPECT_EQ(world.findActive("QoSys"), system);
    EXPECT_FALSE(journalHas("system:destroy@2"));

    // Objects created afterwards without a scene go to the new active scene.
    EXPECT_EQ(world.createObject("Later")->scene(), op->scene);
}

TEST_F(SceneLoaderTest, LoadingALoadedSceneOpensASecondCopy) {
    Scene* first = loader.loadNow("Title", LoadMode::Additive);
    Scene* second = loader.loadNow("Title", LoadMode::Additive);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->findRoot("AppCanvas"), second->findRoot("AppCanvas"));
    // With two scenes of one name, the lookup returns the one opened first.
    EXPECT_EQ(world.findScene("Title"), first);

    auto op = loader.unloadAsync("Title");
    world.step();
    EXPECT_TRUE(op->isDone);
    // Unloading by name closes one copy, the first. The second is then found under the name and
    // takes over as the active scene.
    EXPECT_EQ(world.findScene("Title"), second);
    EXPECT_EQ(world.activeScene(), second);
}

TEST_F(SceneLoaderTest, MissingOrBrokenScenesFailAndLeaveTheOpenScenesAlone) {
    struct Case {
        const char* name;
        const char* message;
    };
    // Scene names are looked up below "Scenes/", which is why the messages carry that prefix. The
    // last path would end up inside the assets folder again, at Prefab/Base, and is refused all
    // the same because of its "..".
    const Case cases[] = {
        {"Nope", "scene \"Nope\": not found"},
        {"Broken", "Scenes/Broken.json: line 1, column "},
        {"NotObjects", "Scenes/NotObjects.json: /objects: expected an array of objects"},
        // A number no double holds used to escape the reader as an exception and abort the game.
        {"NumberOverflow", "Scenes/NumberOverflow.json: line 1, column 1: number 333e30333 is too large"},
        {"../Prefab/Base", "refused path \"Scenes/../Prefab/Base\""},
    };
    Scene* title = loader.loadNow("Title", LoadMode::Additive);
    ASSERT_NE(title, nullptr);
    for (const auto& c : cases) {
        log.clear();
        // Single is the demanding mode here: a success would close Title, so the new scene must be
        // known to be readable before the old ones go.
        auto op = loader.loadAsync(c.name, LoadMode::Single);
        world.step();
        EXPECT_TRUE(op->isDone) << c.name;
        EXPECT_TRUE(op->failed) << c.name;
        // Progress reaches 1 on failure as well; callers have to look at `failed` to tell the
        // outcomes apart.
        EXPECT_FLOAT_EQ(op->progress, 1.f) << c.name;
        EXPECT_EQ(op->scene, nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.message)) << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(sceneNames(world), V{"Title"}) << c.name;
        EXPECT_EQ(world.activeScene(), title) << c.name;
    }
    // Title came through five failed loads without its probe being destroyed, so it was not closed
    // and opened again in between.
    EXPECT_EQ(journalCount("title:destroy"), 0);
}

TEST_F(SceneLoaderTest, UnloadingASceneThatIsNotLoadedFails) {
    // The persistent scene is made on first request. Asking for it here means that the second case
    // refuses to unload an existing scene rather than missing an absent one.
    world.persistentScene();
    for (const char* name : {"Title", "DontDestroyOnLoad"}) {
        log.clear();
        auto op = loader.unloadAsync(name);
        world.step();
        EXPECT_TRUE(op->isDone) << name;
        EXPECT_TRUE(op->failed) << name;
        EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 1u) << name;
    }
    EXPECT_NE(world.findScene("DontDestroyOnLoad"), nullptr);
}

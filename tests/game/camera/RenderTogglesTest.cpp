/*
 * Steps a headless world with its owner box moved in and out of the stage camera's view, and
 * checks three components that follow whether that camera drew the box. The components read the
 * result of the frame before, so a change of view shows one step late, and the tests step twice
 * where they want the settled state. The visibility backend does the drawing, and the outcome is
 * read from the components' flags and from which objects are active.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisibilityPass.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraIsRenderer.h"
#include "game/camera/LusCameraIsRenderer.h"
#include "game/camera/LusCameraRendererMeshChange.h"

using Game::GameCameraIsRenderer;
using Game::LusCameraIsRenderer;
using Game::LusCameraRendererMeshChange;

namespace {

// A stage camera at z = -10 looking down +z, and an owner box in its view with detailed
// child meshes, drawn by the headless visibility pass.
struct Stage {
    eng::World world;
    eng::VisibilityBackend backend;
    eng::SceneObject* camera = nullptr;
    eng::SceneObject* owner = nullptr;
    eng::SceneObject* leaf = nullptr;
    eng::SceneObject* deep = nullptr;
    eng::SceneObject* plain = nullptr;

    // The default name is the one the components accept as the stage camera. A camera under
    // another name still draws the box, but they do not count it.
    explicit Stage(const char* cameraName = "StageCamera") {
        world.setRenderBackend(&backend);
        camera = world.createObject(cameraName);
        camera->setPosition({0, 0, -10});
        camera->addComponent<eng::Camera>();
        owner = world.createObject("House");
        addBox(*owner);
        leaf = world.createObject("Leaf", owner);
        addBox(*leaf);
        // Branch carries no mesh, so Deep is found only by a search that goes on through objects
        // without one.
        eng::SceneObject* branch = world.createObject("Branch", owner);
        deep = world.createObject("Deep", branch);
        addBox(*deep);
        plain = world.createObject("Plain", owner);
    }
    // Members are destroyed in reverse order, the backend before the world, so the world must let
    // go of its pointer to it first.
    ~Stage() { world.setRenderBackend(nullptr); }

    static void addBox(eng::SceneObject& o) {
        o.addComponent<eng::MeshRenderer>()->setMesh(eng::Mesh::primitive(eng::PrimitiveKind::Box));
    }
    // The camera stands at z = -10 and looks towards +z: z = 0 is 10 in front of it, z = -40 is 30
    // behind it.
    void inView(bool in) { owner->setPosition(in ? eng::Vec3(0, 0, 0) : eng::Vec3(0, 0, -40)); }
};

}  // namespace

TEST(RenderTogglesTest, IsRendererReportsTheStageCamerasLastFrame) {
    Stage s;
    auto* r = s.owner->addComponent<GameCameraIsRenderer>();
    struct Row {
        bool inView;  // during this frame's drawing
        bool reported;  // after the frame
    };
    // The reported column is the inView column moved down one row, with false before the first
    // frame.
    const Row rows[] = {
        {true, false},   // frame 1 drawn; not known until the next frame
        {true, true},
        {false, true},   // frame 3 not drawn
        {false, false},
        {true, false},
        {true, true},
    };
    int frame = 0;
    for (const Row& row : rows) {
        s.inView(row.inView);
        s.world.step();
        ++frame;
        EXPECT_EQ(r->IsRenderer(), row.reported) << "frame " << frame;
    }
}

TEST(RenderTogglesTest, MeshChangeSwitchesItsChildMeshesOneFrameAfterTheOwnerLeavesOrReturns) {
    Stage s;
    auto* toggle = s.owner->addComponent<LusCameraRendererMeshChange>();
    s.world.step();
    ASSERT_EQ(toggle->m_ObjList.size(), 2u) << "the objects below with a mesh, its own and Plain left out";
    EXPECT_EQ(toggle->m_ObjList[0].get(), s.leaf);
    EXPECT_EQ(toggle->m_ObjList[1].get(), s.deep);

    s.world.stepFrames(5);  // stays in view: never touched
    EXPECT_TRUE(s.leaf->activeSelf());
    EXPECT_TRUE(toggle->IsRenderer());

    s.inView(false);
    // The toggle still works from the frame before, in which the owner was drawn, so the children
    // stay on.
    s.world.step();  // not drawn in this frame
    EXPECT_TRUE(s.leaf->activeSelf());
    s.world.step();
    EXPECT_FALSE(s.leaf->activeSelf()) << "one frame later";
    EXPECT_FALSE(s.deep->activeSelf());
    EXPECT_FALSE(toggle->IsRenderer());

    // The owner's own mesh is not in the list and stayed on. That is what lets it be drawn again
    // and bring its children back.
    s.inView(true);
    s.world.step();
    EXPECT_FALSE(s.leaf->activeSelf());
    s.world.step();
    EXPECT_TRUE(s.leaf->activeSelf()) << "one frame after it is drawn again";
    EXPECT_TRUE(s.deep->activeSelf());
    EXPECT_TRUE(s.plain->activeSelf());
}

TEST(RenderTogglesTest, BeingDrawnByAnotherCameraCountsAsNotDrawn) {
    Stage s("StageCamera_StageBG");
    auto* toggle = s.owner->addComponent<LusCameraRendererMeshChange>();
    auto* seen = s.owner->addComponent<GameCameraIsRenderer>();
    // Three frames go past the one-frame delay, so a false answer here is not just a late one.
    s.world.stepFrames(3);
    EXPECT_TRUE(s.owner->getComponent<eng::MeshRenderer>()->isVisible()) << "the other camera draws it";
    EXPECT_FALSE(seen->IsRenderer());
    EXPECT_FALSE(toggle->IsRenderer());
    EXPECT_FALSE(s.leaf->activeSelf());
}

TEST(RenderTogglesTest, IsRendererListSwitchesOnlyOnceGivenAList) {
    Stage s;
    auto* toggle = s.owner->addComponent<LusCameraIsRenderer>();
    s.world.stepFrames(3);
    EXPECT_FALSE(toggle->IsRender()) << "without a list it does nothing";
    EXPECT_FALSE(toggle->m_IsUpdate);

    eng::SceneObject* extra = s.world.createObject("Extra");
    // Extra has no parent and Plain has no mesh: a given list may hold objects that the mesh
    // search would not find.
    toggle->SetObjs({s.plain, extra});
    s.world.stepFrames(2);
    EXPECT_TRUE(toggle->IsRender());
    s.inView(false);
    s.world.stepFrames(2);
    EXPECT_FALSE(toggle->IsRender());
    EXPECT_FALSE(s.plain->activeSelf());
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_TRUE(s.leaf->activeSelf()) << "only the given objects";
    // The list still names Extra when the next switch comes.
    s.world.destroy(extra);
    s.inView(true);
    s.world.stepFrames(2);
    EXPECT_TRUE(s.plain->activeSelf()) << "a listed object that is gone is skipped";
}

TEST(RenderTogglesTest, MeshChangeTakesSceneListedChildrenAndReportsMissingOnes) {
    eng::LogCapture log;
    Stage s;
    // The owner is inactive while the component is added and its JSON read, so the names are in
    // place before it first runs. Plain then comes first, and Leaf and Deep follow from the mesh
    // search; "Nope" adds no entry, which makes three.
    s.owner->setActive(false);
    auto* toggle = s.owner->addComponent<LusCameraRendererMeshChange>();
    toggle->readJson({{"m_ObjList", {"Plain", "Nope"}}});
    s.owner->setActive(true);
    s.world.step();
    ASSERT_EQ(toggle->m_ObjList.size(), 3u);
    EXPECT_EQ(toggle->m_ObjList[0].get(), s.plain);
    EXPECT_TRUE(log.contains("LusCameraRendererMeshChange on \"House\": m_ObjList entry \"Nope\" is not below it"));
}

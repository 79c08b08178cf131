#pragma once
// A headless main game just big enough for the stage builder: the scene "MainGame" with
// "Root" (children "SetRoot" and "StageRoot") and "BGRoot/BGCamera", a registered game flow
// operator that never starts (its object stays inactive), and the builder on its own object.
// Stages come from sheets written in the test (parsed by the real sheet parser) or from the
// shipped workbook.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/GameRegistration.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTest.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/stage/GmObjCreate.h"

namespace objcreatetest {

inline std::string fixturesDir() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

// Columns of a stage sheet row.
enum Col { Lane1, Line1, Lane2, Line2, Lane3 };

// A stage sheet: rows 0..startRow, START in the middle lane of the last one, and one flower
// share (red dahlia, 10) on the first row.
struct Course {
    explicit Course(int startRow) : rows(std::size_t(startRow) + 1) {
        rows[0].FlowerId = "ダリア赤";
        rows[0].FlowerRatio = 10;
        set(startRow, Lane2, "START");
    }
    Course& set(int row, Col col, const std::string& word) {
        Game::GDM_StageDataBR::Param& p = rows.at(std::size_t(row));
        std::array<std::string*, 5> cells{&p.Lane1, &p.Line1, &p.Lane2, &p.Line2, &p.Lane3};
        *cells[col] = word;
        return *this;
    }
    Game::StagePatternData pattern() const {
        Game::GDM_StageDataBR::Sheet sheet;
        sheet.name = "Course";
        sheet.file = "StageList_BR/Course.csv";
        sheet.list = rows;
        for (std::size_t i = 0; i < sheet.list.size(); ++i) sheet.list[i].line = int(i) + 2;
        return Game::GD_StageList::ParseSheet(sheet, 0);
    }
    std::vector<Game::GDM_StageDataBR::Param> rows;
};

inline void useStages(const std::vector<Course>& courses) {
    Game::GD_StageList::Release();
    Game::GD_StageList::Setup();
    for (const Course& c : courses) Game::GD_StageList::m_Datas->push_back(c.pattern());
}

// Loads the shipped workbook into the stage list (in a world of its own, gone before the
// stage world is made). Returns the number of stages.
inline int useShippedStages() {
    Game::GD_StageList::Release();
    eng::WorldOptions options;
    options.assetsDir = eng::builtAssetsDir();
    eng::World data(options);
    Game::SetupWorld(data);
    auto asset = data.resources().load<Game::GDM_StageDataBR>(Game::GD_StageList::DataPath);
    if (asset) Game::GD_StageList::SetDatas(*asset);
    return int(Game::GD_StageList::GetDataLists().size());
}

struct StageWorld {
    explicit StageWorld(std::string assetsDir = fixturesDir()) : world(options(std::move(assetsDir))) {
        Game::SetupWorld(world);
        eng::Scene& scene = world.createScene("MainGame");
        world.setActiveScene(&scene);
        root = world.createObject("Root");
        setRoot = world.createObject("SetRoot", root);
        stageRoot = world.createObject("StageRoot", root);
        eng::SceneObject* bgRoot = world.createObject("BGRoot");
        bgCamera = world.createObject("BGCamera", bgRoot);
        bgCamera->addComponent<eng::Camera>()->setCullingMask(1u << 6);  // like the scene's: its own layer only
        bgCamera->setPosition(eng::Vec3(0, 40, -60));

        eng::SceneObject* flow = world.createObject("AppCanvas");
        flow->setActive(false);  // the operator is only asked, never run
        script = flow->addComponent<Game::MainGameTest>();
        script->m_Root = root;
        ope = flow->addComponent<Game::GmOperator>();
        ope->m_SceneScript = script;
        Game::MainGameTestStaticInfo::SetOperator(ope);

        builder = world.createObject("ObjOpe")->addComponent<Game::GmObjCreate>();
        builder->SetInfo();
    }
    ~StageWorld() {
        AppCommon::m_StageNo = 0;
        AppCommon::DebugIsDebugStage = false;
    }
    static eng::WorldOptions options(std::string assetsDir) {
        eng::WorldOptions o;
        o.assetsDir = std::move(assetsDir);
        return o;
    }

    // Builds stage list entry `index` (0..30; 30 is the debug stage) as the object operator
    // does, the game flow picking the entry from the stage number.
    void build(int index) {
        AppCommon::m_StageNo = index;
        AppCommon::DebugIsDebugStage = index == 30;
        builder->ProcResourceLoad();
        builder->SetCreate();
    }

    // Placed objects named `name`, in placing order.
    std::vector<eng::SceneObject*> placed(std::string_view name) const {
        std::vector<eng::SceneObject*> out;
        for (const auto& o : builder->GetStageSetObjectList())
            if (o && o->name() == name) out.push_back(o.get());
        return out;
    }
    // Floor sections ("Stage_<n>") in building order.
    std::vector<eng::SceneObject*> sections() const {
        std::vector<eng::SceneObject*> out;
        for (const auto& o : builder->GetStageList())
            if (o && o->name().rfind("Stage_", 0) == 0) out.push_back(o.get());
        return out;
    }
    eng::SceneObject* stageListEntry(std::string_view name) const {
        for (const auto& o : builder->GetStageList())
            if (o && o->name() == name) return o.get();
        return nullptr;
    }

    // Keeps the gates' effect lines (no effects are set up here) off the test output.
    eng::LogCapture quiet;
    eng::World world;
    eng::SceneObject* root = nullptr;
    eng::SceneObject* setRoot = nullptr;
    eng::SceneObject* stageRoot = nullptr;
    eng::SceneObject* bgCamera = nullptr;
    Game::MainGameTest* script = nullptr;
    Game::GmOperator* ope = nullptr;
    Game::GmObjCreate* builder = nullptr;
};

// The z range a floor section covers: its start and its floor body's length.
struct Range {
    float from, to;
};
inline Range floorRange(const eng::SceneObject& section) {
    const eng::SceneObject* floor = section.find("Floor1");
    const float from = section.position().z;
    return {from, from + (floor ? floor->localScale().z : 0.f)};
}

}  // namespace objcreatetest

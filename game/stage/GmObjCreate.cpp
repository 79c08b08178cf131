/*
 * Builds one stage of the course from its pattern and takes it down again. SetInfo finds the
 * parent object and empties the lists, ProcResourceLoad then fetches the templates and sets up the
 * start bouquet, and SetCreate lays floors, objects, goal and scenery. SetCreate walks the
 * pattern's cells from the runner's end towards the goal while a small shared state (start of the
 * current floor, open hole, current stand row, last wall per column) is carried from cell to cell.
 * Placed objects go into m_SetObjList and floor or scenery pieces into m_StageList;
 * ProcStageObjDisable and ProcReset work from these two lists.
 */
#include "game/stage/GmObjCreate.h"

#include <cmath>
#include <string>

#include "app/AppCommon.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/flow/StageCannotFinish.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "game/stage/GameGimmick3Ctrl.h"
#include "game/stage/GmFlowerCtrl.h"
#include "game/stage/GmJumpSetCtrl.h"
#include "game/stage/GmPresentGateCtrl.h"
#include "game/stage/GmSinkWhenPassed.h"

namespace Game {

namespace {

// Objects stand on lane centres: LaneX gives -1.6, 0 and 1.6 for columns 0, 1 and 2. Walls stand
// on the lines between lanes: LineX gives -0.8 and 0.8 for columns 0 and 1.
constexpr float LaneStartX = -1.6f;
constexpr float LaneWidth = 1.6f;
// The course proper begins at z = 0. The run-up floor covers -30 to 0, so the runner placed at
// -7.5 has floor below him before the first row of the pattern.
constexpr float RunUpStartZ = -30.f;
constexpr float PlayerStartZ = -7.5f;
constexpr float StageOutX = 27.4f;
constexpr float StageOutWidth = 50.f;
constexpr float StageOutBeyondGoal = 53.f;
constexpr int Flower2Percent = 20;

float LaneX(int x) { return LaneStartX + LaneWidth * float(x); }
float LineX(int x) { return LaneStartX + LaneWidth * (float(x) + 0.5f); }

// The behaviour of type T on `object`: the template's own when it has one, else a new one.
template <class T>
T* Attach(eng::SceneObject& object) {
    // Looking for an existing behaviour first keeps the fields the template set on it and avoids a
    // second copy on the same object.
    if (T* own = object.getComponent<T>()) return own;
    return object.addComponent<T>();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// --- set-up, runner and templates ---

void GmObjCreate::SetInfo() {
    // This empties the lists without destroying what they refer to, so ProcReset has to come
    // before it when a stage is still standing. It also has to precede ProcResourceLoad, which
    // adds the start bouquet to m_SetObjList and places it below m_SetRoot.
    m_StageList.clear();
    m_SetObjList.clear();
    m_JumpHoleOnFlower.clear();
    // Cleared before the early return below, so that a failed lookup leaves no root from an
    // earlier stage in use.
    m_SetRoot.reset();
    GmOperator* ope = MainGameTestStaticInfo::GetOperator();
    eng::SceneObject* root = ope ? ope->GetRootTransform() : nullptr;
    if (!root) {
        eng::log::warning("GmObjCreate: the game flow operator has no root object; nothing is built under \"SetRoot\"");
        return;
    }
    m_SetRoot = root->find("SetRoot");
    if (!m_SetRoot) eng::log::warning("GmObjCreate: " + Quoted(root->name()) + " has no child \"SetRoot\"");
}

// Returns null when there is no world or no template, which the caller has to handle. The runner
// is not entered in m_SetObjList, so neither ProcReset nor ProcStageObjDisable touches him.
eng::SceneObject* GmObjCreate::CreatePlayer() {
    if (!world()) return nullptr;
    const std::string path = std::string(PlayerPath) + std::string(PlayerName);
    const eng::SceneObject* tpl = world()->resources().loadTemplate(path);
    if (!tpl) return nullptr;
    eng::SceneObject* player =
        world()->instantiate(*tpl, eng::Vec3(0, 0, PlayerStartZ), tpl->localRotation(), m_SetRoot.get());
    player->setName("Player");
    player->setTag("Player");
    player->setLayer(PlayerLayer);
    return player;
}

// Must run before SetCreate, which reads the template members filled here. A template that cannot
// be loaded stays null, and the placing methods then leave out that kind of object instead of
// stopping the build.
void GmObjCreate::ProcResourceLoad() {
    if (!world()) return;
    eng::Resources& resources = world()->resources();
    for (std::size_t i = 0; i < m_Gimmick1Prefab.size(); ++i) m_Gimmick1Prefab[i] = resources.loadTemplate(Gimmick1Path[i]);
    m_Gimmick2Prefab = resources.loadTemplate(Gimmick2Path);
    m_SignboardPrefab = resources.loadTemplate(SignboardPath);
    m_Gimmick4Prefab = resources.loadTemplate(Gimmick4Path);
    m_WallPrefab = resources.loadTemplate(WallPath);
    m_GatePrefab = resources.loadTemplate(GatePath);
    m_JumpSetPrefab = resources.loadTemplate(JumpSetPath);
    m_FlowerPrefab2 = resources.loadTemplate(Flower2Path);
    m_FlowerPrefab = resources.loadTemplate(Flower1Path);

    // The four flower materials, indexed by flower kind; a slot without one stays null so
    // that the kinds after it keep their places.
    m_FlowerMatList.clear();
    // The list ends up with four entries, some of them possibly null, or with none when the flower
    // template or its "model" child is missing. GetFlowerMat depends on this: an index within the
    // list can still yield null.
    if (m_FlowerPrefab) {
        const eng::SceneObject* model = m_FlowerPrefab->find("model");
        if (!model) eng::log::warning("GmObjCreate: " + Quoted(Flower1Path) + " has no child \"model\"; no flower materials");
        for (std::size_t i = 0; model && i < 4; ++i) {
            const eng::SceneObject* part = i < model->childCount() ? model->child(i) : nullptr;
            const eng::MeshRenderer* renderer = part ? part->getComponent<eng::MeshRenderer>() : nullptr;
            std::shared_ptr<eng::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
            if (!material)
                eng::log::warning("GmObjCreate: " + Quoted(Flower1Path) + ": child " + std::to_string(i) +
                                  " of \"model\" carries no material; flower material " + std::to_string(i) + " is absent");
            m_FlowerMatList.push_back(std::move(material));
        }
    }

    m_GoalPrefab = resources.loadTemplate(GoalPath);
    m_StageOutPrefab = resources.loadTemplate(StageOutPath);
    m_StageSidePrefab = resources.loadTemplate(StageSidePath);
    m_StagePrefab = resources.loadTemplate(StagePath);

    // Reloaded for every stage (the loads are cached); only the first is ever put on a floor.
    m_StageMatList.clear();
    for (int digit = 1; digit <= 3; ++digit)
        m_StageMatList.push_back(eng::Material::loadShared(resources, std::string(StageMatPath) + std::to_string(digit)));

    const eng::SceneObject* bouquetTpl = resources.loadTemplate(BouquetPath);
    if (!bouquetTpl) return;
    eng::SceneObject* bouquet =
        world()->instantiate(*bouquetTpl, bouquetTpl->localPosition(), bouquetTpl->localRotation(), m_SetRoot.get());
    eng::SceneObject* bgRoot = AppCommon::GetRootCanvas("MainGame", "BGRoot", false);
    eng::SceneObject* bgCameraObject = bgRoot ? bgRoot->find("BGCamera") : nullptr;
    eng::Camera* bgCamera = bgCameraObject ? bgCameraObject->getComponent<eng::Camera>() : nullptr;
    if (bgCamera) {
        // The offset is added along the world axes, 3 down and 18 forward in z, and does not
        // follow the camera's rotation.
        bouquet->setLocalPosition(bgCamera->object().position() + eng::Vec3(0, -3, 0) + eng::Vec3(0, 0, 18));
        // Only the background camera shows the start bouquet (over the HUD's backing), and it
        // draws only its own layers: the bouquet goes on the first of them.
        for (int layer = 0; layer < 32; ++layer) {
            if (!bgCamera->drawsLayer(layer)) continue;
            bouquet->forEachInTree([layer](eng::SceneObject& o) { o.setLayer(layer); });
            break;
        }
    } else
        eng::log::warning("GmObjCreate: no camera \"BGRoot/BGCamera\" in the scene \"MainGame\"; the start bouquet keeps its template's place");
    bouquet->setLocalEuler(eng::Vec3(0, 180, 0));
    bouquet->setLocalScale(eng::Vec3(10, 10, 10));
    GmBouquetModelCtrl* ctrl = Attach<GmBouquetModelCtrl>(*bouquet);
    m_StBouquet = ctrl;
    // Without a pattern the bouquet still gets its SetInfo, with an empty flower list. SetCreate
    // is the one that reports the missing pattern.
    const StagePatternData* pattern = CurrentPattern();
    ctrl->SetInfo(pattern ? pattern->m_FlowerDataList : std::vector<FlowerData>{});
    // Listed with the placed objects so that it is switched off and destroyed together with the
    // course, although it is made before the course exists.
    m_SetObjList.push_back(bouquet);
}

// The stage number is asked of the operator on each call, so the result follows the operator's
// current stage. Null means no operator or no data for that stage, and both callers test for it.
const StagePatternData* GmObjCreate::CurrentPattern() const {
    GmOperator* ope = MainGameTestStaticInfo::GetOperator();
    if (!ope) {
        eng::log::error("GmObjCreate: no game flow operator is registered; there is no current stage");
        return nullptr;
    }
    return GD_StageList::GetDataList(ope->GetStageListNo(true));
}

GmBouquetModelCtrl* GmObjCreate::GetStBouquet() const { return m_StBouquet.get(); }

std::shared_ptr<eng::Material> GmObjCreate::GetFlowerMat(int id) const {
    if (id < 0 || std::size_t(id) >= m_FlowerMatList.size()) {
        eng::log::error("GmObjCreate: there is no flower material " + std::to_string(id) + " (the stage has " +
                        std::to_string(m_FlowerMatList.size()) + ")");
        return nullptr;
    }
    return m_FlowerMatList[std::size_t(id)];
}

// --- the course ---

void GmObjCreate::SetCreate() {
    // Both marks are cleared before the first return, so GetUnfinishableReason cannot report on an
    // earlier course when this build stops early.
    m_HasCourse = false;
    m_Goal.reset();
    if (!world()) return;
    const StagePatternData* pattern = CurrentPattern();
    m_HasCourse = pattern != nullptr;
    if (!pattern) {
        eng::log::error("GmObjCreate: the current stage has no pattern; no course is built");
        StageCannotFinish::Report("no course could be built (the stage list has no pattern for it)");
        return;
    }
    m_JumpSetCtrl.reset();
    m_IsJumpHole = false;
    m_JumpHoleOnFlower.clear();

    // SetStage lays a floor from m_StageCreateStPos.z to m_GoalPos.z. The run-up floor has to be
    // laid before the cells are read, because it also supplies the ItemRoot and GimmickRoot that
    // the first flowers and gimmicks are hung on.
    m_StageCreateStPos.z = RunUpStartZ;
    m_GoalPos.z = 0;
    SetStage();

    // The second floor starts at 0. Each jump hole met in CreateStageList closes the current floor
    // at the hole's start and moves the start to the hole's end, so the SetStage after it lays
    // just the last stretch up to the goal. A course of length 40 with a hole from 10 to 14 gets
    // the floors -30 to 0, 0 to 10 and 14 to 40.
    m_StageCreateStPos.z = 0;
    m_GoalPos.z = CreateStageList(*pattern);
    SetStage();

    const float s = m_GoalPos.z;
    CreateGoal(s);
    SetStageOut(true, s);
    SetStageOut(false, s);
    SetStageSide(true, s);
    SetStageSide(false, s);
}

// Returns the goal's z, which equals the number of the last row. With rows 0 to 40 the result is
// 40: row 40, the start row, lies at z = 0 and row 0 at z = 40. An empty list gives 0.
float GmObjCreate::CreateStageList(const StagePatternData& pattern) {
    const auto& list = pattern.m_SetDateList;
    m_CreateOffset = eng::Vec3(LaneStartX, 0, 0);
    for (auto& wall : m_WallList) wall.reset();
    m_WallRowList.fill(0);

    // The list runs row by row with the START cell on its last row: the last new row is s.
    int previousRow = 0;
    for (const SetStageData& data : list) {
        const int row = int(data.m_MassNo.y);
        if (row != previousRow) m_CreateOffset.z = float(row);
        previousRow = row;
    }
    const float s = m_CreateOffset.z;

    // Going through the list backwards visits cells by rising z. The other methods rely on it: a
    // wall looks for its neighbour in row y + 1, a hole's start has to come before its end, and
    // the stands have to be known before the end of the hole they lead over.
    for (auto it = list.rbegin(); it != list.rend(); ++it) SetStageObject(*it, s);

    if (m_IsJumpHole) {
        // A hole that never ends would leave the rest of the course without a floor.
        eng::log::warning("GmObjCreate: the jump hole from row " + std::to_string(m_JumpHoleRow + 1) +
                          " has no end; the floor goes on from its start to the goal");
        // m_GoalPos.z still holds the z where the hole began. Starting the next floor there lets
        // the final SetStage cover the unfinished hole. The flowers placed meanwhile keep their
        // height, since the lift is applied only at a hole's end.
        m_StageCreateStPos.z = m_GoalPos.z;
        m_IsJumpHole = false;
        m_JumpHoleOnFlower.clear();
    }
    return s;
}

// Turns the row into a distance from the start, z = s - y. With s = 40, row 30 lies at z = 10.
// Walls and holes also receive y, for matching neighbouring rows or for messages, which count rows
// from 1.
void GmObjCreate::SetStageObject(const SetStageData& data, float s) {
    const int x = int(data.m_MassNo.x);
    const int y = int(data.m_MassNo.y);
    const float z = s - float(y);
    const auto kind = StageSetId(data.m_ObjNo);
    if (IsFlower(kind)) {
        SetFlower(data.m_ObjNo, x, z);
        return;
    }
    switch (kind) {
    case StageSetId::Set_Wall: SetWall(x, y, z); break;
    case StageSetId::Set_Gimmick_Signboard: SetSignboard(x, z); break;
    case StageSetId::Set_JumpSet: SetJumpSet(x, z); break;
    case StageSetId::Set_JumpHoll: SetJumpHoleStart(y, z); break;
    case StageSetId::Set_JumpHoll_End: SetJumpHoleEnd(y, z); break;
    case StageSetId::Set_PresentGate_LPlus:
    case StageSetId::Set_PresentGate_RPlus:
    case StageSetId::Set_PresentGate_Randam: SetPresentGate(data.m_ObjNo, z); break;
    default: break;  // start, curves and the rest place nothing
    }
}

// Adds the course offset to the position the template brings along, so a height or shift set in
// the template is kept. Returns null for a missing template; the callers then skip the naming and
// set-up.
eng::SceneObject* GmObjCreate::PlaceObject(const eng::SceneObject* tpl, eng::SceneObject* root, const eng::Vec3& offset) {
    if (!tpl) return nullptr;
    eng::SceneObject* placed = world()->instantiate(*tpl, tpl->localPosition(), tpl->localRotation(), root);
    placed->setLocalPosition(placed->localPosition() + offset);
    return placed;
}

void GmObjCreate::SetFlower(std::int32_t kind, int x, float z) {
    // Draws 0 to 19 choose the second template, the rest the first. If the chosen template is
    // missing, the cell stays empty and the other one is not tried.
    const bool variant2 = world()->random().range(0, 100) < Flower2Percent;
    eng::SceneObject* flower =
        PlaceObject(variant2 ? m_FlowerPrefab2.get() : m_FlowerPrefab.get(), m_ItemRoot.get(), eng::Vec3(LaneX(x), 0, z));
    if (!flower) return;
    flower->setName("Flower");
    // Remembered only while a hole is open: the height over the gap depends on the hole's length,
    // which is not known until its end cell is reached.
    if (m_IsJumpHole) m_JumpHoleOnFlower.push_back(flower);
    Attach<GmFlowerCtrl>(*flower)->SetInfo(kind);
    m_SetObjList.push_back(flower);
}

void GmObjCreate::SetWall(int x, int y, float z) {
    // The column indexes m_WallList and m_WallRowList, so a value outside the range has to be
    // stopped before it is used.
    if (x < 0 || x >= WallColumns) {
        eng::log::warning("GmObjCreate: a wall in column " + std::to_string(x) + " of row " + std::to_string(y + 1) +
                          " is outside the course; left out");
        return;
    }
    const std::size_t column = std::size_t(x);
    eng::SceneObject* wall = m_WallList[column].get();
    // Rows arrive in falling order, so a wall last extended in row y + 1 touches this cell. Three
    // cells at z = 10, 11 and 12 become one object: centred on 10, then 10.5, then 11, while its z
    // scale exceeds the template's by 1, 2 and 3. Only the first cell adds an entry to
    // m_SetObjList.
    if (wall && m_WallRowList[column] == y + 1) {
        // The cell just behind holds this column's wall: one cell longer, centred over the run.
        wall->setPosition(wall->position() + eng::Vec3(0, 0, 0.5f));
        wall->setLocalScale(wall->localScale() + eng::Vec3(0, 0, 1));
    } else {
        wall = PlaceObject(m_WallPrefab.get(), m_GimmickRoot.get(), eng::Vec3(LineX(x), 0, z));
        m_WallList[column] = wall;
        if (wall) {
            wall->setName("Wall");
            wall->setLocalScale(m_WallPrefab->localScale() + eng::Vec3(0, 0, 1));
            m_SetObjList.push_back(wall);
        }
    }
    m_WallRowList[column] = y;
}

void GmObjCreate::SetSignboard(int x, float z) {
    eng::SceneObject* board = PlaceObject(m_SignboardPrefab.get(), m_GimmickRoot.get(), eng::Vec3(LaneX(x), 0, z));
    if (!board) return;
    board->setName("Gimmick_Signboard");
    Attach<GameGimmick3Ctrl>(*board)->SetInfo();
    Attach<GmSinkWhenPassed>(*board);
    m_SetObjList.push_back(board);
}

void GmObjCreate::SetJumpSet(int x, float z) {
    // One object serves all stands of a row. The exact comparison of floats holds because cells of
    // the same row compute z from the same two whole numbers. A stand on another row drops the
    // reference, and a new set is made below.
    if (m_JumpSetCtrl && m_JumpSetRowZ != z) m_JumpSetCtrl.reset();
    if (m_JumpSetCtrl) {
        m_JumpSetCtrl->SetActiveJumpSet(x);
        return;
    }
    eng::SceneObject* set = PlaceObject(m_JumpSetPrefab.get(), m_GimmickRoot.get(), eng::Vec3(0, 0, z));
    if (!set) return;
    set->setName("JumpSet");
    GmJumpSetCtrl* ctrl = Attach<GmJumpSetCtrl>(*set);
    m_JumpSetCtrl = ctrl;
    m_JumpSetRowZ = z;
    // SetInfo switches all stands off, so it has to come before the first SetActiveJumpSet.
    // Further cells of the row come through the branch above and just switch on their own lane.
    ctrl->SetInfo();
    ctrl->SetActiveJumpSet(x);
    m_SetObjList.push_back(set);
}

void GmObjCreate::SetJumpHoleStart(int y, float z) {
    if (m_IsJumpHole) {
        // Building a second floor from the same start would lay floor over the open hole.
        eng::log::warning("GmObjCreate: a jump hole starts on row " + std::to_string(y + 1) + " while the one from row " +
                          std::to_string(m_JumpHoleRow + 1) + " is still open; ignored");
        return;
    }
    // Ends the current floor at the hole's first edge. m_GoalPos.z keeps this value while the hole
    // is open, and SetJumpHoleEnd reads it back as the start of the gap.
    m_GoalPos.z = z;
    SetStage();
    m_IsJumpHole = true;
    m_JumpHoleRow = y;
}

void GmObjCreate::SetJumpHoleEnd(int y, float z) {
    if (!m_IsJumpHole) {
        // Starting the next floor here would leave a gap no jump stand leads over.
        eng::log::warning("GmObjCreate: a jump hole ends on row " + std::to_string(y + 1) +
                          " but no hole is open; ignored");
        return;
    }
    const float h = m_GoalPos.z;
    const float e = z;
    // The length goes to the stand row placed last. For a hole from z = 10 to z = 14 it is 4, and
    // the next floor starts at 14.
    if (m_JumpSetCtrl) m_JumpSetCtrl->m_JumpDist = e - h;
    m_StageCreateStPos.z = e;
    // A start and an end on the same row give e equal to h, and the division below would then be
    // by zero. Such flowers stay where they are.
    if (e != h) {
        for (const auto& flower : m_JumpHoleOnFlower) {
            if (!flower) continue;
            // Half a sine wave over the gap: nothing at its edges and the full JumpAddPosY in the
            // middle. With h = 10 and e = 14, a flower at 12 rises by all of it and one at 11 by
            // about 0.71 of it. World z is compared with course z, so the two must agree.
            const float lift = JumpAddPosY * std::sin(eng::kPi * (flower->position().z - h) / (e - h));
            flower->setPosition(flower->position() + eng::Vec3(0, lift, 0));
            // Over the gap the flowers float as the jump's arch: a pot or tuft of grass
            // hanging in mid-air would read as something to stand on.
            if (lift > 0)
                if (eng::SceneObject* base = flower->find(FlowerBaseName)) base->setActive(false);
        }
    }
    m_JumpHoleOnFlower.clear();
    m_IsJumpHole = false;
}

void GmObjCreate::SetPresentGate(std::int32_t kind, float z) {
    eng::SceneObject* gate = PlaceObject(m_GatePrefab.get(), m_GimmickRoot.get(), eng::Vec3(0, 0, z));
    if (!gate) return;
    gate->setName("PresentGate");
    // The first argument is true for the random gate, the second for the gate with its plus on the
    // right. Set_PresentGate_LPlus therefore arrives as false, false.
    Attach<GmPresentGateCtrl>(*gate)->SetInfo(kind == std::int32_t(StageSetId::Set_PresentGate_Randam),
                                              kind == std::int32_t(StageSetId::Set_PresentGate_RPlus));
    Attach<GmSinkWhenPassed>(*gate);
    m_SetObjList.push_back(gate);
}

eng::SceneObject* GmObjCreate::StageRootObject() const {
    eng::SceneObject* parent = m_SetRoot ? m_SetRoot->parent() : nullptr;
    eng::SceneObject* stageRoot = parent ? parent->find("StageRoot") : nullptr;
    if (!stageRoot) eng::log::warning("GmObjCreate: no \"StageRoot\" beside \"SetRoot\"; the course is built at the scene's top");
    return stageRoot;
}

// Lays one floor section between m_StageCreateStPos.z and m_GoalPos.z, and makes its item and
// gimmick roots the place for whatever is set next. Callers have to set both ends first.
void GmObjCreate::SetStage() {
    if (!m_StagePrefab) return;
    const float a = m_StageCreateStPos.z;
    const float length = m_GoalPos.z - a;
    // m_StageRoot is the section laid last, not the scene's "StageRoot". The first section goes
    // below the scene object and each later one below its predecessor, so the sections form a
    // chain.
    eng::SceneObject* parent = m_StageRoot ? m_StageRoot.get() : StageRootObject();
    eng::SceneObject* section = world()->instantiate(*m_StagePrefab, eng::Vec3(0, 0, a), m_StagePrefab->localRotation(), parent);
    section->setName("Stage_" + std::to_string(m_StageList.size()));

    if (eng::SceneObject* floor = section->find("Floor1")) {
        // The section's origin is at its near end, so the floor is moved forward by half its
        // length and stretched to all of it. Its height and thickness stay as the template has
        // them.
        floor->setLocalPosition(eng::Vec3(0, floor->localPosition().y, length / 2));
        floor->setLocalScale(eng::Vec3(StageWidth, floor->localScale().y, length));
        if (!m_StageMatList.empty() && m_StageMatList[0])
            if (auto* renderer = floor->getComponent<eng::MeshRenderer>()) renderer->setSharedMaterial(m_StageMatList[0]);
    } else {
        eng::log::warning("GmObjCreate: " + Quoted(StagePath) + " has no child \"Floor1\"");
    }
    // The section's own copy, so that each section keeps the texture offset of its length.
    eng::SceneObject* first = section->childCount() > 0 ? section->child(0) : nullptr;
    eng::MeshRenderer* firstRenderer = first ? first->getComponent<eng::MeshRenderer>() : nullptr;
    if (eng::Material* material = firstRenderer ? firstRenderer->material() : nullptr) {
        // The texture repeats once per full 5 units and is shifted by half when the length is not
        // an even number. A length of 30 gives offset 0 and 6 repeats, a length of 23 gives offset
        // 0.5 and 4 repeats.
        material->mainTextureOffset = eng::Vec2(0, std::fmod(length, 2.f) != 0 ? 0.5f : 0.f);
        material->mainTextureScale = eng::Vec2(0, std::floor(length / 5));
    }
    if (eng::SceneObject* front = section->find("Floor_FrontSide")) {
        const eng::Vec3 p = front->position();
        front->setPosition(eng::Vec3(p.x, p.y, a));
    }
    m_StageList.push_back(section);

    // The roots filled so far move to the new section before the members are pointed at its own
    // roots; afterwards the old ones could no longer be reached from here. Objects already placed
    // thus travel along to the newest section.
    if (m_ItemRoot) m_ItemRoot->setParent(section, true);
    if (m_GimmickRoot) m_GimmickRoot->setParent(section, true);
    m_ItemRoot = section->find("ItemRoot");
    m_GimmickRoot = section->find("GimmickRoot");
    if (!m_ItemRoot || !m_GimmickRoot)
        eng::log::warning("GmObjCreate: " + Quoted(StagePath) +
                          " lacks \"ItemRoot\" or \"GimmickRoot\"; objects on it are placed at the scene's top");
    m_StageRoot = section;
}

void GmObjCreate::CreateGoal(float s) {
    if (!m_GoalPrefab) return;
    eng::SceneObject* goal = world()->instantiate(*m_GoalPrefab, m_SetRoot.get());
    goal->setName("Goal");
    // Set while the goal is still below m_SetRoot, where s is measured from the start of the
    // course. After the move below, a local position would be relative to the last section
    // instead.
    goal->setLocalPosition(eng::Vec3(0, 0, s));
    m_Goal = goal;
    m_SetObjList.push_back(goal);
    if (m_StageRoot) goal->setParent(m_StageRoot.get(), true);
}

void GmObjCreate::SetStageOut(bool isRight, float goalZ) {
    if (!m_StageOutPrefab) return;
    const float sign = isRight ? 1.f : -1.f;
    // The strip runs from the start of the run-up to 53 beyond the goal. With the goal at 40 its
    // length is 123 and its centre lies at z = 31.5, so it spans -30 to 93.
    const float length = goalZ - RunUpStartZ + StageOutBeyondGoal;
    const eng::Vec3 position(sign * StageOutX, m_StageOutPrefab->localPosition().y, length / 2 + RunUpStartZ);
    eng::SceneObject* parent = m_StageRoot ? m_StageRoot.get() : StageRootObject();
    eng::SceneObject* strip = world()->instantiate(*m_StageOutPrefab, position, m_StageOutPrefab->localRotation(), parent);
    strip->setName(isRight ? "StageOut_Right" : "StageOut_Left");
    // The negative x scale makes the left strip a mirror image of the right one.
    strip->setLocalScale(eng::Vec3(sign * StageOutWidth, m_StageOutPrefab->localScale().y, length));
    m_StageList.push_back(strip);
}

void GmObjCreate::SetStageSide(bool isRight, float goalZ) {
    if (!m_StageSidePrefab) return;
    eng::SceneObject* parent = m_StageRoot ? m_StageRoot.get() : StageRootObject();
    // Turned round on the left rather than mirrored: a mirrored copy shows its faces inside out.
    const eng::Quat rotation = eng::eulerToQuat({0, isRight ? 0.f : 180.f, 0});
    // Blocks are laid while their near edge is short of the goal, so the last one may reach past
    // it by less than a block's length.
    for (float z = RunUpStartZ; z < goalZ; z += StageSideBlockLength) {
        // A block turned by 180 degrees extends towards lower z from its origin. Its origin is
        // therefore put at the far edge, so that it covers the same stretch as the block on the
        // right.
        const eng::Vec3 position(0, 0, isRight ? z : z + StageSideBlockLength);
        eng::SceneObject* block = world()->instantiate(*m_StageSidePrefab, position, rotation, parent);
        block->setName(isRight ? "StageSide_Right" : "StageSide_Left");
        m_StageList.push_back(block);
    }
}

// --- tear-down ---

std::string GmObjCreate::GetUnfinishableReason() const {
    if (!m_HasCourse) return "no course is built for it";
    if (!m_Goal) return "the goal template " + Quoted(GoalPath) + " is missing or broken, so the course has no goal";
    return {};
}

// Destroys what both lists hold, the start bouquet included. The templates, materials and
// m_SetRoot are kept, but the bouquet is made in ProcResourceLoad, so the next stage needs that
// call again.
void GmObjCreate::ProcReset() {
    eng::World* w = world();
    for (const auto& placed : m_SetObjList)
        if (placed && w) w->destroy(placed.get());
    m_SetObjList.clear();
    for (const auto& section : m_StageList)
        if (section && w) w->destroy(section.get());
    m_StageList.clear();
    m_JumpHoleOnFlower.clear();
    // Destruction happens at the end of the frame; these count as gone from now on.
    m_StageRoot.reset();
    m_ItemRoot.reset();
    m_GimmickRoot.reset();
    m_JumpSetCtrl.reset();
    m_StBouquet.reset();
    m_Goal.reset();
    for (auto& wall : m_WallList) wall.reset();
    m_IsJumpHole = false;
}

// Hides the stage without giving it up: the lists stay filled, so a later ProcReset can still
// destroy everything in them.
void GmObjCreate::ProcStageObjDisable() {
    for (const auto& placed : m_SetObjList)
        if (placed) placed->setActive(false);
    for (const auto& section : m_StageList)
        if (section) section->setActive(false);
}

}  // namespace Game

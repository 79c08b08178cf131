#pragma once
// The stage builder: turns the current stage's pattern into the course (floor sections,
// walls, flowers, signboards, jump stands, jump holes, present gates, the goal and the two
// scenery strips), creates the runner's scene object and the start bouquet, and destroys the
// course again at tear-down. The object operator attaches it and calls it once per stage.
//
// Course coordinates: lane column x at world x = -1.6 + 1.6 x, a wall in column x at
// -1.6 + 1.6 (x + 0.5); sheet row y at z = s - y, s being the START row's index (START at
// z = 0, the first sheet row and the goal at z = s). A placed object ends at its template's
// own position plus that offset.
//
// Templates (resource paths) and the children the builder looks for:
//   "Prefab/Gimmick/Gimmick_001_Pink", "Prefab/Gimmick/Gimmick_001_Green",
//   "Prefab/Gimmick/Gimmick_002", "Prefab/Gimmick/Gimmick_004"   loaded, not placed
//   "Prefab/Gimmick/Gimmick_Signboard"   road-closed signboard
//   "Prefab/Gimmick/Prefab_Wall_001"     one wall cell; its z scale is the wall's extra
//                                        length (a run of k cells is template + k long)
//   "Prefab/Gimmick/Gate_001"            present gate (children: see GmPresentGateCtrl.h)
//   "Prefab/Gimmick/Gimmick_Jump_001"    the jump stands of one row (see GmJumpSetCtrl.h)
//   "Prefab/Flower/SetFlower_001"        flower, 80 %; child "model" whose children 0..3
//                                        carry (MeshRenderer) the four flower materials
//   "Prefab/Flower/SetFlower_002"        flower, 20 %
//   "Prefab/Goal/Goal_001"               the goal
//   "Prefab/Stage/StageOut_001"          a scenery strip, 1 wide and 1 long before scaling
//   "Prefab/Stage/StageSide_001"         scenery beside the right edge (fence, trees), one
//                                        block of StageSideBlockLength from z = 0, repeated
//                                        from the run-up to the goal (turned round on the left)
//   "Prefab/Stage/StageTest_001"         a floor section, children "Floor1" (floor body,
//                                        1 long before scaling, with a MeshRenderer),
//                                        "Floor_FrontSide", "ItemRoot", "GimmickRoot"; its
//                                        first child's MeshRenderer carries the floor texture
//   "Prefab/Stage/Mat_Stage_Change_001" .. "_003"   floor materials (the first is used)
//   "Prefab/Flower/Bouquet_001"          the start bouquet
//   "Prefab/Human/Human_Boy_001"         the runner
// A template may carry the behaviour the builder attaches to its copies (GmFlowerCtrl,
// GmJumpSetCtrl, GmPresentGateCtrl, GameGimmick3Ctrl, GmBouquetModelCtrl); that one is used.
// Scene objects: "Root" (the operator's root) with children "SetRoot" and "StageRoot";
// the "MainGame" root "BGRoot" with child "BGCamera" (a Camera) places the start bouquet.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Material;
}  // namespace eng

namespace Game {

class GmBouquetModelCtrl;
class GmJumpSetCtrl;
struct SetStageData;
struct StagePatternData;

class GmObjCreate : public eng::BehaviourOf<GmObjCreate> {
public:
    enum class Gimmick1Color : std::int32_t { Pink = 0, Green = 1, Maxnum = 2 };

    static constexpr float StageWidth = 4.8f;
    // The layer the runner's object is put on ("Player").
    static constexpr int PlayerLayer = 8;

    static constexpr std::string_view Gimmick1Path[2] = {"Prefab/Gimmick/Gimmick_001_Pink",
                                                         "Prefab/Gimmick/Gimmick_001_Green"};
    static constexpr std::string_view Gimmick2Path = "Prefab/Gimmick/Gimmick_002";
    static constexpr std::string_view SignboardPath = "Prefab/Gimmick/Gimmick_Signboard";
    static constexpr std::string_view Gimmick4Path = "Prefab/Gimmick/Gimmick_004";
    static constexpr std::string_view WallPath = "Prefab/Gimmick/Prefab_Wall_001";
    static constexpr std::string_view GatePath = "Prefab/Gimmick/Gate_001";
    static constexpr std::string_view JumpSetPath = "Prefab/Gimmick/Gimmick_Jump_001";
    static constexpr std::string_view Flower2Path = "Prefab/Flower/SetFlower_002";
    static constexpr std::string_view Flower1Path = "Prefab/Flower/SetFlower_001";
    // The flower's child holding what it stands in (pot or grass); hidden over a jump hole.
    static constexpr std::string_view FlowerBaseName = "Base";
    static constexpr std::string_view GoalPath = "Prefab/Goal/Goal_001";
    static constexpr std::string_view StageOutPath = "Prefab/Stage/StageOut_001";
    static constexpr std::string_view StageSidePath = "Prefab/Stage/StageSide_001";
    static constexpr float StageSideBlockLength = 24.f;
    static constexpr std::string_view StagePath = "Prefab/Stage/StageTest_001";
    static constexpr std::string_view StageMatPath = "Prefab/Stage/Mat_Stage_Change_00";
    static constexpr std::string_view BouquetPath = "Prefab/Flower/Bouquet_001";
    static constexpr std::string_view PlayerPath = "Prefab/Human/";
    static constexpr std::string_view PlayerName = "Human_Boy_001";

    using ObjectList = std::vector<eng::Ref<eng::SceneObject>>;

    std::string_view typeName() const override { return "GmObjCreate"; }

    // Empty lists; m_SetRoot = child "SetRoot" of the game flow operator's root object.
    void SetInfo();
    // The runner's object "Player" under m_SetRoot at (0, 0, -7.5); null when its template
    // is missing. The caller attaches the runner behaviour.
    eng::SceneObject* CreatePlayer();
    // Loads the templates and materials and builds the start bouquet.
    void ProcResourceLoad();
    // Builds the whole course for the current stage.
    void SetCreate();
    // Destroys every placed object, floor section and strip; the next build starts afresh.
    void ProcReset();
    // Deactivates every placed object, then every floor section and strip.
    void ProcStageObjDisable();
    // Flower material `id` (0..3); null outside the list.
    std::shared_ptr<eng::Material> GetFlowerMat(int id) const;

    float GetGoalPosZ() const { return m_GoalPos.z; }
    const ObjectList& GetStageList() const { return m_StageList; }
    const ObjectList& GetStageSetObjectList() const { return m_SetObjList; }
    const std::vector<std::shared_ptr<eng::Material>>& GetFlowerMatList() const { return m_FlowerMatList; }
    GmBouquetModelCtrl* GetStBouquet() const;
    eng::SceneObject* GetSetRoot() const { return m_SetRoot.get(); }
    // The goal placed on the course just built (null when none could be).
    eng::SceneObject* GetGoal() const { return m_Goal.get(); }
    // Why the course just built can never be finished (no course, no goal); empty when it can.
    std::string GetUnfinishableReason() const;

private:
    static constexpr float JumpAddPosY = 2.25f;
    static constexpr int WallColumns = 10;  // every column a cell can name

    // The current stage's pattern (null, and logged, when there is none).
    const StagePatternData* CurrentPattern() const;
    // Copies `tpl` under `root` keeping its world placement, then adds `offset` to its local
    // position. Null when the template is absent.
    eng::SceneObject* PlaceObject(const eng::SceneObject* tpl, eng::SceneObject* root, const eng::Vec3& offset);
    eng::SceneObject* StageRootObject() const;

    float CreateStageList(const StagePatternData& pattern);
    void SetStageObject(const SetStageData& data, float s);
    void SetFlower(std::int32_t kind, int x, float z);
    void SetWall(int x, int y, float z);
    void SetSignboard(int x, float z);
    void SetJumpSet(int x, float z);
    void SetJumpHoleStart(int y, float z);
    void SetJumpHoleEnd(int y, float z);
    void SetPresentGate(std::int32_t kind, float z);
    void SetStage();
    void CreateGoal(float s);
    void SetStageOut(bool isRight, float goalZ);
    void SetStageSide(bool isRight, float goalZ);

    // Templates.
    std::array<eng::Ref<const eng::SceneObject>, 2> m_Gimmick1Prefab;
    eng::Ref<const eng::SceneObject> m_Gimmick2Prefab;
    eng::Ref<const eng::SceneObject> m_SignboardPrefab;
    eng::Ref<const eng::SceneObject> m_Gimmick4Prefab;
    eng::Ref<const eng::SceneObject> m_WallPrefab;
    eng::Ref<const eng::SceneObject> m_GatePrefab;
    eng::Ref<const eng::SceneObject> m_JumpSetPrefab;
    eng::Ref<const eng::SceneObject> m_FlowerPrefab2;
    eng::Ref<const eng::SceneObject> m_FlowerPrefab;
    eng::Ref<const eng::SceneObject> m_GoalPrefab;
    eng::Ref<const eng::SceneObject> m_StageOutPrefab;
    eng::Ref<const eng::SceneObject> m_StageSidePrefab;
    eng::Ref<const eng::SceneObject> m_StagePrefab;

    std::vector<std::shared_ptr<eng::Material>> m_StageMatList;
    std::vector<std::shared_ptr<eng::Material>> m_FlowerMatList;
    eng::Ref<eng::SceneObject> m_StageRoot;  // the floor section built last
    eng::Ref<eng::SceneObject> m_SetRoot;
    eng::Ref<eng::SceneObject> m_ItemRoot;
    eng::Ref<eng::SceneObject> m_GimmickRoot;
    eng::Vec3 m_CreateOffset{0, 0, 0};
    ObjectList m_StageList;
    eng::Vec3 m_StageCreateStPos{0, 0, 0};
    ObjectList m_SetObjList;
    eng::Vec3 m_GoalPos{0, 0, 0};
    eng::Ref<GmJumpSetCtrl> m_JumpSetCtrl;
    float m_JumpSetRowZ = 0;  // the course z of m_JumpSetCtrl's row
    bool m_IsJumpHole = false;
    int m_JumpHoleRow = 0;  // sheet row of the open hole's start (for messages)
    ObjectList m_JumpHoleOnFlower;
    eng::Ref<GmBouquetModelCtrl> m_StBouquet;
    eng::Ref<eng::SceneObject> m_Goal;
    bool m_HasCourse = false;  // the last SetCreate found the stage's pattern

    // Walls merge along a column: the wall last started in each column and its last row.
    std::array<eng::Ref<eng::SceneObject>, WallColumns> m_WallList;
    std::array<int, WallColumns> m_WallRowList{};
};

}  // namespace Game

#pragma once
// The in-game HUD operator. It finds the HUD's objects in the "MainGame" scene ("AppCanvas",
// and "BGRoot" with the HUD camera "BGCamera" and its canvas "BGCameraCanvas"), attaches and
// sets up the HUD elements (flower gauges, present slots, heart gauge, grade, stage
// progress), keeps the pool of flying flower icons, and offers one operation per HUD event
// to the game flow, the object operator and the runner.
//
// The flying-icon pool is built again for every stage; the previous stage's icons are
// destroyed then, so the pool never grows. Presents past the fifth slot are scored by the
// runner but get no icon.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/data/GameRecords.h"

namespace eng {
class Camera;
class Canvas;
class Image;
class SceneObject;
class Sprite;
class Text;
class UiRect;
}  // namespace eng

namespace Game {

class CmnCoinAddAnim;
class GameUIGradeCtrl;
class GmFlowerGaugeCtrl;
class GmFlowerGaugeCtrl2;
class GmGoalHeartGaugeCtrl;
class GmPresentIconCtrl;

class GmCanvasOpe : public eng::BehaviourOf<GmCanvasOpe> {
public:
    enum class TextNo : std::int32_t { Clear_Title = 0, Clear_Text = 1, Clear_LevelNum = 2, Clear_TitleGrade = 3 };
    enum class ImageNo : std::int32_t {
        BlackBG = 0,
        StBack = 1,
        Bouquet_Small = 2,
        Bouquet_Middle = 3,
        Bouquet_Large = 4,
        Bouquet_Huge = 5,
    };
    enum class GoNo : std::int32_t { ClearResetBtn = 0, StageProgress = 1 };

    static constexpr int PoolSize = 200;
    static constexpr int PresentSlots = 5;
    // One icon per pickup, three fifths of the template's size, rising from above the runner's
    // head: a streak of pickups along a flower row otherwise swarms his legs with discs.
    static constexpr int IconsPerPickup = 1;
    static constexpr float FlyingIconScale = 0.6f;
    static constexpr float IconStartHeight = 2.f;  // world units above the runner's feet
    static constexpr float LabelPopTime = 0.6f;
    static constexpr float LabelHoldTime = 0.4f;
    static constexpr float LabelSinkDistance = 60.f;  // canvas units a lost size sinks
    // On the result screens the heart gauge keeps the final percentage, below the result's
    // picture (canvas units below the top; at the goal it stands higher, over the couple).
    static constexpr float ResultHeartGaugeY = -1400.f;

    std::string_view typeName() const override { return "GmCanvasOpe"; }
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    // While a result screen shows, a touch that begins (outside a transition) is its tap to
    // continue, wherever it lands on the full-screen "Button_EndTap".
    void onUpdate() override;
    bool IsEndTapWait() const { return m_IsEndTapWait; }

    // --- stage cycle (game flow) ---
    void CanvasResorceLoad();
    void ProcGameStart();
    void GmClearUIUpdate();
    void SetGameOverUIUpdate(bool isBalckBack);
    void SetClearAndGameOverUI(bool flag, bool isBalckBack);
    void AllResetUI();

    // --- start effect (object operator) ---
    void SetFlowerGaugeModelActive(bool active);
    void StEff_SetStBouquetBG(bool isBG);
    eng::Image* StEff_GetStBouquetBG() const;
    eng::Vec3 GetFlowerGaugeModelPos() const;
    void SetFlowerGaugeActive(bool active);

    // --- pickups, hits and gates (runner) ---
    void AngerAnimSetUp(int setNo, int flowerId);
    void SetFlowerGauge(int totalNum, const std::array<int, 4>& flowerNum);
    // isUp false: the bouquet lost a size (a hit): the label shrinks and sinks, greyed, with
    // "SIZE DOWN"; a gain pops it in with "SIZE UP!".
    void SetBouquetImage(int no, bool isUp = true);
    // Where a rank change's smoke stands in the HUD camera's world: just behind size label no.
    eng::Vec3 GetBouquetImageHudPos(int no) const;
    void SetPresentIcon(int num, int id, bool isPlus);
    eng::Vec3 GetBGCanvasPos() const;

    // --- goal and proposal ---
    void SetProcGoalIn();
    void SetHeartPersentText(int targetNum, float procTime, float ratio, bool isLast);
    void SetMovePresentIcon(int num);
    void SetProcGoalText(int num);
    void SetProcGoalText2();

    // --- accessors ---
    eng::SceneObject* GetAppCanvasTransform() const;
    const std::vector<eng::Ref<eng::Image>>& GetImagesList() const { return m_Images; }
    const std::vector<eng::Ref<eng::Text>>& GetTextsList() const { return m_Texts; }
    const std::vector<std::shared_ptr<const eng::Sprite>>& GetFlowerTexList() const { return m_FlowerIconList; }
    const std::vector<eng::Ref<CmnCoinAddAnim>>& GetAngerPool() const { return m_AngerPool; }
    // The layer the HUD camera draws (that of the icon pool's root): effects shown in the
    // HUD's world take it.
    int GetHudLayer() const;
    // Pooled icons in flight now.
    int GetFlyingIconCount() const;
    GmFlowerGaugeCtrl2* GetFlowerGaugeCtrl2() const;
    GmFlowerGaugeCtrl2* GetFlowerGaugeModelCtrl() const;
    GmGoalHeartGaugeCtrl* GetGoalHeartGaugeCtrl() const;
    GameUIGradeCtrl* GetUIGradeCtrl() const;
    GmPresentIconCtrl* GetPresentIconCtrl(int num) const;
    eng::SceneObject* GetClearObj() const { return m_ClearObj.get(); }
    eng::Text* GetResultSummaryText() const;
    // "152 FLOWERS   PRESENTS +2 -1": what the run collected, as the result screens show it.
    static std::string ResultSummaryText(int flowers, int goodPresents, int badPresents);
    eng::SceneObject* GetBlackBG() const { return m_BlackBG.get(); }
    eng::SceneObject* GetGo(GoNo no) const;
    eng::Text* GetText(TextNo no) const;
    eng::Image* GetImage(ImageNo no) const;

    // Completion name handed to the flying icons.
    void OnCompleteCoinMove(eng::SceneObject* go);
    void SetStageProgressEnd() {}

    eng::Routine GaugeAdd(bool isAnger, int now, int max);
    eng::Routine ProcBouquetImage(int no, bool isUp = true);
    static constexpr const char* RankUpText = "SIZE UP!";
    static constexpr const char* RankDownText = "SIZE DOWN";

    std::vector<eng::Ref<eng::Text>> m_Texts;
    std::vector<eng::Ref<eng::Image>> m_Images;
    std::vector<eng::Ref<eng::SceneObject>> m_Gos;
    eng::Ref<eng::Canvas> m_AppCanvas;
    eng::Ref<eng::Camera> m_BGCamera;
    eng::Ref<eng::SceneObject> m_BlackBG;
    eng::Ref<eng::SceneObject> m_BGCameraCanvas;
    eng::Ref<eng::SceneObject> m_ClearObj;
    eng::Ref<GameUIGradeCtrl> m_UIGradeCtrl;
    float m_CanvasUIScale = 1;
    eng::Ref<GmFlowerGaugeCtrl> m_FlowerGaugeCtrl;
    eng::Ref<GmFlowerGaugeCtrl2> m_FlowerGaugeCtrl2;
    eng::Ref<GmFlowerGaugeCtrl2> m_FlowerGaugeModelCtrl;
    eng::Ref<eng::UiRect> m_GaugeRect;
    eng::Ref<eng::SceneObject> m_GaugePoolRoot;
    eng::Ref<eng::SceneObject> m_AngerOrigine;
    std::vector<eng::Ref<CmnCoinAddAnim>> m_AngerPool;
    std::vector<std::shared_ptr<const eng::Sprite>> m_FlowerIconList;
    std::vector<eng::Ref<GmPresentIconCtrl>> m_PresentIconCtrlList;
    eng::Ref<GmGoalHeartGaugeCtrl> m_GoalHeartGaugeCtrl;

private:
    void setUp();
    void setUpGauges();
    std::vector<FlowerData> stageFlowerList() const;
    void setResultTexts(const char* word);
    void setTapButton();
    // The heart gauge (when the goal showed it) and the line of flowers and presents collected.
    void showResultSummary();
    void placeHeartGauge(bool forResult);
    void setShadow(eng::Text* text, bool on);
    void destroyPool();
    CmnCoinAddAnim* freeIcon() const;

    bool m_IsSetUp = false;
    eng::Vec2 m_HeartGaugeHome{0, 0};
    bool m_IsResultHeart = false;  // the heart gauge shows on the result screen
    bool m_IsEndTapWait = false;
};

}  // namespace Game

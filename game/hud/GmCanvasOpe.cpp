/*
 * Finds the HUD's objects by name under the AppCanvas and BGRoot canvases, puts controllers on
 * them, and then passes the game's requests on to those controllers, from the start of a run to
 * its result. setUp() runs once, from onStart or earlier from CanvasResorceLoad, and fills the
 * lists that the enum accessors index, so the order of their entries matters. A part that is not
 * found stays null and the methods skip it. Picked-up flowers fly as pooled icons, where an
 * inactive object means a free one. Both result screens end by arming m_IsEndTapWait, which lets
 * onUpdate turn the next tap into the step onwards; AllResetUI brings everything back for another
 * run.
 */
#include "game/hud/GmCanvasOpe.h"

#include <algorithm>
#include <cstdio>

#include "app/AppCommon.h"
#include "app/LuTransitionSys.h"
#include "app/LusInputController.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTest.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "game/hud/GameStageProgressCtrl.h"
#include "game/hud/GameUIGradeCtrl.h"
#include "game/hud/GmFlowerGaugeCtrl.h"
#include "game/hud/GmFlowerGaugeCtrl2.h"
#include "game/hud/GmGoalHeartGaugeCtrl.h"
#include "game/hud/GmPresentIconCtrl.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/GameParticleGenerator.h"

namespace Game {

namespace {

constexpr const char* kLog = "GmCanvasOpe: ";

void logMissing(const std::string& what) { eng::log::warning(std::string(kLog) + "the HUD has no \"" + what + "\""); }

// Gives null without a warning when the parent itself is null: that loss has been logged already,
// and one missing canvas would otherwise log each of its children too.
eng::SceneObject* need(eng::SceneObject* parent, const std::string& path) {
    eng::SceneObject* o = parent ? parent->find(path) : nullptr;
    if (!o && parent) logMissing(parent->name() + "/" + path);
    return o;
}

// Lets null through, so that a lookup by need() can be nested directly inside without a check in
// between.
template <class T>
T* component(eng::SceneObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

void setActive(eng::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void GmCanvasOpe::onCreate() {
    // Started by name, the routine gets only the label number; isUp is fixed to true, so this way
    // shows the rank-up form.
    registerRoutine("ProcBouquetImage", [this](const eng::RoutineArgs& args) {
        return ProcBouquetImage(eng::routineArg<int>(args, 0), true);
    });
}

void GmCanvasOpe::onStart() {
    // CanvasResorceLoad may have run the set-up already, and a second pass would add a second set
    // of controllers to the same objects.
    if (!m_IsSetUp) setUp();
}

void GmCanvasOpe::onDestroy() { destroyPool(); }

void GmCanvasOpe::onUpdate() {
    // While a transition runs, the flag stays set and the tap is ignored, so a later tap still
    // counts.
    if (!m_IsEndTapWait || !LuTransitionSys::IsTransitionEnd()) return;
    if (LusInputController::GetTouch(false) != LusInputController::TouchInfo::Began) return;
    // Cleared before the handlers run: one tap moves on once, and a handler that arms the wait
    // again does not have its flag overwritten here.
    m_IsEndTapWait = false;
    // The tap goes to the scene script, as the result button's click does.
    GmOperator* ope = MainGameTestStaticInfo::GetOperator();
    if (!ope) return;
    if (ope->m_SceneScript)
        ope->m_SceneScript->OnClick_Button_End();
    else
        ope->ClickNextButton_SetEnd();
}

// --- set-up ---

void GmCanvasOpe::setUp() {
    // Set before anything can fail, so the set-up is not tried again. Without a BGRoot the lists
    // stay empty and the accessors answer null.
    m_IsSetUp = true;
    m_FlowerIconList.clear();
    m_PresentIconCtrlList.clear();
    eng::SceneObject* appCanvas = AppCommon::GetRootCanvas("MainGame", "AppCanvas", false);
    m_AppCanvas = component<eng::Canvas>(appCanvas);
    eng::SceneObject* bgRoot = AppCommon::GetRootCanvas("MainGame", "BGRoot", false);
    if (!appCanvas) logMissing("AppCanvas");
    if (!bgRoot) {
        logMissing("BGRoot");
        return;
    }
    m_BGCamera = component<eng::Camera>(need(bgRoot, "BGCamera"));
    m_BGCameraCanvas = need(bgRoot, "BGCameraCanvas");
    eng::SceneObject* canvas = m_BGCameraCanvas.get();

    m_BlackBG = need(canvas, "Image_BlackBack");
    if (auto* image = component<eng::Image>(m_BlackBG.get())) image->setColor(AppCommon::MasKColor);
    setActive(m_BlackBG.get(), false);
    bgRoot->setActive(true);

    m_ClearObj = need(canvas, "Button_End");
    if (canvas) {
        m_UIGradeCtrl = canvas->addComponent<GameUIGradeCtrl>();
        m_UIGradeCtrl->SetInfo();
    }

    eng::SceneObject* end = m_ClearObj.get();
    // The order is that of TextNo, because GetText uses the enum value as the index. A text that
    // is not found keeps its place as null, so the ones after it do not shift.
    m_Texts = {component<eng::Text>(need(end, "Text_Title")), component<eng::Text>(need(end, "Button/Text")),
               component<eng::Text>(need(end, "Text_Title_Num")), component<eng::Text>(need(end, "Text_Title_Grade"))};
    // Taken from the title's own x scale; without a title the member keeps the value it had.
    if (m_Texts[0]) m_CanvasUIScale = m_Texts[0]->object().localScale().x;

    // In ImageNo order. The four labels appended below must stay next to each other and run from
    // Small to Huge, since ProcBouquetImage adds 0 to 3 to Bouquet_Small to pick one.
    m_Images = {component<eng::Image>(end), component<eng::Image>(need(canvas, "Image_StBack"))};
    for (const char* label : {"Image_Small", "Image_Middle", "Image_Large", "Image_Huge"}) {
        eng::SceneObject* o = need(appCanvas, label);
        m_Images.push_back(component<eng::Image>(o));
        // The label objects stay active from here on; ProcBouquetImage shows and hides a label
        // through its image's enabled flag and through its children.
        setActive(o, true);
    }
    for (auto& image : m_Images)
        if (image) image->setEnabled(false);

    eng::SceneObject* tap = need(appCanvas, "Button_EndTap");
    eng::SceneObject* progress = need(canvas, "StageProgress");
    // In GoNo order, for GetGo.
    m_Gos = {tap, progress};
    if (progress) {
        progress->setActive(false);
        progress->addComponent<GameStageProgressCtrl>();
    }

    // The files count from 1 and the flower ids from 0: id 2 is "UI/icon/icon_003". A sprite that
    // failed to load is still pushed as null, so that the ids after it keep their icons;
    // AngerAnimSetUp tests for that null.
    for (int i = 1; i <= 4; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "UI/icon/icon_00%d", i);
        auto sprite = world()->resources().load<eng::Sprite>(path);
        if (!sprite) eng::log::warning(std::string(kLog) + "the flower icon \"" + path + "\" is missing");
        m_FlowerIconList.push_back(sprite);
    }
    // PresentIcon1 becomes present number 0 in the list, and so on.
    for (int i = 1; i <= PresentSlots; ++i) {
        eng::SceneObject* slot = need(canvas, "PresentIcon" + std::to_string(i));
        if (!slot) continue;
        auto* ctrl = slot->addComponent<GmPresentIconCtrl>();
        ctrl->SetInit();
        m_PresentIconCtrlList.push_back(ctrl);
    }

    eng::SceneObject* gauge = need(canvas, "FlowerGauge");
    eng::SceneObject* gauge2 = need(canvas, "FlowerGauge2");
    eng::SceneObject* model = need(canvas, "FlowerGauge_Model");
    // The second and third gauges share one class and differ in the flag that setUpGauges passes
    // to SetInfo: false for FlowerGauge2, true for the model.
    if (gauge) m_FlowerGaugeCtrl = gauge->addComponent<GmFlowerGaugeCtrl>();
    if (gauge2) m_FlowerGaugeCtrl2 = gauge2->addComponent<GmFlowerGaugeCtrl2>();
    if (model) m_FlowerGaugeModelCtrl = model->addComponent<GmFlowerGaugeCtrl2>();
    setUpGauges();

    // Its size is the area over which AngerAnimSetUp scatters the starting points of the icons.
    m_GaugeRect = component<eng::UiRect>(need(canvas, "Root/Image"));
    m_GaugePoolRoot = need(bgRoot, "GaugeEffectRoot");
    // The template that CanvasResorceLoad copies to fill the pool.
    m_AngerOrigine = need(gauge, "GaugeEffect");
    if (eng::SceneObject* heart = need(canvas, "HeartGauge")) {
        m_GoalHeartGaugeCtrl = heart->addComponent<GmGoalHeartGaugeCtrl>();
        m_GoalHeartGaugeCtrl->SetInfo();
        // Recorded before anything moves the gauge: placeHeartGauge needs it to bring the gauge
        // back after a result screen.
        if (auto* rect = heart->getComponent<eng::UiRect>()) m_HeartGaugeHome = rect->anchoredPosition();
        heart->setActive(false);
    }
    if (appCanvas)
        if (eng::SceneObject* debug = appCanvas->find("Debug")) debug->setActive(false);
}

// Returns a copy of the current stage's flower list. Without an operator or stage data the list is
// empty, and the gauges are then set up with no flowers.
std::vector<FlowerData> GmCanvasOpe::stageFlowerList() const {
    GmOperator* op = MainGameTestStaticInfo::GetOperator();
    const StagePatternData* stage = op ? GD_StageList::GetDataList(op->GetStageListNo(false)) : nullptr;
    return stage ? stage->m_FlowerDataList : std::vector<FlowerData>{};
}

// Called from setUp and again from AllResetUI, so that the gauges take the flowers of the stage
// that is current at that moment. It leaves all three hidden; ProcGameStart then shows
// FlowerGauge2 alone.
void GmCanvasOpe::setUpGauges() {
    const std::vector<FlowerData> list = stageFlowerList();
    if (m_FlowerGaugeCtrl) {
        m_FlowerGaugeCtrl->SetInfo(list);
        m_FlowerGaugeCtrl->object().setActive(false);
    }
    if (m_FlowerGaugeCtrl2) {
        m_FlowerGaugeCtrl2->SetInfo(list, false);
        m_FlowerGaugeCtrl2->object().setActive(false);
    }
    if (m_FlowerGaugeModelCtrl) {
        m_FlowerGaugeModelCtrl->SetInfo(list, true);
        m_FlowerGaugeModelCtrl->object().setActive(false);
    }
}

// --- the flying-icon pool ---

void GmCanvasOpe::destroyPool() {
    if (!world()) return;
    for (auto& icon : m_AngerPool)
        if (icon) world()->destroy(&icon->object());
    m_AngerPool.clear();
}

// Builds the pool afresh for a stage. It may come before onStart, hence its own call of setUp. If
// the template or the root is missing, the pool is left empty and pickups simply show no icons.
void GmCanvasOpe::CanvasResorceLoad() {
    if (!m_IsSetUp) setUp();
    eng::SceneObject* origin = m_AngerOrigine.get();
    eng::SceneObject* root = m_GaugePoolRoot.get();
    // The previous stage's icons are no longer used: they go, so that the pool never grows.
    destroyPool();
    if (!origin || !root) return;
    origin->setActive(true);
    // The copies hang under GaugeEffectRoot and not under the template's parent, so they take the
    // template's world scale as the base of their local scale; its plain local scale would lose
    // the factor of the parents above it.
    const eng::Vec3 scale = origin->lossyScale() * FlyingIconScale;
    std::vector<eng::Ref<CmnCoinAddAnim>> pool;
    pool.reserve(PoolSize);
    for (int i = 0; i < PoolSize; ++i) {
        eng::SceneObject* copy = world()->instantiate(*origin, root);
        copy->setLocalScale(scale);
        // Inactive is what marks an icon as free, so a new copy has to start that way.
        copy->setActive(false);
        pool.push_back(copy->addComponent<CmnCoinAddAnim>());
    }
    m_AngerPool = std::move(pool);
    origin->setActive(false);
}

// The active flag is the pool's only bookkeeping. A caller must activate the icon it gets before
// asking for another, or it is handed the same one again. Null means that all are in flight, or
// that there is no pool.
CmnCoinAddAnim* GmCanvasOpe::freeIcon() const {
    for (const auto& icon : m_AngerPool)
        if (icon && !icon->object().activeSelf()) return icon.get();
    return nullptr;
}

int GmCanvasOpe::GetFlyingIconCount() const {
    int n = 0;
    // The condition is a bool and adds 0 or 1; an icon that no longer exists counts as 0.
    for (const auto& icon : m_AngerPool) n += icon && icon->object().activeSelf();
    return n;
}

// Sends up to IconsPerPickup icons from above the runner to the gauge icon of slot setNo. flowerId
// chooses the picture only and has no influence on the target.
void GmCanvasOpe::AngerAnimSetUp(int setNo, int flowerId) {
    if (!m_FlowerGaugeCtrl2) return;
    // Without the rectangle the size is zero, and the icons then start from one common point
    // instead of being scattered.
    const eng::Vec2 size = m_GaugeRect ? m_GaugeRect->size() : eng::Vec2(0, 0);
    const float w = size.x, h = size.y;
    eng::Vec3 target = m_FlowerGaugeCtrl2->GetIconPos(setNo);
    target.z += 0.2f;
    const float baseX = m_FlowerGaugeCtrl2->object().position().x;
    eng::Camera* stage = MainGameTestStaticInfo::GetStageCamera();
    eng::SceneObject* player = MainGameTestStaticInfo::GetPlayer();
    const int sw = world()->screen().width, sh = world()->screen().height;
    auto& random = world()->random();
    for (int i = 0; i < IconsPerPickup; ++i) {
        CmnCoinAddAnim* icon = freeIcon();
        if (!icon) continue;  // all in flight: this one is skipped
        eng::SceneObject& go = icon->object();
        // Has to happen within this round: it takes the icon out of the free ones before the next
        // call of freeIcon.
        go.setActive(true);
        // An id outside the list, or one whose sprite is missing, leaves the texture that the
        // pooled icon already has.
        if (go.childCount() > 0)
            if (auto* renderer = go.child(0)->getComponent<eng::MeshRenderer>())
                if (eng::Material* m = renderer->material())
                    if (flowerId >= 0 && flowerId < int(m_FlowerIconList.size()) && m_FlowerIconList[std::size_t(flowerId)])
                        m->mainTexture = m_FlowerIconList[std::size_t(flowerId)]->texture;
        // The runner is seen by the stage camera and the icons by the HUD camera. Going through
        // screen coordinates puts the icon on the pixel where the runner appears, although the two
        // cameras look at different places. If one of the three is missing, the icon starts from
        // where it was left.
        if (stage && m_BGCamera && player) {
            const eng::Vec3 above = player->position() + eng::Vec3(0, IconStartHeight, 0);
            const eng::Vec3 screen = stage->worldToScreen(above, sw, sh);
            go.setPosition(m_BGCamera->screenToWorld(screen, sw, sh));
        }
        // Both offsets are centred on the start point. With w = 200 a random 150 gives x = 50, and
        // x stays between -100 and 100. The first icon takes the upper limit in y: h = 80 gives
        // 40. The tests for a size above zero keep an empty range away from the random generator.
        const float x = (w > 0 ? random.range(0.f, w) : 0.f) - w / 2;
        const float y = i == 0 ? h - h / 2 : (h > 0 ? random.range(0.f, h) : 0.f) - h / 2;
        // The offsets are in the rectangle's units; the icon's own scale brings them down to its
        // size. At a scale of 0.01 an x of 50 moves it by 0.5.
        go.setLocalPosition(go.localPosition() + eng::Vec3(x, y, 0) * go.localScale().x);
        // The first icon leaves at once, so that a pickup gets an immediate answer; the others
        // follow within half a second, in steps of 0.01 s, for example 37 / 100 = 0.37 s.
        const float delay = i == 0 ? 0.f : float(random.range(0, 50)) / 100.f;
        // Two icons of the group carry a mark: i == 0 is the first, and the vibration flag goes to
        // the second. With IconsPerPickup at 1, min(1, 0) = 0 gives both marks to the only icon.
        icon->SetCoinAnim(delay, CmnCoinAddAnim::GrowTime, target, owner(), "OnCompleteCoinMove", i == 0, 0,
                          i == std::min(1, IconsPerPickup - 1), baseX);
    }
}

// Switching the object off is also what returns the icon to the pool.
void GmCanvasOpe::OnCompleteCoinMove(eng::SceneObject* go) { setActive(go, false); }

// A fixed pause of half a second for the routine that waits on it; the arguments do not change it.
eng::Routine GmCanvasOpe::GaugeAdd(bool isAnger, int now, int max) {
    (void)isAnger;
    (void)now;
    (void)max;
    co_await eng::waitSeconds(0.5);
}

// --- stage cycle ---

void GmCanvasOpe::ProcGameStart() {
    // The pooled icons are children of this root and could not be seen while it is inactive.
    setActive(m_GaugePoolRoot.get(), true);
    setActive(GetGo(GoNo::StageProgress), false);
    SetFlowerGaugeActive(true);
}

void GmCanvasOpe::SetFlowerGaugeActive(bool active) {
    if (m_FlowerGaugeCtrl2) m_FlowerGaugeCtrl2->object().setActive(active);
}

void GmCanvasOpe::SetFlowerGaugeModelActive(bool active) {
    if (m_FlowerGaugeModelCtrl) m_FlowerGaugeModelCtrl->object().setActive(active);
}

eng::Vec3 GmCanvasOpe::GetFlowerGaugeModelPos() const {
    return m_FlowerGaugeModelCtrl ? m_FlowerGaugeModelCtrl->object().position() : eng::Vec3(0, 0, 0);
}

// The alpha goes back to 1 when hiding as well, so that a fade applied through the pointer from
// StEff_GetStBouquetBG does not carry over to the next time.
void GmCanvasOpe::StEff_SetStBouquetBG(bool isBG) {
    if (eng::Image* image = GetImage(ImageNo::StBack)) {
        image->setEnabled(isBG);
        image->setAlpha(1);
    }
}

eng::Image* GmCanvasOpe::StEff_GetStBouquetBG() const { return GetImage(ImageNo::StBack); }

void GmCanvasOpe::SetFlowerGauge(int totalNum, const std::array<int, 4>& flowerNum) {
    if (m_FlowerGaugeCtrl2) m_FlowerGaugeCtrl2->ProcGauge(totalNum, flowerNum);
}

// Numbers 0 to 3 stand for the labels Small to Huge. The check is needed because the routine adds
// the number straight to Bouquet_Small: -1 would pick the entry in front of the labels.
void GmCanvasOpe::SetBouquetImage(int no, bool isUp) {
    if (no < 0 || no > 3) return;
    startRoutine(ProcBouquetImage(no, isUp));
}

namespace {

// The label's word and its plate (its children) show and hide with the label's image.
void showLabelWord(eng::Image& label, const char* word, const eng::Color& colour) {
    // A null word hides the children and leaves their text alone. Otherwise all of them show, and
    // those that have a Text also get the word and the colour.
    for (std::size_t i = 0; i < label.object().childCount(); ++i) {
        eng::SceneObject* child = label.object().child(i);
        child->setActive(word != nullptr);
        if (auto* text = child->getComponent<eng::Text>(); text && word) {
            text->setText(word);
            text->setColor(colour);
        }
    }
}

}  // namespace

// Plays one label through: it appears by popping up (isUp) or by shrinking and sinking, holds for
// LabelHoldTime, and is then put back to its hidden state. The image is tested again after each
// wait, because it may have gone in the meantime.
eng::Routine GmCanvasOpe::ProcBouquetImage(int no, bool isUp) {
    eng::Ref<eng::Image> image = GetImage(ImageNo(int(ImageNo::Bouquet_Small) + no));
    if (!image) co_return;
    eng::UiRect* rect = image->object().getComponent<eng::UiRect>();
    // Remembered because the sinking form moves the label; the end of the routine puts it back
    // here.
    const eng::Vec2 home = rect ? rect->anchoredPosition() : eng::Vec2(0, 0);
    image->setEnabled(true);
    if (isUp) {
        image->setColor(eng::Color::white());
        showLabelWord(*image, RankUpText, eng::Color::fromBytes(255, 226, 90));
        // The tween starts from the current scale, so zero must be set first for the label to grow
        // from nothing. EaseOutBack goes a little beyond full size before it settles at 1.
        image->object().setLocalScale(eng::Vec3(0, 0, 0));
        world()->tweens().scaleTo(image->object(), eng::Vec3(1, 1, 1), LabelPopTime, eng::Easing::EaseOutBack);
        // As long as the tween, so that the hold time starts with the label at full size.
        co_await eng::waitSeconds(LabelPopTime);
    } else {
        // A loss: greyed, it starts large and shrinks while it sinks.
        image->setColor(eng::Color::fromBytes(150, 160, 190));
        showLabelWord(*image, RankDownText, eng::Color::fromBytes(170, 200, 255));
        float t = 0;
        for (;;) {
            // Capped at LabelPopTime, so that the last step has k = 1 exactly even after a long
            // frame. The scale runs from 1.35 down to 0.85, with 1.1 at the halfway point, where
            // the label has sunk by half of LabelSinkDistance.
            t = std::min(t + deltaTime(), LabelPopTime);
            const float k = t / LabelPopTime;
            const float scale = 1.35f - 0.5f * k;
            if (!image) co_return;
            image->object().setLocalScale(eng::Vec3(scale, scale, scale));
            if (rect) rect->setAnchoredPosition(home - eng::Vec2(0, LabelSinkDistance * k));
            if (t >= LabelPopTime) break;
            co_await eng::nextFrame();
        }
    }
    co_await eng::waitSeconds(LabelHoldTime);
    if (!image) co_return;
    // Undoes what either form changed (tint, scale, position, word), so that the next run on this
    // label starts from the same state whichever form came before.
    image->setEnabled(false);
    image->setColor(eng::Color::white());
    image->object().setLocalScale(eng::Vec3(1, 1, 1));
    if (rect) rect->setAnchoredPosition(home);
    showLabelWord(*image, nullptr, eng::Color::white());
}

// Turns the centre of a label's screen rectangle into a world point for the HUD camera, so that an
// effect can be placed on the label. A bad number, a missing label or a missing camera gives the
// canvas position instead.
eng::Vec3 GmCanvasOpe::GetBouquetImageHudPos(int no) const {
    eng::Image* image = no >= 0 && no <= 3 ? GetImage(ImageNo(int(ImageNo::Bouquet_Small) + no)) : nullptr;
    eng::UiRect* rect = image ? image->object().getComponent<eng::UiRect>() : nullptr;
    if (!rect || !m_BGCamera) return GetBGCanvasPos();
    const int w = world()->screen().width, h = world()->screen().height;
    const eng::Rect r = rect->screenRect(eng::Vec2(float(w), float(h)));
    const eng::Vec3 canvas = m_BGCameraCanvas ? m_BGCameraCanvas->position() : eng::Vec3(0, 0, 0);
    // The dot product with the view direction gives the canvas's depth along the view axis, not
    // the straight distance from the camera. A canvas 10 units ahead gives 9.5 after the
    // subtraction.
    const eng::Vec3 eye = m_BGCamera->object().position();
    // A little in front of the HUD canvas, so that the gauges do not hide the smoke.
    const float depth = glm::dot(canvas - eye, m_BGCamera->object().forward()) - 0.5f;
    return m_BGCamera->screenToWorld(eng::Vec3(r.x + r.width / 2, r.y + r.height / 2, depth), w, h);
}

void GmCanvasOpe::SetPresentIcon(int num, int id, bool isPlus) {
    // A sixth present (a course with more gates than slots) is scored, but has no slot.
    if (GmPresentIconCtrl* slot = GetPresentIconCtrl(num)) slot->SetInfo(id, isPlus);
}

void GmCanvasOpe::SetMovePresentIcon(int num) {
    GmPresentIconCtrl* slot = GetPresentIconCtrl(num);
    if (!slot) return;
    // The presents fly to the heart gauge. Without one the target is the slot's own place, so
    // SetMove is still called but leads nowhere else.
    const eng::Vec3 target = m_GoalHeartGaugeCtrl ? m_GoalHeartGaugeCtrl->object().position() : slot->object().position();
    slot->SetMove(target);
}

eng::Vec3 GmCanvasOpe::GetBGCanvasPos() const {
    return m_BGCameraCanvas ? m_BGCameraCanvas->position() : eng::Vec3(0, 0, 0);
}

void GmCanvasOpe::SetProcGoalIn() {
    for (GmFlowerGaugeCtrl2* g : {m_FlowerGaugeCtrl2.get(), m_FlowerGaugeModelCtrl.get()}) {
        if (!g) continue;
        g->ProcEnd();
        g->object().setActive(false);
    }
}

void GmCanvasOpe::SetHeartPersentText(int targetNum, float procTime, float ratio, bool isLast) {
    if (!m_GoalHeartGaugeCtrl) return;
    // The gauge stays visible after this; showResultSummary later reads that as part of the sign
    // that the hearts were counted.
    m_GoalHeartGaugeCtrl->object().setActive(true);
    m_GoalHeartGaugeCtrl->SetUpProc(targetNum, procTime, ratio, isLast);
}

void GmCanvasOpe::SetProcGoalText(int num) {
    if (m_UIGradeCtrl) m_UIGradeCtrl->SetProcStart(num);
}

void GmCanvasOpe::SetProcGoalText2() {
    if (m_UIGradeCtrl) m_UIGradeCtrl->SetProcGradeText();
}

// --- result screens ---

void GmCanvasOpe::SetClearAndGameOverUI(bool flag, bool isBalckBack) {
    // Also cancels a wait for a tap, so that a touch after the result has gone is not taken as its
    // answer.
    if (!flag) m_IsEndTapWait = false;
    // The gauge is hidden only if a result screen had placed it. GmClearUIUpdate comes through
    // here just before showResultSummary, and a gauge still active from the count at the goal must
    // survive, or its percentage would be missing from the result.
    if (!flag) {
        // Leaving a result: the heart gauge goes back to its place at the goal, hidden.
        if (m_IsResultHeart && m_GoalHeartGaugeCtrl) m_GoalHeartGaugeCtrl->object().setActive(false);
        m_IsResultHeart = false;
        placeHeartGauge(false);
    }
    setActive(m_ClearObj.get(), flag);
    setActive(m_BlackBG.get(), flag);
    // Depends on isBalckBack alone, so a result can be shown with or without the backing.
    if (eng::Image* backing = GetImage(ImageNo::BlackBG)) backing->setEnabled(isBalckBack);
}

void GmCanvasOpe::setShadow(eng::Text* text, bool on) {
    if (!text) return;
    if (auto* shadow = text->object().getComponent<eng::Shadow>()) shadow->setEnabled(on);
}

// Writes the level number and the result word, or empties all three texts when result texts are
// switched off. The title's wording is not touched while they are on. The pictures are switched in
// both cases.
void GmCanvasOpe::setResultTexts(const char* word) {
    eng::Text* title = GetText(TextNo::Clear_Title);
    eng::Text* level = GetText(TextNo::Clear_LevelNum);
    eng::Text* grade = GetText(TextNo::Clear_TitleGrade);
    const bool on = AppCommon::DebugIsResultTextOn;
    if (on) {
        char num[16];
        // Stage 7 becomes "07" with a line break after it, while the word starts with one, which
        // keeps the two on separate lines. Sixteen bytes hold even the longest int with its sign,
        // the break and the terminator.
        std::snprintf(num, sizeof num, "%02d\n", int(AppCommon::GetStageNo()));
        if (level) level->setText(num);
        if (grade) grade->setText(word);
    } else {
        for (eng::Text* t : {title, level, grade})
            if (t) t->setText("");
    }
    for (eng::Text* t : {title, level, grade}) {
        if (!t) continue;
        if (on) t->setColor(eng::Color::white());
        setShadow(t, on);
    }
    // The texts stand on plates, so that white reads over any part of the scene.
    if (eng::SceneObject* end = m_ClearObj.get())
        for (const char* plate : {"Plate_Level", "Plate_Grade"}) setActive(end->find(plate), on);
    // The pictures of the panel say which result it is.
    if (eng::SceneObject* end = m_ClearObj.get()) {
        // Compares with the exact text that GmClearUIUpdate passes, line break included. A change
        // of the word there must be made here too, or a cleared stage shows the failed picture.
        const bool clear = std::string_view(word) == "\nCOMPLETE!";
        setActive(end->find("Image_Clear"), clear);
        setActive(end->find("Image_Failed"), !clear);
    }
}

void GmCanvasOpe::setTapButton() {
    eng::SceneObject* tap = GetGo(GoNo::ClearResetBtn);
    if (!tap) return;
    tap->setActive(false);
    if (!AppCommon::DebugIsResultTextOn)
        if (auto* text = tap->getComponentInChildren<eng::Text>(true)) text->setEnabled(false);
    // The words stand on a plate over the scene; without them there is no plate either.
    if (eng::SceneObject* plate = tap->find("Plate")) {
        auto* text = tap->getComponentInChildren<eng::Text>(true);
        // Follows the text's enabled flag, so it has to come after the switch above.
        plate->setActive(text && text->enabled());
    }
    tap->setActive(true);
}

// Examples: (1, 0, 0) gives "1 FLOWER   NO PRESENTS" and (12, 2, 1) gives "12 FLOWERS   PRESENTS
// +2 -1". A kind of present with a count of zero is left out.
std::string GmCanvasOpe::ResultSummaryText(int flowers, int goodPresents, int badPresents) {
    std::string out = std::to_string(flowers) + (flowers == 1 ? " FLOWER" : " FLOWERS");
    if (goodPresents == 0 && badPresents == 0) return out + "   NO PRESENTS";
    out += "   PRESENTS";
    if (goodPresents > 0) out += " +" + std::to_string(goodPresents);
    if (badPresents > 0) out += " -" + std::to_string(badPresents);
    return out;
}

eng::Text* GmCanvasOpe::GetResultSummaryText() const {
    eng::SceneObject* end = m_ClearObj.get();
    eng::SceneObject* text = end ? end->find("Plate_Result/Text_Result") : nullptr;
    return text ? text->getComponent<eng::Text>() : nullptr;
}

// Moves only the height for a result and keeps the x from the home position; false restores both.
void GmCanvasOpe::placeHeartGauge(bool forResult) {
    eng::UiRect* rect = m_GoalHeartGaugeCtrl ? m_GoalHeartGaugeCtrl->object().getComponent<eng::UiRect>() : nullptr;
    if (rect) rect->setAnchoredPosition(forResult ? eng::Vec2(m_HeartGaugeHome.x, ResultHeartGaugeY) : m_HeartGaugeHome);
}

void GmCanvasOpe::showResultSummary() {
    // The final heart percentage stays (88, 90 and 100 % must not look alike); a run that
    // ended before the goal has none.
    if (m_GoalHeartGaugeCtrl) {
        eng::SceneObject& heart = m_GoalHeartGaugeCtrl->object();
        // Both conditions are needed: the gauge is visible once SetHeartPersentText has run, and
        // its text must hold something to show. If either fails, the gauge is hidden and stays at
        // its place.
        const bool counted = heart.activeSelf() && m_GoalHeartGaugeCtrl->m_Text && !m_GoalHeartGaugeCtrl->m_Text->text().empty();
        heart.setActive(counted);
        if (counted) placeHeartGauge(true);
        // Tells SetClearAndGameOverUI that leaving this screen must hide the gauge again.
        m_IsResultHeart = counted;
    }
    // Without a runner the zeros stay and the line reads "0 FLOWERS   NO PRESENTS".
    int flowers = 0, good = 0, bad = 0;
    if (GamePlayerCtrl* runner = MainGameTestStaticInfo::GetPlayerCtrl()) {
        flowers = runner->GetTotalGetFlowerNum();
        for (const PresentData& p : runner->GetPresentList()) (p.m_IsPlus ? good : bad) += 1;
    }
    if (eng::Text* line = GetResultSummaryText()) {
        line->setText(ResultSummaryText(flowers, good, bad));
        // The parent is Plate_Result, the plate under the line.
        setActive(line->object().parent(), true);
    }
}

// The screen for a cleared stage. The reset with false comes first, since it drops the old
// result's state and hides the panel, which the next line shows again. Unlike the failed screen it
// leaves Image_BlackBack off, so the scene stays undimmed behind the texts.
void GmCanvasOpe::GmClearUIUpdate() {
    SetClearAndGameOverUI(false, false);
    setActive(m_ClearObj.get(), true);
    if (m_FlowerGaugeCtrl) m_FlowerGaugeCtrl->object().setActive(false);
    if (m_FlowerGaugeCtrl2) m_FlowerGaugeCtrl2->object().setActive(false);
    if (m_FlowerGaugeModelCtrl) m_FlowerGaugeModelCtrl->object().setActive(false);
    if (eng::SceneObject* confetti = GameParticleGenerator::Create(GameParticleGenerator::PtNo::Confetti_Loop, eng::Vec3(0, 0, 0))) {
        // The parent must be set before the local position and scale, as those are then relative
        // to the runner: the confetti hangs 10 units above and moves along.
        if (eng::SceneObject* player = MainGameTestStaticInfo::GetPlayer()) confetti->setParent(player, true);
        confetti->setLocalPosition(eng::Vec3(0, 10, 1));
        confetti->setLocalScale(eng::Vec3(0.3f, 0.3f, 0.3f));
    }
    setResultTexts("\nCOMPLETE!");
    showResultSummary();
    if (eng::Image* backing = GetImage(ImageNo::BlackBG)) backing->setEnabled(false);
    setTapButton();
    // Comes after SetClearAndGameOverUI(false, ...), which clears this flag.
    m_IsEndTapWait = true;
}

// The screen for a failed run: panel and dark background come on together. The gauges are ended
// with ProcEnd before they are hidden, as in SetProcGoalIn, because this run may have stopped
// short of the goal.
void GmCanvasOpe::SetGameOverUIUpdate(bool isBalckBack) {
    SetClearAndGameOverUI(true, isBalckBack);
    if (m_FlowerGaugeCtrl) m_FlowerGaugeCtrl->object().setActive(false);
    for (GmFlowerGaugeCtrl2* g : {m_FlowerGaugeCtrl2.get(), m_FlowerGaugeModelCtrl.get()}) {
        if (!g) continue;
        g->ProcEnd();
        g->object().setActive(false);
    }
    setResultTexts("\nFAILED");
    showResultSummary();
    setTapButton();
    m_IsEndTapWait = true;
}

// Brings the HUD back to its state before a run, keeping the objects and the pool. Controllers are
// reset before their objects are hidden.
void GmCanvasOpe::AllResetUI() {
    SetClearAndGameOverUI(false, false);
    m_IsEndTapWait = false;
    if (m_FlowerGaugeCtrl) {
        m_FlowerGaugeCtrl->ProcReset();
        m_FlowerGaugeCtrl->object().setActive(false);
    }
    for (GmFlowerGaugeCtrl2* g : {m_FlowerGaugeCtrl2.get(), m_FlowerGaugeModelCtrl.get()}) {
        if (!g) continue;
        g->ProcReset();
        g->object().setActive(false);
    }
    if (m_GoalHeartGaugeCtrl) {
        m_GoalHeartGaugeCtrl->ProcReset();
        m_GoalHeartGaugeCtrl->object().setActive(false);
    }
    for (auto& slot : m_PresentIconCtrlList)
        if (slot) slot->ProcReset();
    setActive(GetGo(GoNo::StageProgress), false);
    // The result reset above does not cover the tap button, which is a separate object under
    // AppCanvas.
    setActive(GetGo(GoNo::ClearResetBtn), false);
    // Icons caught in flight are switched off too, and so are free again for the next run.
    for (auto& icon : m_AngerPool)
        if (icon) icon->object().setActive(false);
    // After the resets, so that the gauges are filled again from the list of the stage that is now
    // current.
    setUpGauges();
    if (m_UIGradeCtrl) m_UIGradeCtrl->ProcReset();
}

// --- accessors ---

int GmCanvasOpe::GetHudLayer() const { return m_GaugePoolRoot ? m_GaugePoolRoot->layer() : 0; }

GmFlowerGaugeCtrl2* GmCanvasOpe::GetFlowerGaugeCtrl2() const { return m_FlowerGaugeCtrl2.get(); }
GmFlowerGaugeCtrl2* GmCanvasOpe::GetFlowerGaugeModelCtrl() const { return m_FlowerGaugeModelCtrl.get(); }
GmGoalHeartGaugeCtrl* GmCanvasOpe::GetGoalHeartGaugeCtrl() const { return m_GoalHeartGaugeCtrl.get(); }
GameUIGradeCtrl* GmCanvasOpe::GetUIGradeCtrl() const { return m_UIGradeCtrl.get(); }

// Returns the canvas's scene object, or null if AppCanvas was not found or has no Canvas
// component.
eng::SceneObject* GmCanvasOpe::GetAppCanvasTransform() const { return m_AppCanvas ? &m_AppCanvas->object() : nullptr; }

GmPresentIconCtrl* GmCanvasOpe::GetPresentIconCtrl(int num) const {
    // Presents beyond the last slot are normal on long courses and get null, which the callers
    // test for.
    if (num < 0 || num >= int(m_PresentIconCtrlList.size())) return nullptr;
    return m_PresentIconCtrlList[std::size_t(num)].get();
}

// As an unsigned index a negative value becomes huge, so the one comparison covers both ends.
// Before setUp the list is empty and the answer is null. GetText and GetImage work the same way.
eng::SceneObject* GmCanvasOpe::GetGo(GoNo no) const {
    const auto k = std::size_t(no);
    return k < m_Gos.size() ? m_Gos[k].get() : nullptr;
}

eng::Text* GmCanvasOpe::GetText(TextNo no) const {
    const auto k = std::size_t(no);
    return k < m_Texts.size() ? m_Texts[k].get() : nullptr;
}

eng::Image* GmCanvasOpe::GetImage(ImageNo no) const {
    const auto k = std::size_t(no);
    return k < m_Images.size() ? m_Images[k].get() : nullptr;
}

}  // namespace Game

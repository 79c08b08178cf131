/*
 * Builds a settings screen whose clicks write straight into AppCommon's shared debug flags and
 * stage number, then leaves through a transition. Start looks up the objects by path, keeps them
 * in lists indexed by enum, wires the buttons and only then moves the phase off None, which sets
 * onUpdate going. onUpdate builds the stage buttons, fades in and polls for a start click.
 * TransitionLoad names the next scene and passes the transition a routine, registered in onCreate,
 * that resets the app canvas's parent.
 */
#include "menu/DebugSet.h"

#include <string>

#include "app/AppCommon.h"
#include "app/LuTransitionSys.h"
#include "app/QoFade.h"
#include "app/QoSys.h"
#include "app/SaveDataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/data/GD_StageList.h"
#include "menu/TitleOptionPanel.h"

namespace {
eng::Text* childText(eng::SceneObject* go, std::string_view path) {
    eng::SceneObject* t = go ? go->find(path) : nullptr;
    return t ? t->getComponent<eng::Text>() : nullptr;
}
}  // namespace

// The name must equal the string TransitionLoad gives to SetTransition, which asks for the routine
// by that name.
void DebugSet::onCreate() { registerRoutine("ProcTransitionLoad", &DebugSet::ProcTransitionLoad); }

void DebugSet::onStart() { startRoutine(Start()); }

eng::Routine DebugSet::Start() {
    co_await PreQoSys();
    // The stage buttons need the stage list; opened straight after launch, it may still be
    // loading (a load that has already run returns at once).
    co_await Game::GD_StageList::Load(*this);
    eng::World& w = *world();
    AppCommon::DebugIsDebugStage = true;
    m_DebugCanvas = w.findActive("Debug_ForceCheck");
    eng::SceneObject* force = m_DebugCanvas.get();
    m_Images.clear();
    // The order is that of ImageNo, since image() uses the enum value as index: Player/endOn comes
    // third and is PlayerGirl, 2. A path that is not found still adds a null entry, so later ones
    // keep their places.
    for (std::string_view path : {"ReseltText/endOn", "ReseltText/endOff", "Player/endOn", "Player/endOff",
                                  "DebugStage/endOn", "DebugStage/endOff"}) {
        eng::SceneObject* go = force ? force->find(path) : nullptr;
        m_Images.emplace_back(go ? go->getComponent<eng::Image>() : nullptr);
    }
    eng::SceneObject* del = force && force->parent() ? force->parent()->find("SaveDataDelete") : nullptr;
    m_Images.emplace_back(del ? del->getComponent<eng::Image>() : nullptr);

    // Both are looked up among active objects, so the picker must still be active at this point;
    // it is hidden only further down.
    m_Gos = {w.findActive("DebugStageSelect"), w.findActive("StageSelectContent")};
    m_Texts = {childText(m_Gos[0].get(), "Text"), nullptr};
    if (eng::SceneObject* seed = force ? force->find("RandomSeed") : nullptr)
        m_Texts[1] = seed->getComponentInChildren<eng::Text>(true);
    ShowStageNo(AppCommon::GetStageNo());
    wireButtons();
    if (m_Gos[0]) m_Gos[0]->setActive(false);
    m_MenuPhase = MenuPhase::Start;
    m_SelectNo = SelectNo::Title;
}

eng::Routine DebugSet::PreQoSys() {
    eng::log::info(std::string(MenuName) + " Start");
    Qos::QoSys::QoSysStart();
    Qos::QoSys::SetAppCanvasParent();
    Qos::QoSys::SetDebugTitleName("");
    Qos::QoSys::SetDebugBlueBg(false);
    co_await eng::nextFrame();
}

void DebugSet::PostQoSys() { Qos::QoSys::ResetAppCanvasParent(); }

void DebugSet::wireButtons() {
    eng::SceneObject* canvas = Qos::QoSys::GetAppCanvas();
    using P = menu::TitleOptionPanel;
    P::WireButton(canvas, "Button_Start", [this] { OnClick_Start(); });
    P::WireButton(canvas, "Button_TestStageStart", [this] { OnClick_TestStageStart(); });
    P::WireButton(canvas, "Button_DebugStageSelect", [this] { OnClick_Button_DebugStageSelect(); });
    P::WireButton(canvas, "Button_PickerClose", [this] { OnClick_Button_DebugStageSelect(); });
    P::WireButton(canvas, "SaveDataDelete", [this] { OnClick_SaveDataDelete(); });
    P::WireButton(canvas, "Button_RandomSeed", [this] { OnClick_RandomSeedAdd(); });
    auto wire = [](eng::Image* image, std::function<void()> click) {
        if (!image) return;
        if (auto* button = image->object().getComponent<eng::Button>()) {
            button->removeAllClickListeners();
            button->addClickListener(std::move(click));
        }
    };
    wire(image(ImageNo::ReseltTextOn), [this] { OnClick_ResultText_On(); });
    wire(image(ImageNo::ReseltTextOff), [this] { OnClick_ResultText_Off(); });
    wire(image(ImageNo::PlayerGirl), [this] { OnClick_Player_Girl(); });
    wire(image(ImageNo::PlayerBoy), [this] { OnClick_Player_Boy(); });
    wire(image(ImageNo::DebugStageOn), [this] { OnClick_DebugStage_On(); });
    wire(image(ImageNo::DebugStageOff), [this] { OnClick_DebugStage_Off(); });
}

// An absent entry, or a call before Start has filled the list, gives null, and the callers check
// for it.
eng::Image* DebugSet::image(ImageNo no) const {
    const std::size_t i = std::size_t(no);
    return i < m_Images.size() ? m_Images[i].get() : nullptr;
}

// A start click during the fade-in is kept in m_IsStart and acted on when Update is reached.
// Leaving has no fade-out phase here; TransitionLoad takes over.
void DebugSet::onUpdate() {
    switch (m_MenuPhase) {
        case MenuPhase::Start:
            DebugSetStageNo();
            m_MenuPhase = MenuPhase::FadeInSet;
            break;
        case MenuPhase::FadeInSet:
            QoFade::SetFadeIn(FadeTime);
            m_MenuPhase = MenuPhase::FadeInWait;
            break;
        case MenuPhase::FadeInWait:
            if (QoFade::IsFadeEnd()) {
                eng::log::info("FadeInEnd");
                m_MenuPhase = MenuPhase::Update;
            }
            break;
        case MenuPhase::Update:
            if (m_IsStart) TransitionLoad();
            break;
        case MenuPhase::End:
        case MenuPhase::None: break;
    }
}

// Fills the picker by copying the StageNoButton that sits beside the content object. More than one
// child there is taken to mean the buttons exist already, so nothing is added twice.
void DebugSet::DebugSetStageNo() {
    eng::SceneObject* content = m_Gos.size() > 1 ? m_Gos[1].get() : nullptr;
    if (!content || content->children().size() > 1) return;
    eng::SceneObject* source = content->parent() ? content->parent()->find("StageNoButton") : nullptr;
    if (!source) {
        eng::log::warning("debug: \"StageSelectContent\" has no sibling \"StageNoButton\"; no stage buttons");
        return;
    }
    const int count = int(Game::GD_StageList::GetDataLists().size());
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* copy = world()->instantiate(*source, content);
        copy->setName("StageNoButton_" + std::to_string(i + 1));
        if (auto* rect = copy->getComponent<eng::UiRect>()) {
            rect->setAnchors({0, 1}, {0, 1});
            // Six to a row, then down: i = 7 is column 1, row 1, so x = 85 + 150 = 235 and y = -60
            // - 130 = -190.
            rect->setAnchoredPosition({85 + ButtonStep.x * float(i % ButtonColumns), -60 + ButtonStep.y * float(i / ButtonColumns)});
        }
        if (auto* button = copy->getComponent<eng::Button>()) {
            button->removeAllClickListeners();
            // i is captured by value, so each button keeps its own 0-based stage while its label
            // shows i + 1.
            button->addClickListener([this, i] { OnClick_DebugStageSelect(i); });
            button->setInteractable(true);
        }
        if (eng::Text* label = childText(copy, "Text")) label->setText(std::to_string(i + 1));
        copy->setActive(true);
    }
    source->setActive(false);
}

void DebugSet::ShowStageNo(int shown) {
    if (!m_Texts.empty() && m_Texts[0]) m_Texts[0]->setText(std::to_string(shown));
}

// Stages are stored from 0 and shown from 1: the fifth button passes 4, which shows 5 and stores
// 4.
void DebugSet::OnClick_DebugStageSelect(int no) {
    ShowStageNo(no + 1);
    AppCommon::m_StageNo = no;
}

void DebugSet::OnClick_Button_DebugStageSelect() {
    if (m_Gos.empty() || !m_Gos[0]) return;
    m_Gos[0]->setActive(!m_Gos[0]->activeSelf());
}

void DebugSet::TransitionLoad() {
    // m_IsStart stays true, so without this onUpdate would request the transition again on the
    // next frame.
    m_MenuPhase = MenuPhase::None;
    LuTransitionSys::SetQosysLoadNextScene(NextSceneName[m_IsTestStage ? 1 : 0], WaitTime);
    LuTransitionSys::SetTransition(CoverTime, this, "ProcTransitionLoad", true);
}

// The co_return is what makes this a coroutine; without it the body would have no Routine to
// return.
eng::Routine DebugSet::ProcTransitionLoad() {
    PostQoSys();
    co_return;
}

void DebugSet::Highlight(ImageNo yellow, ImageNo white) {
    if (eng::Image* y = image(yellow)) y->setColor(Chosen);
    if (eng::Image* w = image(white)) w->setColor(NotChosen);
}

void DebugSet::OnClick_ResultText_On() {
    AppCommon::DebugIsResultTextOn = true;
    Highlight(ImageNo::ReseltTextOn, ImageNo::ReseltTextOff);
}

void DebugSet::OnClick_ResultText_Off() {
    AppCommon::DebugIsResultTextOn = false;
    Highlight(ImageNo::ReseltTextOff, ImageNo::ReseltTextOn);
}

void DebugSet::OnClick_DebugStage_On() {
    AppCommon::DebugIsDebugStage = true;
    Highlight(ImageNo::DebugStageOn, ImageNo::DebugStageOff);
}

void DebugSet::OnClick_DebugStage_Off() {
    AppCommon::DebugIsDebugStage = false;
    Highlight(ImageNo::DebugStageOff, ImageNo::DebugStageOn);
}

// Only sets the lock, so pressing again changes nothing; the label is optional.
void DebugSet::OnClick_RandomSeedAdd() {
    AppCommon::DebugIsLockSeed = true;
    if (m_Texts.size() > 1 && m_Texts[1]) m_Texts[1]->setText("SEED LOCKED");
}

void DebugSet::OnClick_SaveDataDelete() {
    if (SaveDataManager::IsExist()) {
        SaveDataManager::Delete();
        SaveDataManager::Load();
        AppCommon::LoadGameData();
        // Read last, so the label shows the value left by the reload rather than the one from
        // before the deletion.
        ShowStageNo(AppCommon::GetStageNo());
    }
    // Turns black even when there was no save to delete.
    if (eng::Image* del = image(ImageNo::SaveDataDelete)) del->setColor(eng::Color{0, 0, 0, 1});
}

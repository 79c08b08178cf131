/*
 * Runs the title over the stage and turns a new touch into the start of play. onStart() finds the
 * overlay's canvas, fills the option panel from it, wires the buttons and registers the overlay as
 * the game's title. The operator arrives separately through SetReturnScene(), and until it does a
 * tap starts nothing. From then on onUpdate() watches for a touch outside the overlay's own
 * buttons and reports it to the operator.
 */
#include "menu/MenuTitleOverRay.h"

#include "app/AppCommon.h"
#include "app/GameSounds.h"
#include "app/LuTransitionSys.h"
#include "app/LusInputController.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvases.h"
#include "engine/ui/UiEventSystem.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "menu/MenuTitle.h"

namespace {
// The UI text of `name` below `canvas`: a "Text_" name is the text object itself, any other
// name means its child "Text".
eng::Text* findText(eng::SceneObject* canvas, std::string_view name) {
    eng::SceneObject* go = canvas ? AppCommon::GetChildSceneObject(canvas, name) : nullptr;
    // "Text_" counts anywhere in the name: "Text_StageNo" is used as found, while
    // "DebugStageSelect" steps down to its child.
    if (go && name.find("Text_") == std::string_view::npos) go = go->find("Text");
    return go ? go->getComponent<eng::Text>() : nullptr;
}
}  // namespace

std::string MenuTitleOverRay::StageNoText(int stageNo) {
    std::string digits = std::to_string(stageNo);
    // 7 becomes "7", one short of two, so one zero goes in front: "07"; 123 is left whole. The
    // size test also keeps the unsigned subtraction from wrapping.
    return digits.size() < 2 ? std::string(2 - digits.size(), '0') + digits : digits;
}

void MenuTitleOverRay::onStart() {
    if (eng::SceneObject* system = Qos::QoSys::GetGoQoSys()) m_Audio = system->getComponent<QosSimpleAudio>();
    m_AppCanvas = AppCommon::GetRootCanvas(Game::GmOperator::OverlaySceneName, "AppCanvas", true);
    eng::SceneObject* canvas = m_AppCanvas.get();
    if (canvas) {
        for (GoNo no : {GoNo::Option, GoNo::OptionBack, GoNo::ConnectionError, GoNo::DialogCredit, GoNo::Debug,
                        GoNo::Debug_StageNoSelect}) {
            // Indexed by GoNo, so the order must follow that enum. The blank entry belongs to the
            // vibration mark, which the loop leaves out and the full path below finds.
            static constexpr std::array<std::string_view, 7> names{
                "Option", "Button_OptionBack", "ConnectionError", "Daialog_Credit", "", "Debug", "DebugStageSelect"};
            m_Panel.m_Gos[no] = canvas->find(names[no]);
        }
        m_Panel.m_Gos[GoNo::Image_VibrationOff] = canvas->find("Option/OptionPanel/Button_VibrationOn/Image_VibrationOff");
        m_Panel.FindSoundMarks(canvas);
    }
    // The order follows TextNo: the picker's text first, then the stage number that
    // SetUpdateInfo() writes.
    m_Texts = {findText(canvas, "DebugStageSelect"), findText(canvas, "Text_StageNo")};
    wireButtons();
    menu::TitleOptionPanel::ShowDebugEntry(canvas);
    for (GoNo no : {GoNo::Debug, GoNo::OptionBack, GoNo::Option, GoNo::ConnectionError, GoNo::DialogCredit})
        m_Panel.Show(no, false);
    m_Panel.ShowSwitchMarks();
    m_Panel.Show(GoNo::Debug_StageNoSelect, false);
    SetUpdateInfo();
    Initialize();
    m_MenuPhase = MenuPhase::Start;
    m_SelectNo = SelectNo::None;
}

void MenuTitleOverRay::wireButtons() {
    eng::SceneObject* canvas = m_AppCanvas.get();
    using P = menu::TitleOptionPanel;
    P::WireSharedButtons(canvas, *this);
    // The way into the debug menus is the title's, which stays loaded underneath.
    P::WireButton(canvas, "Button_Debug", [this] {
        // Looked up at each press, so nothing happens if no title is found.
        if (MenuTitle* title = world()->findFirst<MenuTitle>()) title->OnClick_Button_Debug();
    });
}

void MenuTitleOverRay::Initialize() { Game::MainGameTestStaticInfo::SetTitle(this); }

void MenuTitleOverRay::SetReturnScene(Game::GmOperator* _Ope) { m_Ope = _Ope; }

void MenuTitleOverRay::SetUpdateInfo() {
    // The size test lets this be called before onStart() has filled m_Texts.
    if (m_Texts.size() > 1 && m_Texts[1]) m_Texts[1]->setText(StageNoText(AppCommon::GetStageNo()));
}

void MenuTitleOverRay::OnClick_Button_MainGameTest() {
    if (!m_Ope) return;
    Qos::PlayGameSound(Qos::GameSound::Button);
    m_Ope->SetReturnScene(false);
}

bool MenuTitleOverRay::IsOnOwnButton() const {
    if (!m_AppCanvas) return false;
    const eng::Vec3 at = LusInputController::GetTouchPosition(0);
    // Each UI hit is resolved to the object that would take the event, and those without a Button
    // are passed over. Climbing the parents then tells whether the button belongs to this canvas;
    // a button elsewhere does not hold back the start.
    for (eng::Graphic* hit : eng::raycastUi(*world(), {at.x, at.y})) {
        eng::SceneObject* target = eng::UiEventSystem::eventTarget(&hit->object());
        if (!target || !target->getComponent<eng::Button>()) continue;
        for (const eng::SceneObject* o = target; o; o = o->parent())
            if (o == m_AppCanvas.get()) return true;
    }
    return false;
}

void MenuTitleOverRay::onUpdate() {
    // Start moves on to Update within the same call, so a tap can already count in the first
    // frame.
    if (m_MenuPhase == MenuPhase::Start) m_MenuPhase = MenuPhase::Update;
    if (m_MenuPhase != MenuPhase::Update) return;
    // Only a touch that begins now counts, not a finger held down since the transition. The
    // raycast comes last, so it runs only when the other conditions hold.
    if (LuTransitionSys::IsTransitionEnd() && LusInputController::GetTouch(false) == LusInputController::TouchInfo::Began &&
        m_Ope && !IsOnOwnButton())
        OnClick_Button_MainGameTest();
}

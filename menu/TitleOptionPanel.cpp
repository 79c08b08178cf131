/*
 * Turns taps on the option panel's buttons into changes of the app-wide switches and of what is
 * visible. WireButton ties a canvas button to a handler; the handler shows or hides scene objects
 * and, for a switch, flips the AppCommon flag, redraws the mark from the flag read back and saves.
 * FindSoundMarks has to run before ShowSwitchMarks or a tap can move the two sound marks. Objects
 * that were not found are skipped.
 */
#include "menu/TitleOptionPanel.h"

#include <string>

#include "app/AppCommon.h"
#include "app/GameSounds.h"
#include "app/SaveDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace menu {

void TitleOptionPanel::Show(GoNo no, bool on) const {
    if (eng::SceneObject* go = Go(no)) go->setActive(on);
}

bool TitleOptionPanel::IsShown(GoNo no) const {
    eng::SceneObject* go = Go(no);
    return go && go->activeSelf();
}

void TitleOptionPanel::FindSoundMarks(eng::SceneObject* canvas) {
    if (!canvas) return;
    m_MusicOff = canvas->find("Option/OptionPanel/Button_Music/Image_MusicOff");
    m_SeOff = canvas->find("Option/OptionPanel/Button_Se/Image_SeOff");
}

void TitleOptionPanel::ShowSwitchMarks() const {
    Show(Image_VibrationOff, !AppCommon::IsEnableVibration());
    if (m_MusicOff) m_MusicOff->setActive(!AppCommon::IsEnableMusic());
    if (m_SeOff) m_SeOff->setActive(!AppCommon::IsEnableSe());
}

void TitleOptionPanel::OnClick_Button_Option() const {
    Show(OptionBack, true);
    Show(Option, true);
    ShowSwitchMarks();
}

void TitleOptionPanel::OnClick_Button_Credit() const {
    Show(DialogCredit, true);
    Show(Option, false);
}

void TitleOptionPanel::OnClick_Button_OptionBack() const {
    // The loop below does not hide the credits, so they need this branch. The loop runs in either
    // case: closing the credits ends at the title, not back on the option panel.
    if (IsShown(DialogCredit))
        Show(DialogCredit, false);
    else if (IsShown(ConnectionError))
        Show(ConnectionError, false);
    for (GoNo no : {OptionBack, Option, ConnectionError, Debug_StageNoSelect}) Show(no, false);
}

void TitleOptionPanel::OnClick_Button_Vibration() const {
    AppCommon::SetIsEnableVibration(!AppCommon::IsEnableVibration());
    // SetVibrationLarge vibrates only with the switch on and on a device that can.
    if (AppCommon::IsEnableVibration()) AppCommon::SetVibrationLarge();
    Show(Image_VibrationOff, !AppCommon::IsEnableVibration());
    SaveSwitches();
}

void TitleOptionPanel::OnClick_Button_Music() const {
    AppCommon::SetIsEnableMusic(!AppCommon::IsEnableMusic());
    if (m_MusicOff) m_MusicOff->setActive(!AppCommon::IsEnableMusic());
    SaveSwitches();
}

void TitleOptionPanel::OnClick_Button_Se() const {
    AppCommon::SetIsEnableSe(!AppCommon::IsEnableSe());
    if (m_SeOff) m_SeOff->setActive(!AppCommon::IsEnableSe());
    SaveSwitches();
}

void TitleOptionPanel::SaveSwitches() {
    AppCommon::SaveGameData();
    SaveDataManager::Save();
}

void TitleOptionPanel::OpenAddress(eng::World* world, std::string_view address) {
    if (address.empty() || !world || !world->services().browser) return;
    world->services().browser->openUrl(std::string(address));
}

void TitleOptionPanel::ShowDebugEntry(eng::SceneObject* canvas) {
    if (eng::SceneObject* go = canvas ? AppCommon::GetChildSceneObject(canvas, "Button_Debug") : nullptr)
        go->setActive(AppCommon::DebugIsMenuEntryOn);
}

// Wiring replaces the button's earlier listeners. With two left on a switch, one tap would flip it
// twice and change nothing. A null canvas is passed over silently, a missing button with a
// warning.
void TitleOptionPanel::WireButton(eng::SceneObject* canvas, std::string_view name, std::function<void()> click) {
    if (!canvas) return;
    eng::SceneObject* go = AppCommon::GetChildSceneObject(canvas, name);
    eng::Button* button = go ? go->getComponent<eng::Button>() : nullptr;
    if (!button) {
        eng::log::warning("menu: \"" + canvas->name() + "\" has no button \"" + std::string(name) + "\"");
        return;
    }
    button->removeAllClickListeners();
    // The sound is requested before the handler runs, so a tap on the effects switch is judged by
    // its old state. Whatever `click` refers to must outlive this listener.
    button->addClickListener([click = std::move(click)] {
        Qos::PlayGameSound(Qos::GameSound::Button);
        click();
    });
}

}  // namespace menu

#pragma once
// The option panel the title and the title overlay share: the option button opens it over a
// dimmed screen ("Button_OptionBack", which closes it again, as does the panel's cross), and it
// holds the music, sound effect and vibration switches, the credits dialog and the two
// document links. Each switch shows its state by its "..._Off" mark and is saved at once, so a
// change made at the title survives a quit before the next stage is saved.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class World;
}

namespace menu {

// The addresses the two document buttons open; settings of this build.
inline constexpr std::string_view TermsOfUseUrl = "https://petalway.example.com/terms";
inline constexpr std::string_view PrivacyPolicyUrl = "https://petalway.example.com/privacy";

class TitleOptionPanel {
public:
    enum GoNo { Option = 0, OptionBack, ConnectionError, DialogCredit, Image_VibrationOff, Debug, Debug_StageNoSelect, Max };

    std::array<eng::Ref<eng::SceneObject>, GoNo::Max> m_Gos;
    // The marks of the two sound switches (beside the vibration one): shown while off.
    eng::Ref<eng::SceneObject> m_MusicOff;
    eng::Ref<eng::SceneObject> m_SeOff;

    eng::SceneObject* Go(GoNo no) const { return m_Gos[no].get(); }
    void Show(GoNo no, bool on) const;
    bool IsShown(GoNo no) const;

    // Finds the sound switches' marks below `canvas` and shows every mark as its switch stands.
    void FindSoundMarks(eng::SceneObject* canvas);
    void ShowSwitchMarks() const;

    void OnClick_Button_Option() const;
    void OnClick_Button_Credit() const;
    void OnClick_Button_OptionBack() const;
    void OnClick_Button_Vibration() const;
    void OnClick_Button_Music() const;
    void OnClick_Button_Se() const;
    static void OpenAddress(eng::World* world, std::string_view address);

    // DEBUG MENU ("Button_Debug" below `canvas`) is there only in a debug run.
    static void ShowDebugEntry(eng::SceneObject* canvas);
    static void WireButton(eng::SceneObject* canvas, std::string_view name, std::function<void()> click);
    // Wires the buttons every title screen has to `menu`'s handlers of the same names (all
    // but the debug button, which each screen wires its own way).
    template <class Menu>
    static void WireSharedButtons(eng::SceneObject* canvas, Menu& menu) {
        WireButton(canvas, "Button_Option", [&menu] { menu.OnClick_Button_Option(); });
        WireButton(canvas, "Button_OptionBack", [&menu] { menu.OnClick_Button_OptionBack(); });
        // The panel's and the credits' own close buttons do what a tap beside them does.
        WireButton(canvas, "Button_OptionClose", [&menu] { menu.OnClick_Button_OptionBack(); });
        WireButton(canvas, "Button_CreditClose", [&menu] { menu.OnClick_Button_OptionBack(); });
        WireButton(canvas, "Button_Credit", [&menu] { menu.OnClick_Button_Credit(); });
        WireButton(canvas, "Button_VibrationOn", [&menu] { menu.OnClick_Button_Vibration(); });
        WireButton(canvas, "Button_Music", [&menu] { menu.OnClick_Button_Music(); });
        WireButton(canvas, "Button_Se", [&menu] { menu.OnClick_Button_Se(); });
        WireButton(canvas, "Button_TermsOfUse", [&menu] { menu.OnClick_Button_TermsOfUse(); });
        WireButton(canvas, "Button_PrivacyPolicy", [&menu] { menu.OnClick_Button_PrivacyPolicy(); });
    }

private:
    static void SaveSwitches();
};

}  // namespace menu

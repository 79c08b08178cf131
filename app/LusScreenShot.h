#pragma once
// A development aid on the app's system object: the space key saves a numbered screenshot
// to "Assets/ScreenShots/ScreenShot_<nnn>_<yyyyMMddhhmmss>.png" and shows a notice for a
// second ("Take a ScreenShot\nNo.<nnn>"). The notice is a box on the shared UI
// canvas ("ScreenShotCanvas/ScreenShotNotice"), placed each frame as an overlay box of
// 900 x 244 pixels whose top-left corner is at (w/2 - 450, h/2 - 244) from the screen's
// top-left.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"

class LusScreenShot : public eng::BehaviourOf<LusScreenShot> {
public:
    static constexpr std::string_view ScreenShotPath = "Assets/ScreenShots";
    static constexpr std::string_view ScreenShotName = "ScreenShot_";
    static constexpr eng::Key SetKeyCode = eng::Key::Space;
    static constexpr float DialogWaitTime = 1;

    std::int32_t m_ScreenShotCount = 0;
    bool m_IsTakeAScreenShotDialog = false;

    std::string_view typeName() const override { return "LusScreenShot"; }
    void onStart() override;
    // The overlay notice, drawn while the dialog flag is set.
    void onLateUpdate() override;

    // "Assets/ScreenShots/ScreenShot_012_20250302030405.png" for the 12th picture at
    // 15:04:05 on 2 March 2025 (hours on the 12-hour clock, no AM/PM mark).
    static std::string FileName(std::int32_t count, const std::tm& localTime);
    // "Take a ScreenShot\nNo.001" for the first picture.
    static std::string NoticeText(std::int32_t count);

    eng::Routine Start();
    eng::Routine UpdateProc();
};

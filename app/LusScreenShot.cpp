/*
 * Polls a key in an endless routine, asks the capture service for a picture and raises a flag,
 * which onLateUpdate turns into a visible notice. Start makes the folder before it awaits
 * UpdateProc, so the folder step precedes the first capture. The count is kept only in the
 * component, so numbering begins again at 1 with a new one.
 */
#include "app/LusScreenShot.h"

#include <cstdio>

#include "app/QoSys.h"
#include "engine/scene/SceneObject.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {

std::string padded3(std::int32_t n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", int(n));
    return buffer;
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

}  // namespace

// Hour 15 becomes 3, while 0 and 12 both become 12. In std::tm years count from 1900 and months
// from 0, hence the additions.
std::string LusScreenShot::FileName(std::int32_t count, const std::tm& t) {
    int hour12 = t.tm_hour % 12;
    if (hour12 == 0) hour12 = 12;
    char stamp[32];
    // The remainders limit the digits of each field, so the 14-digit stamp fits the buffer.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", (t.tm_year + 1900) % 10000, (t.tm_mon + 1) % 100,
                  t.tm_mday % 100, hour12, t.tm_min % 100, t.tm_sec % 100);
    return std::string(ScreenShotPath) + "/" + std::string(ScreenShotName) + padded3(count) + "_" + stamp + ".png";
}

std::string LusScreenShot::NoticeText(std::int32_t count) { return "Take a ScreenShot\nNo." + padded3(count); }

void LusScreenShot::onStart() { startRoutine(Start()); }

eng::Routine LusScreenShot::Start() {
    eng::FileSystem* files = world()->services().files.get();
    if (files && !files->isDirectory(std::string(ScreenShotPath))) files->createDirectory(std::string(ScreenShotPath));
    co_await startRoutine(UpdateProc());
}

eng::Routine LusScreenShot::UpdateProc() {
    for (;;) {
        if (world()->input().keyDown(SetKeyCode)) {
            ++m_ScreenShotCount;
            if (auto& capture = world()->services().screenCapture)
                capture->captureNextFrame(FileName(m_ScreenShotCount, localNow()));
            // The picture is of the next frame, so the flag is raised one frame later to keep the
            // notice out of it.
            co_await eng::nextFrame();
            m_IsTakeAScreenShotDialog = true;
            // The same routine reads the key, so presses during this wait take no picture.
            co_await eng::waitSeconds(DialogWaitTime);
            m_IsTakeAScreenShotDialog = false;
        }
        co_await eng::nextFrame();
    }
}

void LusScreenShot::onLateUpdate() {
    eng::SceneObject* ui = Qos::QoSys::GetGoQoSysUI();
    eng::SceneObject* notice = ui ? ui->find("ScreenShotCanvas/ScreenShotNotice") : nullptr;
    if (!notice) return;
    // The object is switched only when its state differs from the flag.
    if (notice->activeSelf() != m_IsTakeAScreenShotDialog) notice->setActive(m_IsTakeAScreenShotDialog);
    if (!m_IsTakeAScreenShotDialog) return;
    // One canvas unit per pixel, so the box is placed in screen pixels.
    const int w = world()->screen().width, h = world()->screen().height;
    if (auto* canvas = notice->getComponentInParent<eng::Canvas>()) {
        canvas->setReferenceResolution(eng::Vec2(float(w), float(h)));
        canvas->setMatchWidthOrHeight(0);
    }
    if (auto* rect = notice->getComponent<eng::UiRect>()) {
        rect->setAnchors(eng::Vec2(0, 1), eng::Vec2(0, 1));
        rect->setPivot(eng::Vec2(0, 1));
        rect->setSizeDelta(eng::Vec2(900, 244));
        // Anchor and pivot are the top-left corner and y points up, so moving down is negative. On
        // a 1920 x 1080 screen this gives (510, -296).
        rect->setAnchoredPosition(eng::Vec2(float(w / 2 - 450), -float(h / 2 - 244)));
    }
    if (eng::SceneObject* label = notice->find("Text"))
        if (auto* text = label->getComponent<eng::Text>()) {
            text->setFontSize(96);
            text->setText(NoticeText(m_ScreenShotCount));
        }
}

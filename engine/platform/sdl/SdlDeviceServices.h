#pragma once
// Device services on the desktop. The browser opens addresses through SDL_OpenURL (never a
// shell) after the same address check as everywhere; the services a desktop does not have
// (vibration, notifications, analytics, social SDK) log and record what they were asked, as
// in a headless run.
#include <vector>

#include "engine/platform/Browser.h"

namespace eng::sdl {

class SdlBrowser : public Browser {
public:
    bool openUrl(const std::string& address) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace eng::sdl

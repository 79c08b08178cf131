#include "engine/platform/sdl/SdlServices.h"

#include "engine/core/Log.h"
#include "engine/platform/HeadlessDevice.h"
#include "engine/platform/Services.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlDeviceServices.h"
#include "engine/platform/sdl/SdlFileSystem.h"
#include "engine/platform/sdl/SdlScreenCapture.h"

namespace eng::sdl {

void useDesktopServices(Services& services, const DesktopOptions& options) {
    services.files = std::make_unique<SdlFileSystem>(options.organisation, options.application);
    services.browser = std::make_unique<SdlBrowser>();
    services.platform = std::make_unique<HeadlessPlatformInfo>(PlatformKind::Desktop, options.appVersion);
    if (options.audio) {
        auto audio = std::make_unique<SdlAudioDevice>();
        if (audio->isOpen())
            services.audio = std::move(audio);
        else
            log::warning("audio: no sound output; the game runs silent");
    }
    // The frame loop writes requested captures from the framebuffer.
    services.screenCapture = std::make_unique<FramebufferCapture>();
    // Reachability, vibration, notifications, analytics and the social SDK keep their
    // recording implementations: a desktop has none of its own.
}

}  // namespace eng::sdl

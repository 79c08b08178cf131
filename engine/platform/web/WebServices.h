#pragma once
// The page's platform services: the save folder in IndexedDB, links, vibration, sound.
#include <string>

#include "engine/platform/Browser.h"
#include "engine/platform/DiskFileSystem.h"
#include "engine/platform/Vibration.h"

namespace eng {
struct Services;
}

namespace eng::web {

// The folder the page keeps in IndexedDB (mounted and read back by webshell.js before main).
inline constexpr const char* kSaveFolder = "/save";

// Files of emscripten's file system; the data folder is kSaveFolder, written back to
// IndexedDB after every change (a browser may close a page at any moment).
class WebFileSystem : public DiskFileSystem {
public:
    WebFileSystem();
    bool writeFile(const std::string& path, std::string_view bytes) override;
    bool deleteFile(const std::string& path) override;
};

// Opens links in a new tab: at once when the browser still counts the tap as a gesture,
// else inside the next touch or click (webshell.js).
class WebBrowser : public Browser {
public:
    bool openUrl(const std::string& address) override;
};

// navigator.vibrate, where the browser has it.
class WebVibration : public Vibration {
public:
    bool hasVibrator() const override;
    void vibrate(std::int64_t milliseconds) override;
    void cancel() override;
};

// Installs the page's services; sound only when `audio`.
void useWebServices(Services& services, bool audio = true);

// Whether the page could keep progress (IndexedDB opened and read back).
bool storageKept();

}  // namespace eng::web

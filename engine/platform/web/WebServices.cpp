/*
 * Implements the platform services by small calls into the page's JavaScript, and useWebServices()
 * puts them in place. File changes go to emscripten's file system first and are then flushed by
 * the page.
 */
#include "engine/platform/web/WebServices.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessDevice.h"
#include "engine/platform/Services.h"
#include "engine/platform/web/WebAudioDevice.h"

namespace eng::web {

namespace {

// Does nothing where the page defines no such function.
void flushSaveFolder() {
    EM_ASM({
        if (typeof Module.petalFlushSave === 'function') Module.petalFlushSave();
    });
}

}  // namespace

WebFileSystem::WebFileSystem() : DiskFileSystem(kSaveFolder, "/") {}

bool WebFileSystem::writeFile(const std::string& path, std::string_view bytes) {
    const bool ok = DiskFileSystem::writeFile(path, bytes);
    // A failed write changed nothing worth flushing. The result tells of the write alone, not of
    // the flush.
    if (ok) flushSaveFolder();
    return ok;
}

bool WebFileSystem::deleteFile(const std::string& path) {
    const bool ok = DiskFileSystem::deleteFile(path);
    if (ok) flushSaveFolder();
    return ok;
}

bool WebBrowser::openUrl(const std::string& address) {
    if (!checkOpenableAddress(address)) return false;
    log::info("browser: open " + address);
    EM_ASM({ Module.petalOpenUrl(UTF8ToString($0)); }, address.c_str());
    // True means the address passed the check and was handed to the page, not that a tab has
    // opened.
    return true;
}

bool WebVibration::hasVibrator() const {
    return EM_ASM_INT({ return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}

void WebVibration::vibrate(std::int64_t milliseconds) {
    // Zero must not get through: navigator.vibrate(0) stops a running vibration, which is what
    // cancel() uses it for.
    if (milliseconds <= 0) {
        log::warning("vibration: a length of " + std::to_string(milliseconds) + " ms is refused");
        return;
    }
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, int(milliseconds));
}

void WebVibration::cancel() {
    EM_ASM({ if (navigator.vibrate) navigator.vibrate(0); });
}

void useWebServices(Services& services, bool audio) {
    services.files = std::make_unique<WebFileSystem>();
    services.browser = std::make_unique<WebBrowser>();
    services.vibration = std::make_unique<WebVibration>();
    services.platform = std::make_unique<HeadlessPlatformInfo>(PlatformKind::Desktop);
    // The device registers itself when constructed, and the page's audio callback finds it that
    // way; without one the callback plays silence.
    if (audio) services.audio = std::make_unique<WebAudioDevice>();
    // Only a warning: the services stay installed and files still work until the page closes.
    if (!storageKept()) log::warning("files: this browser keeps no storage for the page; progress will not be kept");
}

bool storageKept() {
    return EM_ASM_INT({ return Module.petalStorageKept ? 1 : 0; }) != 0;
}

}  // namespace eng::web

// Template files: JSON text through the object reader with every engine and game component
// type registered (template references resolve to nothing).
#include "engine/render/JsonFile.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateReader.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (Game::RegisterGameComponents(), true);
    (void)registered;
    fuzz::QuietLog quiet;
    auto doc = eng::parseJsonText("Prefab/Fuzz.json", fuzz::text(data, size));
    if (!doc) return 0;
    eng::TemplateReader reader("Prefab/Fuzz.json", nullptr, eng::ComponentRegistry::global());
    auto tree = reader.read(*doc, "");
    if (tree) {
        // A copy, as every instantiation makes one.
        eng::SceneObject copy(*tree);
        (void)copy.name();
    }
    return 0;
}

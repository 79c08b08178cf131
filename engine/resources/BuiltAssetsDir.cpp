/*
 * Returns the assets folder fixed at compile time, or else "assets".
 */
#include "engine/resources/BuiltAssetsDir.h"

namespace eng {

const char* builtAssetsDir() {
#ifdef PETAL_ASSETS_DIR
    return PETAL_ASSETS_DIR;
#else
    return "assets";
#endif
}

}  // namespace eng

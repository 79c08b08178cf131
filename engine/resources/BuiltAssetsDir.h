#pragma once

namespace eng {

// The assets folder of the source tree this build was configured from. Only one source
// file knows the path, so moving or cloning the tree does not recompile everything.
const char* builtAssetsDir();

}  // namespace eng

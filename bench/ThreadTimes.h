#pragma once
// CPU time of the threads a frame runs on, to tell which side of the GL driver limits it:
// the main thread (the game, our renderer, and the driver's vertex work and binning) or a
// software rasteriser's own worker threads (Mesa's llvmpipe names them "llvmpipe-0", ...).

namespace bench {

// CPU time the calling thread has used, in ms.
double callingThreadCpuMs();

// CPU time all of the process's rasteriser threads have used so far, in ms, read from
// /proc (to the kernel's clock tick). Zero where there are none: a GPU driver, or no /proc.
double rasteriserThreadsCpuMs();

}  // namespace bench

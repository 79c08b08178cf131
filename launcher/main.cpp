// Petalway launcher. Until the window lands this runs the engine headless for a few
// seconds of game time and reports how it went.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scene/World.h"

int main(int argc, char** argv) {
    int frames = 180;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    eng::World world;
    world.stepFrames(frames);
    std::printf("Petalway: ran %lld frames headless (%.2f s of game time); the window comes next.\n",
                static_cast<long long>(world.time().frameCount), world.time().time);
    return 0;
}

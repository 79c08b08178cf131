#pragma once
// How large the 3D pass is drawn on a screen: a phone's screen has two to three times the
// pixels its GPU fills comfortably, so the scene may be drawn smaller and stretched to the
// screen with filtering, while the HUD and texts stay at the screen's own resolution.
namespace eng {

struct SceneScale {
    // 0: chosen by pixel count (see below); otherwise the fraction of each side (0 to 1].
    float factor = 0;
    // With factor 0: the 3D pass keeps the screen's size up to this many pixels and is
    // scaled down to about that many beyond it.
    long pixelBudget = 1'500'000;
};

struct SceneSize {
    int width = 0;
    int height = 0;
    bool operator==(const SceneSize&) const = default;
};

// The size the 3D pass is drawn at on a `width` x `height` screen: never larger than the
// screen, never smaller than one pixel a side, the screen's own aspect.
SceneSize sceneSizeFor(int width, int height, const SceneScale& scale);

}  // namespace eng

#pragma once
// Screen fades. Stand-in until the fade canvas exists (a later change fills it in): a fade
// is over at once.
class QoFade {
public:
    static void SetFadeIn(float time) { (void)time; }
    static void SetFadeOut(float time) { (void)time; }
    static bool IsFadeEnd() { return true; }
};

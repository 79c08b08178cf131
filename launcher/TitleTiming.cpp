/*
 * Notes when the start's milestones reach the screen. Each call of the hook first stamps what the
 * previous call saw coming, then looks at the world for the frame about to be drawn; Report prints
 * the stamps after the loop.
 */
#include "launcher/TitleTiming.h"

#include <cstdio>

#include "app/LuTransitionSys.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace Launcher {

namespace {
// All conditions have to hold at once: the operator's title flag, an overlay canvas that is really
// active, and a finished transition.
bool inTitleWait(eng::World& world) {
    Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
    eng::Scene* overlay = world.findScene("MenuTitle_OverRay");
    eng::SceneObject* canvas = overlay ? overlay->findRoot("AppCanvas") : nullptr;
    return op && op->m_IsTitleSceneActive && canvas && canvas->activeInHierarchy() && LuTransitionSys::IsTransitionEnd();
}
}  // namespace

// Captures this, so the object has to outlive the frame loop.
std::function<void(eng::World&, int)> TitleTiming::Hook() {
    return [this](eng::World& world, int frame) {
        const double now = std::chrono::duration<double>(Clock::now() - m_Start).count();
        // Frame `frame - 1` has been drawn and shown by now.
        if (frame == 1) m_FirstFrame = Mark{now, 0};
        // Stamping comes before the checks below: a title scene found in call 12 is stamped in
        // call 13 as frame 12, once that frame has been drawn.
        if (m_TitleSeen && !m_TitleOpen) m_TitleOpen = Mark{now, frame - 1};
        if (m_WaitSeen && !m_TitleWait) m_TitleWait = Mark{now, frame - 1};
        // What the coming frame will draw.
        if (!m_TitleSeen) m_TitleSeen = world.findScene("MenuTitle") != nullptr;
        if (!m_WaitSeen) m_WaitSeen = inTitleWait(world);
    };
}

bool TitleTiming::Report() const {
    auto line = [](const char* what, const std::optional<Mark>& mark) {
        if (mark)
            std::printf("time-title: %-36s %.3f s (frame %d)\n", what, mark->seconds, mark->frame);
        else
            std::printf("time-title: %-36s not reached in %d frames\n", what, MaxFrames);
    };
    line("first frame drawn", m_FirstFrame);
    line("first frame of the title scene", m_TitleOpen);
    line("first frame of the title wait", m_TitleWait);
    // The title wait alone decides success; the other two milestones are only printed.
    return m_TitleWait.has_value();
}

}  // namespace Launcher

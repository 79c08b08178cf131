/*
 * Runs a fixed chain of routines on the title: Start finds the title script, then awaits the load
 * step, the timed wait and the idle loop in turn. The three steps are started by name, so onCreate
 * has to register them before onStart begins the chain.
 */
#include "game/flow/TitleOperator.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "menu/MenuTitle.h"

namespace Game {

void TitleOperator::onCreate() {
    registerRoutine("ResourceLoad", &TitleOperator::ResourceLoad);
    registerRoutine("IsGameStart", &TitleOperator::IsGameStart);
    registerRoutine("OpeProc", &TitleOperator::OpeProc);
}

void TitleOperator::onStart() { startRoutine(Start()); }

eng::Routine TitleOperator::Start() {
    m_MenuTitle = object().getComponent<MenuTitle>();
    co_await startRoutine("ResourceLoad");
    co_await startRoutine("IsGameStart");
    co_await startRoutine("OpeProc");
}

eng::Routine TitleOperator::ResourceLoad() { co_await eng::nextFrame(); }

eng::Routine TitleOperator::IsGameStart() {
    // Time is subtracted before the strict test, so reaching exactly 0 is not enough: with 0.5 s
    // frames the value runs 1.5, 1, 0.5, 0, and the flag is set on the fifth pass.
    float t = GameStartWait;
    for (;;) {
        t -= time().deltaTime;
        if (t < 0) {
            m_IsGame = true;
            co_await eng::nextFrame();
            co_return;
        }
        co_await eng::nextFrame();
    }
}

eng::Routine TitleOperator::OpeProc() {
    // Never finishes, so Start stays suspended in its last await.
    for (;;) co_await eng::nextFrame();
}

eng::SceneObject* TitleOperator::GetAppCanvasTransform() const {
    // Null until Start has found the title script, and also when the object has none.
    return m_MenuTitle ? m_MenuTitle->m_AppCanvas.get() : nullptr;
}

eng::SceneObject* TitleOperator::GetRootTransform() const { return m_MenuTitle ? m_MenuTitle->m_Root.get() : nullptr; }

}  // namespace Game

// Touch steering: the runner's lateral position follows the finger's horizontal travel since
// the touch began, measured from where he stood at that moment, 6.75 units per 0.99 screen
// widths, within 1.8 of the course centre and off a side wall he touches.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/player/GamePlayerCtrl.h"

namespace Game {

// Despite its name, m_BeginTapPosition holds the runner's position and not the finger's. ProcMove
// adds the whole drag to it on each call, so offsets do not pile up from frame to frame.
void GamePlayerCtrl::SetTouchBegin() {
    m_BeginTapPosition = object().position();
    m_IsStTapUpdata = false;
}

void GamePlayerCtrl::SetTouchStationaryAndMove(const eng::Vec3& stTapPos, const eng::Vec3& tapPos) {
    if (m_ActionProc != ActionProc::Run) return;
    ProcMove(stTapPos, tapPos);
}

// Releasing the finger changes nothing in the states the runner goes through.
void GamePlayerCtrl::SetTouchEnd() {}

// Works out a target from the whole drag, limits it to the course and the wall, then moves the
// runner part of the way there. Drags within DragDeadZone move nothing.
void GamePlayerCtrl::ProcMove(const eng::Vec3& stTapPos, const eng::Vec3& tapPos) {
    const eng::Vec3 delta = tapPos - stTapPos;
    const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    const int screenWidth = world() ? world()->screen().width : 0;
    // The flag keeps this warning to one per runner, as the condition would otherwise hold on each
    // drag call.
    if (d > DragDeadZone && screenWidth <= 0 && !m_IsZeroScreenLogged) {
        m_IsZeroScreenLogged = true;
        eng::log::warning("GamePlayerCtrl: the screen is " + std::to_string(screenWidth) +
                          " pixels wide; touch steering does nothing");
    }
    if (d > DragDeadZone && screenWidth > 0) {
        eng::SceneObject& go = object();
        const eng::Vec3 pos = go.position();
        const float ground = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        m_PrevDir = ground > 0 ? eng::Vec3(delta.x, 0, delta.y) / ground : eng::Vec3(0, 0, 0);
        // For a flat drag, d times the direction's x is just delta.x, so vertical travel does not
        // alter the offset. On a screen 1000 pixels wide, 99 pixels to the right give s = 0.1 and
        // an offset of 0.675.
        const float s = d / (0.99f * float(screenWidth));
        float u = m_PrevDir.x;
        if (m_MoveDirNo == 1 || m_MoveDirNo == 2) u = -u;
        const float offset = s * u * RLMoveSpped;

        eng::Vec3 target = pos;
        // Even directions steer along x and odd ones along z. The other axis keeps the runner's
        // current value.
        if (m_MoveDirNo % 2 == 0) {
            target.x = std::clamp(m_BeginTapPosition.x + offset, m_MoveLimitChecker.x - LimitMoveX,
                                  m_MoveLimitChecker.x + LimitMoveX);
        } else {
            target.z = std::clamp(m_BeginTapPosition.z + offset, m_MoveLimitChecker.z - LimitMoveX,
                                  m_MoveLimitChecker.z + LimitMoveX);
        }
        // The wall is applied after the course limits, so it has the last word on x.
        if (m_IsSetWallLock) {
            if (m_IsSetWallLockDirR)
                target.x = std::max(target.x, m_SetWallLockPosX);
            else
                target.x = std::min(target.x, m_SetWallLockPosX);
        }
        m_MokuTekiPos = eng::Vec3(target.x, pos.y, target.z);
        // The timer is set to the frame time and not accumulated, so each call covers a share of
        // the gap that remains. A frame half as long as MoveLerpTime closes half of it, which
        // makes the runner ease towards the target.
        m_MoveLerpTimer = deltaTime();
        const float t = std::clamp(m_MoveLerpTimer / MoveLerpTime, 0.f, 1.f);
        go.setPosition(pos + (m_MokuTekiPos - pos) * t);
        updateCamera();
    }
    m_PrevTapPosition = tapPos;
}

// Locks x on the side of the wall he is on. A wall at a greater x becomes an upper bound and any
// other a lower bound, WallDistance short of it. The pending target and his position are moved to
// the bound too, so he does not wait for the next drag to clear the wall.
void GamePlayerCtrl::ProcEnterWall(eng::SceneObject* go) {
    if (!go || m_ActionProc != ActionProc::Run || m_IsWallFront) return;
    m_IsSetWallLock = true;
    eng::SceneObject& self = object();
    const float W = go->position().x;
    eng::Vec3 p = self.position();
    if (W > p.x) {
        m_IsSetWallLockDirR = false;
        m_SetWallLockPosX = W - WallDistance;
        if (m_MokuTekiPos.x > W) m_MokuTekiPos.x = W - WallDistance;
        p.x = W - WallDistance;
        self.setPosition(p);
    } else {
        m_IsSetWallLockDirR = true;
        m_SetWallLockPosX = W + WallDistance;
        if (m_MokuTekiPos.x < W) m_MokuTekiPos.x = W + WallDistance;
        if (p.x > W) {
            p.x = W + WallDistance;
            self.setPosition(p);
        }
    }
}

// The stored bound and side stay as they are, since ProcMove reads them only while the lock is
// set.
void GamePlayerCtrl::ProcExitWall() {
    m_IsWallFront = false;
    m_IsSetWallLock = false;
}

}  // namespace Game

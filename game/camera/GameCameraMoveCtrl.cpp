/*
 * Sets the target node's position from two sources: a following step that copies the player's
 * position, and glides run by the tween service. m_IsUpdate gates the following step alone, so a
 * glide started while it is on shares the node with it, and the later write in a frame wins. A
 * shake only fills m_AddEffPos, which the following step adds in, so it does not show while
 * following is off. SetInfo must supply a player before following has any effect.
 */
#include "game/camera/GameCameraMoveCtrl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace Game {

void GameCameraMoveCtrl::onStart() { m_StPos = object().position(); }

void GameCameraMoveCtrl::SetInfo(eng::SceneObject* player, bool isReset) {
    // The reset goes to the world origin, not to m_StPos as in SetReset.
    if (isReset) object().setPosition(eng::Vec3(0, 0, 0));
    m_IsUpdate = true;
    m_Player = player;
}

void GameCameraMoveCtrl::ProcCameraTargetUpdate() {
    if (!m_IsUpdate || !m_Player) return;
    const eng::Vec3 p = m_Player->position();
    const eng::Vec3 n = object().position();
    // A locked axis keeps the node's own value. With x unlocked, a share of 0.5 and a player at x
    // = 2, the node goes to x = 1; z has no lock.
    const eng::Vec3 next(m_IsLockMoveX ? n.x : p.x * m_FollowShareX, m_IsLockMoveY ? n.y : p.y, p.z + m_StPlayerToThisDist);
    object().setPosition(next + m_AddEffPos);
}

void GameCameraMoveCtrl::SetReset() { object().setPosition(m_StPos); }

void GameCameraMoveCtrl::ForcePosSet(const eng::Vec3& pos) { object().setPosition(pos); }

void GameCameraMoveCtrl::SetCameraMove(const eng::Vec3& pos, float time) {
    m_IsGlideMove = true;
    m_IsUpdate = false;
    SetPopUpMove(pos, time);
}

void GameCameraMoveCtrl::SetPopUpMove(const eng::Vec3& pos, float time) {
    startGlide(pos, time, eng::Easing::EaseOutQuad, false);
}

void GameCameraMoveCtrl::SetPopOutMove(const eng::Vec3& pos, float time) {
    m_IsUpdate = false;
    startGlide(pos, time, eng::Easing::EaseOutCirc, true);
}

void GameCameraMoveCtrl::startGlide(const eng::Vec3& pos, float time, eng::Easing easing, bool isPopOut) {
    if (!world()) return;
    eng::Tweens& tweens = world()->tweens();
    if (tweens.isTweening(object())) {
        // A newer glide replaces the running one, and its completion never comes.
        m_IsGlideMove = false;
        tweens.removeTweens(object());
    }
    // The callbacks can outlive this behaviour, so they hold a Ref and test it before each use.
    eng::Ref<GameCameraMoveCtrl> self(this);
    auto onUpdate = [self](const eng::Vec3& v) {
        if (self) self->OnUpdateDist(v);
    };
    auto onComplete = [self, isPopOut] {
        if (!self) return;
        if (isPopOut) self->OnCompleteChangeDist2();
        else self->OnCompleteChangeDist();
    };
    // Read after the old tween is removed, so a replacing glide continues from where the node
    // stands.
    const eng::Vec3 from = object().position();
    m_MoveHash = {from, pos, time, easing, tweens.value(object(), from, pos, time, easing, onUpdate, onComplete)};
}

void GameCameraMoveCtrl::SetCameraPopUp(const eng::Vec3& pos) {
    if (m_IsGlideMove || object().position().x == pos.x) return;
    m_IsGlideMove = true;
    m_IsUpdate = false;
}

void GameCameraMoveCtrl::SetCameraPopout() {
    if (m_Player) m_MoveBeforePos = m_Player->position();
}

void GameCameraMoveCtrl::SetEffectMove(float endTime, bool isPlayer) {
    m_AddEffPos = eng::Vec3(0, 0, 0);
    startRoutine(SetEffectMove2(endTime, isPlayer));
}

eng::Routine GameCameraMoveCtrl::SetEffectMove2(float endTime, bool isPlayer) {
    float t = 0;
    for (;;) {
        t += deltaTime();
        eng::Random& random = world()->random();
        const int i = random.range(-20, 20);
        const int j = random.range(-20, 20);
        m_AddEffPos = eng::Vec3(float(i) * 0.01f, float(j) * 0.01f, 0);
        // Past the end, with the engine's timer tolerance: a sum of frame steps that only
        // reaches endTime does not count as beyond it.
        if (double(t) > double(endTime) + eng::Time::kEpsilon) {
            // The offset is cleared a frame before the y snap, so a following step in between can
            // place the node unshaken. The snap ignores m_IsLockMoveY.
            m_AddEffPos = eng::Vec3(0, 0, 0);
            co_await eng::nextFrame();
            if (isPlayer && m_Player) {
                eng::Vec3 n = object().position();
                n.y = m_Player->position().y;
                object().setPosition(n);
            }
            co_return;
        }
        co_await eng::nextFrame();
    }
}

void GameCameraMoveCtrl::OnUpdateDist(const eng::Vec3& pos) { object().setPosition(pos); }

void GameCameraMoveCtrl::OnUpdateDist2(const eng::Vec3& pos) {
    // Shifts x by the player's travel since SetCameraPopout: stored x 1, player now at 3 and pos.x
    // 0 give 2.
    const float px = m_Player ? m_Player->position().x : 0.f;
    object().setPosition(eng::Vec3(px - m_MoveBeforePos.x + pos.x, pos.y, pos.z));
}

}  // namespace Game

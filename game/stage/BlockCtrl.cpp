/*
 * Throws a block's rigid bodies apart as free pieces. SetExec only stores the piece lifetime and
 * raises a flag, which onLateUpdate turns into one Burst. Burst frees and throws each piece before
 * it destroys the block.
 */
#include "game/stage/BlockCtrl.h"

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/stage/BlockChildCtrl.h"
#include "game/stage/StageRunner.h"

namespace Game {

void BlockCtrl::readJson(const nlohmann::json& fields) { eng::readField(fields, "m_Timer", m_Timer); }

void BlockCtrl::SetExec(float timer) {
    m_Timer = timer;
    m_IsExec = true;
}

void BlockCtrl::onLateUpdate() {
    if (m_IsExec) Burst();
}

void BlockCtrl::Burst() {
    m_IsExec = false;
    eng::SceneObject& block = object();
    // Without a runner the pieces fly out from the block itself.
    const eng::SceneObject* runner = StageRunner();
    const eng::Vec3 from = runner ? runner->position() : block.position();
    // One generator for the whole burst, seeded from the world's source so runs repeat.
    eng::Random random(std::uint64_t(world()->random().range(1, 0x7fffffff)));

    for (eng::Rigidbody* body : block.getComponentsInChildren<eng::Rigidbody>(true)) {
        eng::SceneObject& piece = body->object();
        body->setKinematic(false);
        // A piece still below the block would be destroyed with it at the end.
        if (&piece != &block) piece.setParent(nullptr, true);
        piece.addComponent<BlockChildCtrl>()->time = m_Timer;
        eng::Vec3 d = piece.position() - from;
        const float len = glm::length(d);
        // A piece practically at the origin of the throw has no usable direction, so it only flies
        // up.
        d = len > 1e-5f ? d / len : eng::Vec3(0);
        // The upward part is replaced by 1.5, 3 or 4.5, while x and z are each scaled by 8 or 12.
        // A direction with x = 0.6 gets 4.8 or 7.2.
        d.y = 1.5f * float(random.range(1, 4));
        d.x *= 4.f * float(random.range(2, 4));
        d.z *= 4.f * float(random.range(2, 4));
        body->addForce(d, eng::ForceMode::Impulse);
        body->addTorque(d, eng::ForceMode::Impulse);
    }
    world()->destroy(&block);
}

}  // namespace Game

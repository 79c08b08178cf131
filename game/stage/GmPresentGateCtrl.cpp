/*
 * Prepares a gate once, then spins its two shown presents each frame and answers questions about a
 * touch. SetInfo has to come first: it fixes which half is the good one and draws the two ids that
 * IsGatePlus and GetPresetId read, and it raises the flag without which onUpdate does nothing.
 * SetProcGateIn is a one-way latch that goes by the sign of x alone.
 */
#include "game/stage/GmPresentGateCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/player/GameParticleGenerator.h"
#include "game/stage/StageRandom.h"

namespace Game {

namespace {

using PtNo = GameParticleGenerator::PtNo;

// An effect at the gate, attached under it at a local position on one side.
eng::SceneObject* GateEffect(eng::SceneObject& gate, PtNo no, const eng::Vec3& localPos) {
    eng::SceneObject* effect = GameParticleGenerator::Create(no, gate.position());
    if (!effect) return nullptr;
    // Parent first, position second: localPos is measured from the gate, so it has to be written
    // once the gate is the parent.
    effect->setParent(&gate, true);
    effect->setLocalPosition(localPos);
    return effect;
}

}  // namespace

// A null parent gives null without a message, so lookups can be nested; only the first missing
// link of a chain is logged.
eng::SceneObject* GmPresentGateCtrl::Child(eng::SceneObject* parent, const char* name) const {
    if (!parent) return nullptr;
    eng::SceneObject* found = parent->find(name);
    if (!found) eng::log::warning("GmPresentGateCtrl: \"" + parent->name() + "\" has no child \"" + name + "\"");
    return found;
}

void GmPresentGateCtrl::SetInfo(bool isRandam, bool isPlusR) {
    eng::SceneObject& gate = object();
    // The draw replaces whatever the caller passed in isPlusR.
    if (isRandam) isPlusR = StageRandom(*this).range(0, 2) == 0;
    m_IsGateRPlus = isPlusR;

    if (eng::SceneObject* arch = Child(&gate, "Arch")) {
        arch->setLocalEuler({0, 180, 0});
        // With the good half on the left the two arch pieces trade places. The right one's
        // position is saved first because the next line overwrites it.
        if (!isPlusR) {
            eng::SceneObject* archR = Child(arch, "arch_R");
            eng::SceneObject* archL = Child(arch, "arch_L");
            if (archR && archL) {
                const eng::Vec3 r = archR->position();
                archR->setPosition(archL->position());
                archL->setPosition(r);
            }
        }
    }

    // Good half on the right: plus effect at x = 1.2, minus at -1.2; on the left the signs swap.
    // The glitter follows the plus side.
    const float plusX = isPlusR ? 1.2f : -1.2f;
    GateEffect(gate, PtNo::GateMinus, {-plusX, 0, 0});
    GateEffect(gate, PtNo::GatePlus, {plusX, 0, 0});
    if (eng::SceneObject* glitter = GateEffect(gate, PtNo::GateGlitter, {plusX, 1, 0})) glitter->setLocalScale({6, 6, 6});

    eng::SceneObject* plusHalf = Child(&gate, isPlusR ? "Gate2" : "Gate1");
    eng::SceneObject* minusHalf = Child(&gate, isPlusR ? "Gate1" : "Gate2");
    m_PlusItem = Child(Child(plusHalf, "model"), "Plus");
    m_MinusItem = Child(Child(minusHalf, "model"), "Minus");

    eng::Random& random = StageRandom(*this);
    // The ids index child() directly, and GetPresetId later returns them as the present taken, so
    // the order of the children matters.
    m_PlusPresentId = random.range(0, m_PlusItem ? int(m_PlusItem->childCount()) : 0);
    m_MinusPresentId = random.range(0, m_MinusItem ? int(m_MinusItem->childCount()) : 0);
    if (m_PlusItem && m_PlusItem->childCount() > 0) m_PlusItem->child(std::size_t(m_PlusPresentId))->setActive(true);
    if (m_MinusItem && m_MinusItem->childCount() > 0) m_MinusItem->child(std::size_t(m_MinusPresentId))->setActive(true);

    m_IsUpdate = true;
}

void GmPresentGateCtrl::onUpdate() {
    if (!m_IsUpdate) return;
    // 60 degrees a second about y, scaled by the frame time: a frame of 1/60 s adds 1 degree.
    const eng::Vec3 add = m_AddRot * OneRotTime * deltaTime();
    if (eng::SceneObject* plus = m_PlusItem.get()) plus->setLocalEuler(plus->localEuler() + add);
    if (eng::SceneObject* minus = m_MinusItem.get()) minus->setLocalEuler(minus->localEuler() + add);
}

bool GmPresentGateCtrl::SetProcGateIn(float hitCheckPosX) {
    if (m_IsGateIn) return false;
    eng::SceneObject& gate = object();
    const bool right = hitCheckPosX > 0;
    // A touch at x = 0.8 hides the present model of Gate2 and switches off the trigger of Gate1,
    // the half not taken.
    if (eng::SceneObject* model = Child(Child(&gate, right ? "Gate2" : "Gate1"), "model")) model->setActive(false);
    if (eng::SceneObject* hit = Child(Child(&gate, right ? "Gate1" : "Gate2"), "HitCheck")) hit->setActive(false);
    m_IsGateIn = true;
    return true;
}

bool GmPresentGateCtrl::IsGatePlus(float hitCheckPosX) const {
    return m_IsGateRPlus ? hitCheckPosX > 0 : hitCheckPosX < 0;
}

std::int32_t GmPresentGateCtrl::GetPresetId(float hitCheckPosX) const {
    return IsGatePlus(hitCheckPosX) ? m_PlusPresentId : m_MinusPresentId;
}

}  // namespace Game

/*
 * Runs one present slot of the HUD: the icon pops in when a present is taken and its item later
 * flies to a target. SetInit finds the plus and minus items and hides the slot by scaling it to
 * zero. SetInfo picks the item and starts the pop-in, SetMove sends that same item off, and
 * ProcReset makes the slot ready for use again. m_IsPlus, set by SetInfo, tells the flight which
 * item to move.
 */
#include "game/hud/GmPresentIconCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/hud/GaugeColors.h"
#include "game/player/GameParticleGenerator.h"

namespace Game {

void GmPresentIconCtrl::SetInit() {
    m_PlusItem = object().find("Present_001/Plus");
    m_MinusItem = object().find("Present_001/Minus");
    if (m_PlusItem) m_PlusItem->setActive(false);
    if (m_MinusItem) m_MinusItem->setActive(false);
    object().setLocalScale(eng::Vec3(0, 0, 0));
}

void GmPresentIconCtrl::SetInfo(int presentId, bool isPlus) {
    m_IsPlus = isPlus;
    if (auto* image = object().getComponent<eng::Image>())
        image->setColor(isPlus ? eng::Color(131.f / 255.f, 1, 1, 1) : GaugeFlowerColor(FlowerColor::Red));
    eng::SceneObject* item = isPlus ? m_PlusItem.get() : m_MinusItem.get();
    if (!item) return;
    for (const auto& child : item->children()) child->setActive(false);
    // The id is the index of the child to show; one out of range leaves them all hidden.
    if (presentId >= 0 && std::size_t(presentId) < item->childCount()) item->child(std::size_t(presentId))->setActive(true);
    if (isPlus) {
        // The slot holds one glitter effect, so the earlier one goes before its reference is
        // overwritten.
        if (m_Effect) world()->destroy(m_Effect.get());
        m_Effect = GameParticleGenerator::Create(GameParticleGenerator::PtNo::GateGlitter, object().position());
        if (eng::SceneObject* effect = m_Effect.get()) {
            effect->setParent(item, true);
            MoveToHudLayer(effect);
            effect->setLocalPosition(eng::Vec3(0, 0.25f, -0.5f));
            effect->setLocalScale(eng::Vec3(3, 3, 3));
        }
    }
    item->setActive(true);
    startRoutine(ProcIn());
}

void GmPresentIconCtrl::SetMove(const eng::Vec3& target) { startRoutine(ProcMove(target)); }

void GmPresentIconCtrl::ProcReset() {
    if (m_Effect) world()->destroy(m_Effect.get());
    m_Effect = nullptr;
    for (eng::SceneObject* item : {m_PlusItem.get(), m_MinusItem.get()}) {
        if (!item) continue;
        item->setActive(false);
        // ProcMove leaves the item at its target, so it is brought back under the slot here.
        item->setLocalPosition(eng::Vec3(0, 0, 0));
    }
    object().setLocalScale(eng::Vec3(0, 0, 0));
}

eng::Routine GmPresentIconCtrl::ProcIn() {
    const eng::Vec3 start = object().localScale();
    const eng::Vec3 full(1, 1, 1);
    // The first three quarters of the time grow the icon to 1.2, and the last quarter settles it
    // to 1. From zero, it stands at 0.6 halfway through the rise.
    const float rise = InTime * 0.75f;
    float t = 0;
    for (;;) {
        t = std::min(t + deltaTime(), InTime);
        if (t < rise)
            object().setLocalScale(start + (full * 1.2f - start) * (t / rise));
        else
            object().setLocalScale(full * 1.2f + (full - full * 1.2f) * ((t - rise) / (InTime - rise)));
        if (t >= InTime) co_return;
        co_await eng::nextFrame();
    }
}

eng::Routine GmPresentIconCtrl::ProcMove(eng::Vec3 target) {
    eng::Ref<eng::SceneObject> item = m_IsPlus ? m_PlusItem : m_MinusItem;
    if (!item) co_return;
    const eng::Vec3 start = item->position();
    float t = 0;
    for (;;) {
        t = std::min(t + deltaTime(), MoveTime);
        // Checked again each frame, since the item may be gone when the routine resumes.
        if (!item) co_return;
        const float k = t / MoveTime;
        eng::Vec3 p = start + (target - start) * k;
        // The sine lifts the straight path into an arc: nothing at the start, the full MoveHeight
        // at k = 0.5, and practically nothing on arrival.
        p.y += std::sin(3.14159265f * k) * MoveHeight;
        item->setPosition(p);
        if (t >= MoveTime) {
            if (m_Effect) m_Effect->setActive(false);
            object().setLocalScale(eng::Vec3(0, 0, 0));
            co_return;
        }
        co_await eng::nextFrame();
    }
}

}  // namespace Game

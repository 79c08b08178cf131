/*
 * Each proposal step swaps one face below "Body" for another and plays the matching animator
 * state. SetAnimPropose comes first: the three outcomes turn off only "head1", the face it turned
 * on, so any other face still showing would stay on beside the new one. SetAnimWalk leaves the
 * faces alone.
 */
#include "game/player/GmGirlCtrl.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Game {

namespace {
constexpr std::string_view Faces[] = {"head", "head1", "head2", "head3"};
}

// The lookups here serve only the warnings; changeFace finds the faces again by name on each call.
void GmGirlCtrl::onStart() {
    findAnimator();
    eng::SceneObject* body = object().find("Body");
    if (!body) {
        eng::log::warning("GmGirlCtrl: \"" + object().name() + "\" has no child \"Body\"; she keeps one face");
        return;
    }
    for (std::string_view face : Faces)
        if (!body->find(face))
            eng::log::warning("GmGirlCtrl: \"" + object().name() + "/Body\" has no child \"" + std::string(face) + "\"");
}

// Searches only while no animator is held, so the animation methods also work before onStart has
// run.
void GmGirlCtrl::findAnimator() {
    if (!m_Animator) m_Animator = object().getComponentInChildren<eng::Animator>(true);
}

void GmGirlCtrl::changeFace(std::string_view off, std::string_view on, std::string_view state) {
    if (eng::SceneObject* body = object().find("Body")) {
        if (eng::SceneObject* face = body->find(off)) face->setActive(false);
        if (eng::SceneObject* face = body->find(on)) face->setActive(true);
    }
    // The state plays even when "Body" or a face is missing.
    findAnimator();
    if (m_Animator) m_Animator->play(state);
}

void GmGirlCtrl::SetAnimPropose() { changeFace("head", "head1", "Propose"); }
void GmGirlCtrl::SetAnimGreatSuccess() { changeFace("head1", "head2", "ProposeGreatSuccess"); }
void GmGirlCtrl::SetAnimSuccess() { changeFace("head1", "head", "ProposeSuccess"); }
void GmGirlCtrl::SetAnimFail() { changeFace("head1", "head3", "ProposeFail"); }

void GmGirlCtrl::SetAnimWalk() {
    findAnimator();
    if (m_Animator) m_Animator->play("Walk");
}

}  // namespace Game

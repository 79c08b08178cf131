#pragma once
// The girl waiting at the goal (child "Girl" of the goal): her faces below "Body" ("head",
// "head1", "head2", "head3") and her animator's states for the proposal and its outcomes.
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
}

namespace Game {

class GmGirlCtrl : public eng::BehaviourOf<GmGirlCtrl> {
public:
    std::string_view typeName() const override { return "GmGirlCtrl"; }

    eng::Ref<eng::Animator> m_Animator;

    void onStart() override;
    void SetStart() {}
    void SetAnimPropose();
    void SetAnimGreatSuccess();
    void SetAnimSuccess();
    void SetAnimFail();
    void SetAnimWalk();

private:
    void findAnimator();
    void changeFace(std::string_view off, std::string_view on, std::string_view state);
};

}  // namespace Game

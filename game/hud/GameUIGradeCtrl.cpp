/*
 * Counts a number up on the screen while stepping a grade index past fixed thresholds, then shows
 * the word for that grade with a short pop in size. SetInfo has to run first, since it fills the
 * references that the two coroutines write to. ProcStart resets and advances m_GradeIdx, and
 * ProcGradeText only reads it, so the word is right only once the count is over. ProcReset stops
 * both and hides the group.
 */
#include "game/hud/GameUIGradeCtrl.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/player/GameRainbowCtrl.h"

namespace Game {

namespace {

eng::Text* textAt(eng::SceneObject* group, std::string_view name) {
    eng::SceneObject* o = group ? group->find(name) : nullptr;
    return o ? o->getComponent<eng::Text>() : nullptr;
}

GameRainbowCtrl* rainbowUnder(eng::SceneObject* group, std::string_view name) {
    eng::SceneObject* o = group ? group->find(name) : nullptr;
    auto* raw = o ? o->getComponentInChildren<eng::RawImage>(true) : nullptr;
    if (!raw) return nullptr;
    // An existing controller is reused, so calling SetInfo again does not stack a second one on
    // the same image.
    if (auto* existing = raw->object().getComponent<GameRainbowCtrl>()) return existing;
    return raw->object().addComponent<GameRainbowCtrl>();
}

}  // namespace

void GameUIGradeCtrl::SetInfo() {
    m_GradeGroup = object().find("Grade");
    eng::SceneObject* group = m_GradeGroup.get();
    m_NumText = textAt(group, "Text_Num");
    m_NumShasowText = textAt(group, "Text_NumShadow");
    m_NumRainbowCtrl = rainbowUnder(group, "Text_Num");
    m_GradeText = textAt(group, "Text_Grade");
    m_GradeShasowText = textAt(group, "Text_GradeShadow");
    m_GradeRainbowCtrl = rainbowUnder(group, "Text_Grade");
    if (group) {
        m_RectCtrl = group->getComponent<GameRainbowRectCtrl>();
        if (!m_RectCtrl) m_RectCtrl = group->addComponent<GameRainbowRectCtrl>();
    }
}

void GameUIGradeCtrl::ProcReset() {
    // A count still under way would otherwise go on writing to the texts of the hidden group.
    stopAllRoutines();
    if (m_GradeGroup) m_GradeGroup->setActive(false);
}

void GameUIGradeCtrl::SetProcStart(int num) { startRoutine(ProcStart(num)); }
void GameUIGradeCtrl::SetProcGradeText() { startRoutine(ProcGradeText()); }

std::string_view GameUIGradeCtrl::GradeName(GradeNo grade) {
    switch (grade) {
    case GradeNo::GOOD: return "GOOD";
    case GradeNo::GREAT: return "GREAT";
    case GradeNo::MARVELOUS: return "MARVELOUS";
    case GradeNo::EXCELLENT: return "EXCELLENT";
    case GradeNo::AWESOME: return "AWESOME";
    case GradeNo::PERFECT: return "PERFECT";
    }
    return "";
}

GameUIGradeCtrl::GradeNo GameUIGradeCtrl::GradeFor(int count) {
    // The thresholds are an instance member, so a default object supplies them here. A count of 17
    // passes 10 and 15 but not 20, which gives index 2, MARVELOUS.
    const GameUIGradeCtrl defaults;
    int idx = 0;
    while (idx < 5 && count >= defaults.GradeCheckNums[std::size_t(idx)]) ++idx;
    return GradeNo(idx);
}

void GameUIGradeCtrl::setColor(int idx) {
    // There are five colours for six grades, so index 5 (PERFECT) falls out here and leaves the
    // colour as it is.
    if (idx < 0 || idx >= int(TextColors.size())) return;
    if (m_NumText) m_NumText->setColor(TextColors[std::size_t(idx)]);
    if (m_GradeText) m_GradeText->setColor(TextColors[std::size_t(idx)]);
}

eng::Routine GameUIGradeCtrl::ProcStart(int num) {
    m_GradeIdx = 0;
    for (eng::Text* t : {m_NumText.get(), m_NumShasowText.get(), m_GradeText.get(), m_GradeShasowText.get()})
        if (t) t->setText("");
    setColor(0);
    if (m_GradeGroup) m_GradeGroup->setActive(true);
    co_await eng::waitSeconds(StartWait);

    int counter = 0;
    float t = 0;
    for (;;) {
        t += deltaTime();
        // At most one step is taken per frame, and the time left over stays in t, so the pace
        // averages StepTime while frames are shorter than that.
        if (t > StepTime) {
            counter += 1;
            t -= StepTime;
            for (eng::Text* text : {m_NumText.get(), m_NumShasowText.get()})
                if (text) text->setText(std::to_string(counter));
            // The last threshold only holds the grade at PERFECT: the index never passes 5,
            // whatever count is asked for.
            if (m_GradeIdx < 5 && counter >= GradeCheckNums[std::size_t(m_GradeIdx)]) {
                const int old = m_GradeIdx;
                m_GradeIdx += 1;
                // Leaving index 4 means reaching PERFECT, at a count of 40; it has no colour of
                // its own, and ProcGradeText starts the rainbow for it.
                if (old != 4) setColor(m_GradeIdx);
            }
        }
        // Tested after the step, so a num of zero or less ends the count on its first pass.
        if (counter >= num) co_return;
        co_await eng::nextFrame();
    }
}

eng::Routine GameUIGradeCtrl::ProcGradeText() {
    const std::string name(GradeName(GradeNo(m_GradeIdx)));
    for (eng::Text* t : {m_GradeText.get(), m_GradeShasowText.get()})
        if (t) t->setText(name);
    if (GradeNo(m_GradeIdx) == GradeNo::PERFECT) {
        if (m_NumRainbowCtrl) m_NumRainbowCtrl->SetInfo(m_RectCtrl.get());
        if (m_GradeRainbowCtrl) m_GradeRainbowCtrl->SetInfo(m_RectCtrl.get());
    }
    eng::Ref<eng::SceneObject> group = m_GradeGroup;
    if (!group) co_return;
    auto& tweens = world()->tweens();
    tweens.scaleTo(*group, eng::Vec3(1.5f, 1.5f, 1.5f), 0.3f, eng::Easing::Linear);
    // Covers the 0.3 s growth and a further 0.4 s at 1.5 times the size before the group shrinks
    // back.
    co_await eng::waitSeconds(0.3f + 0.4f);
    if (group) tweens.scaleTo(*group, eng::Vec3(1, 1, 1), 0.3f, eng::Easing::Linear);
}

}  // namespace Game

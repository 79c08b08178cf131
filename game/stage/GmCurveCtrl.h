#pragma once
// Marks a curve of the course (right or left). Nothing acts on it yet: curve cells place
// nothing on the course.
#include "engine/scene/Behaviour.h"

namespace Game {

class GmCurveCtrl : public eng::BehaviourOf<GmCurveCtrl> {
public:
    std::string_view typeName() const override { return "GmCurveCtrl"; }
    // Template field: "m_IsCurveRight".
    void readJson(const nlohmann::json& fields) override;

    void SetInfo(bool isRight) { m_IsCurveRight = isRight; }
    bool IsCurveRight() const { return m_IsCurveRight; }
    void SetStart() {}
    void SetProcEnd() {}

private:
    bool m_IsCurveRight = false;
};

}  // namespace Game

#pragma once
// A static debug switch: bonuses off.
#include "engine/scene/Behaviour.h"

class AppCommonDebug : public eng::BehaviourOf<AppCommonDebug> {
public:
    static bool m_IsBonusOff;

    std::string_view typeName() const override { return "AppCommonDebug"; }
    // It has nothing to do per frame.
    void onStart() override { setEnabled(false); }

    static void SetDebugBonusOff(bool _flag) { m_IsBonusOff = _flag; }
    static bool IsDebugBonusOff() { return m_IsBonusOff; }
};

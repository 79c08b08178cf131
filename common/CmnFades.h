#pragma once
// Alpha fades of the UI graphic on the same object. CmnOneImageFadeInOut (an image) and
// CmnTextFadeInOut (a text) raise the alpha from the start value at 1 per `time` seconds;
// CmnTextFadeInOutTextAndShadow lowers a text's and its shadow's alpha at the same rate. In
// the frame after the time has run out the alpha becomes the end value and the whole object
// (with the destroy flag) or only the component goes.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class Graphic;
class Image;
class Shadow;
class Text;
}  // namespace eng

class CmnFadeBase : public eng::Behaviour {
public:
    void onUpdate() override;
    void onDestroy() override;
    void SetTextFadeOut(float _time, float _startNum, float _endNum, bool _isGODestroy);

    bool m_IsUpdate = false;
    float m_Time = 0;
    float m_EndTime = 0;
    float m_EndNum = 0;
    float m_StartNum = 0;
    bool m_IsGODestroy = false;

protected:
    // Finds the graphic(s) on the object.
    virtual void find() = 0;
    virtual void setAlpha(float alpha) = 0;
    // +1: rising from the start value, -1: falling.
    virtual float direction() const { return 1; }
    // Whether the end value is set when the component goes while still running.
    virtual bool settleOnDestroy() const { return true; }
    bool m_IsArmed = false;
};

class CmnOneImageFadeInOut : public eng::Cloneable<CmnOneImageFadeInOut, CmnFadeBase> {
public:
    std::string_view typeName() const override { return "CmnOneImageFadeInOut"; }
    eng::Ref<eng::Image> m_Image;

protected:
    void find() override;
    void setAlpha(float alpha) override;
};

class CmnTextFadeInOut : public eng::Cloneable<CmnTextFadeInOut, CmnFadeBase> {
public:
    std::string_view typeName() const override { return "CmnTextFadeInOut"; }
    eng::Ref<eng::Text> m_Text;

protected:
    void find() override;
    void setAlpha(float alpha) override;
};

class CmnTextFadeInOutTextAndShadow : public eng::Cloneable<CmnTextFadeInOutTextAndShadow, CmnFadeBase> {
public:
    std::string_view typeName() const override { return "CmnTextFadeInOutTextAndShadow"; }
    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::Shadow> m_Shadow;

protected:
    void find() override;
    void setAlpha(float alpha) override;
    float direction() const override { return -1; }
    bool settleOnDestroy() const override { return false; }
};

/*
 * Drives the image's fill amount as a small state machine, FillIn, Wait, FillOut, Wait, moved on
 * by frame time. m_Time is the fill position in seconds, counted up and then down, and it also
 * tells the shared Wait state which way to go next.
 */
#include "menu/TestLoadingImage.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

void TestLoadingImage::onStart() {
    m_LoadingImage = object().getComponent<eng::Image>();
    m_ProcImage = ProcImage::FillIn;
}

void TestLoadingImage::onUpdate() {
    if (!m_IsUpdate || !m_LoadingImage) return;
    const float dt = time().deltaTime;
    eng::Image& image = *m_LoadingImage;
    switch (m_ProcImage) {
        case ProcImage::FillIn:
            m_Time += dt;
            if (m_Time <= FillTime) {
                // 0.2 s into the fill gives 0.2 / 0.5 = 0.4 of the ring.
                image.setFillAmount(m_Time / FillTime);
            } else {
                m_Time = FillTime;
                image.setFillAmount(1);
                m_ProcImage = ProcImage::Wait;
            }
            break;
        case ProcImage::Wait:
            m_WaitTime += dt;
            if (m_WaitTime > WaitTime) {
                m_WaitTime = 0;
                image.setFillClockwise(!image.fillClockwise());
                // The clamps leave m_Time at exactly 0.5 after filling and 0 after emptying, so a
                // value above 0 means the ring is full and has to empty next.
                m_ProcImage = m_Time > 0 ? ProcImage::FillOut : ProcImage::FillIn;
            }
            break;
        case ProcImage::FillOut:
            m_Time -= dt;
            if (m_Time >= 0) {
                image.setFillAmount(m_Time / FillTime);
            } else {
                m_Time = 0;
                image.setFillAmount(0);
                m_ProcImage = ProcImage::Wait;
            }
            break;
        case ProcImage::None: break;
    }
}

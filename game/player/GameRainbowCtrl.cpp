/*
 * Drives one image from a shared scrolling rectangle: SetInfo shows it and arms it, the next
 * onUpdate switches copying on, and later updates copy the rectangle until SetProcEnd hides the
 * image.
 */
#include "game/player/GameRainbowCtrl.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace Game {

void GameRainbowCtrl::onStart() { m_MyImage = object().getComponent<eng::RawImage>(); }

void GameRainbowCtrl::SetInfo(GameRainbowRectCtrl* rectCtrl) {
    m_RectCtrl = rectCtrl;
    m_MyImage = object().getComponent<eng::RawImage>();
    if (eng::RawImage* image = m_MyImage.get()) {
        if (rectCtrl) image->setUvRect(rectCtrl->GetRect());
        image->setColor(eng::Color(1, 1, 1, 1));
        image->setEnabled(true);
    }
    m_IsUpdate = false;
    m_IsAlphaSet = true;
}

void GameRainbowCtrl::onUpdate() {
    // SetInfo has already applied a rectangle, so the first update after it just changes state.
    if (m_IsAlphaSet) {
        m_IsAlphaSet = false;
        m_IsUpdate = true;
        return;
    }
    if (m_IsUpdate && m_MyImage && m_RectCtrl) m_MyImage->setUvRect(m_RectCtrl->GetRect());
}

void GameRainbowCtrl::SetProcEnd() {
    if (m_MyImage) m_MyImage->setEnabled(false);
    m_IsUpdate = false;
    // Clearing this as well cancels a start that no update has picked up yet.
    m_IsAlphaSet = false;
}

}  // namespace Game

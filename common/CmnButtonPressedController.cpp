/*
 * Turns pointer events into shifts away from resting positions recorded at start. onStart finds
 * the graphics and stores the label's and inner image's positions and the button's sprite, so it
 * has to run before any event. press() and release() then write absolute positions built from
 * those records, so repeated calls don't add up. m_IsPressed remembers a held press while the
 * pointer is off the button.
 */
#include "common/CmnButtonPressedController.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CmnButtonPressedController::readJson(const nlohmann::json& fields) {
    Behaviour::readJson(fields);
    eng::readField(fields, "m_PressedImage", m_PressedImagePath);
    eng::readField(fields, "m_MiddleImage", m_MiddleImagePath);
    eng::readField(fields, "m_PressedImagePosY", m_PressedImagePosY);
    eng::readField(fields, "m_PressedTextPosY", m_PressedTextPosY);
    eng::readField(fields, "m_MiddleImagePosY", m_MiddleImagePosY);
    eng::readField(fields, "m_MiddleTextPosY", m_MiddleTextPosY);
}

void CmnButtonPressedController::onStart() {
    // A reference that is already set wins; the path is only looked up when there is none.
    if (!m_PressedImage && !m_PressedImagePath.empty())
        if (eng::SceneObject* o = object().find(m_PressedImagePath)) m_PressedImage = o->getComponent<eng::Image>();
    if (!m_MiddleImage && !m_MiddleImagePath.empty())
        if (eng::SceneObject* o = object().find(m_MiddleImagePath)) m_MiddleImage = o->getComponent<eng::Image>();
    m_Text = object().getComponentInChildren<eng::Text>(true);
    if (m_Text) m_StartTextLocalPos = m_Text->object().localPosition();
    const auto images = object().getComponentsInChildren<eng::Image>(true);
    // One image alone doesn't count as an inner image. The second in the list gives the resting
    // position, so the order of the images under the button matters.
    if (images.size() > 1) {
        m_IsImage = true;
        m_SecondImage = images[1];
        m_StartImageLocalPos = images[1]->object().localPosition();
    }
    m_ButtonImage = object().getComponent<eng::Image>();
    if (m_ButtonImage) m_NormalSprite = m_ButtonImage->sprite();
}

void CmnButtonPressedController::press() {
    // The offset is added to the stored position, not the current one: a label resting at y 5 with
    // the default -20 goes to -15, and a second press leaves it there.
    if (m_Text) m_Text->object().setLocalPosition(m_StartTextLocalPos + eng::Vec3(0, m_PressedTextPosY, 0));
    if (m_PressedImage) m_PressedImage->object().setLocalPosition(m_StartImageLocalPos + eng::Vec3(0, m_PressedImagePosY, 0));
}

void CmnButtonPressedController::release() {
    if (m_Text) m_Text->object().setLocalPosition(m_StartTextLocalPos);
    if (m_ButtonImage) m_ButtonImage->setSprite(m_NormalSprite);
    if (m_IsImage && m_SecondImage) m_SecondImage->object().setLocalPosition(m_StartImageLocalPos);
}

void CmnButtonPressedController::onPointerDown(const eng::PointerEvent&) {
    press();
    m_IsPressed = true;
}

void CmnButtonPressedController::onPointerUp(const eng::PointerEvent&) { m_IsPressed = false; }

void CmnButtonPressedController::onPointerEnter(const eng::PointerEvent&) {
    // onPointerExit leaves m_IsPressed set, so a pointer that comes back while still held sinks
    // the graphics again.
    if (m_IsPressed) press();
}

void CmnButtonPressedController::onPointerExit(const eng::PointerEvent&) { release(); }

void CmnButtonPressedController::onPointerClick(const eng::PointerEvent&) {
    m_IsPressed = false;
    release();
}

void CmnButtonPressedController::ResetButton() {
    m_IsPressed = false;
    if (m_Text) m_Text->object().setLocalPosition(m_StartTextLocalPos);
    if (m_ButtonImage) m_ButtonImage->setSprite(m_NormalSprite);
}

/*
 * Adds up frame time and marks the text dirty whenever the sum passes UpdateTime.
 */
#include "menu/TestLoadingText.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void TestLoadingText::onStart() { m_LoadingText = object().getComponent<eng::Text>(); }

void TestLoadingText::onUpdate() {
    if (!m_IsUpdate) return;
    m_Time += time().deltaTime;
    if (m_Time > UpdateTime) {
        // The surplus is dropped: frames of 0.04 s give a rebuild at 0.12 s, every third frame.
        m_Time = 0;
        if (m_LoadingText) m_LoadingText->setVerticesDirty();
        ++m_RebuildCount;
    }
}

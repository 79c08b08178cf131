/*
 * Forwards fade requests to the worker on the black image through one static reference shared by
 * all callers. A caller starts a fade and then polls IsFadeEnd.
 */
#include "app/QoFade.h"

#include "app/QoFadeScript.h"
#include "app/QoSys.h"

eng::Ref<QoFadeScript> QoFade::m_FadeScript;

void QoFade::onStart() { script(); }

// Looks the worker up again while the reference is empty, so a UI created later is still found.
QoFadeScript* QoFade::script() {
    if (!m_FadeScript)
        if (eng::SceneObject* canvas = Qos::QoSys::GetGoQoSysFadeCanvas())
            if (eng::SceneObject* black = canvas->find(DefaltFadeBgName)) m_FadeScript = black->getComponent<QoFadeScript>();
    return m_FadeScript.get();
}

void QoFade::SetFadeIn(float _fadeTime) {
    if (QoFadeScript* s = script()) s->SetFadeIn(_fadeTime);
}

void QoFade::SetFadeOut(float _fadeTime) {
    if (QoFadeScript* s = script()) s->SetFadeOut(_fadeTime);
}

bool QoFade::IsFadeEnd() {
    QoFadeScript* s = script();
    return !s || s->IsFadeEnd();
}

void QoFade::SetFadeAlpha(float _alpha) {
    if (QoFadeScript* s = script()) s->SetFadeAlpha(_alpha);
}

#include "app/AppCommon.h"

#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "game/data/GD_Audio.h"
#include "game/data/GD_StageList.h"

AppCommon::LanguageList AppCommon::UseLanguage = AppCommon::LanguageList::English;
bool AppCommon::DebugIsDebugStage = false;
bool AppCommon::m_IsPlayTutorial = false;
std::int32_t AppCommon::m_StageNo = 0;
eng::Ref<eng::SceneObject> AppCommon::m_LowCanvas;

void AppCommon::onStart() {
    Game::GD_Audio::StartLoad(*this);
    Game::GD_StageList::StartLoad(*this);
}

std::int32_t AppCommon::GetStageNo() {
    // Compared before adding, so a counter near the int limit cannot overflow.
    return m_StageNo > 97 ? 99 : m_StageNo + 1;
}

eng::SceneObject* AppCommon::GetRootCanvas(std::string_view _sceneName, std::string_view _canvasName,
                                           bool _isDestroyMainCamera) {
    eng::World* world = eng::World::current();
    if (!world) return nullptr;
    eng::Scene* scene = world->findScene(_sceneName);
    if (!scene) return nullptr;
    eng::SceneObject* found = nullptr;
    for (eng::SceneObject* root : scene->rootObjects()) {
        if (root->name() == _canvasName) found = root;
        else if (_isDestroyMainCamera && root->name() == "Main Camera") world->destroy(root);
    }
    return found;
}

std::string AppCommon::GetAnalyticsProgressionText() { return "Level_" + std::to_string(GetStageNo()); }

namespace {

void sendProgression(eng::ProgressionStatus status) {
    eng::World* world = eng::World::current();
    if (!world || !world->services().analytics) return;
    world->services().analytics->progressionEvent(status, AppCommon::GetAnalyticsProgressionText());
}

}  // namespace

void AppCommon::SetAnalyticsProgression_Start() { sendProgression(eng::ProgressionStatus::Start); }
void AppCommon::SetAnalyticsProgression_Fail() { sendProgression(eng::ProgressionStatus::Fail); }
void AppCommon::SetAnalyticsProgression_Clear() { sendProgression(eng::ProgressionStatus::Complete); }

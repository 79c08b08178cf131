#pragma once
// App-wide common state and services: the stage counter, the tutorial and debug switches,
// root-object lookup in loaded scenes and the analytics progression events. The state is
// static (once per process); the behaviour, on the app's system object, starts the loads of
// the game's data tables when it starts.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class SceneObject;
}

class AppCommon : public eng::BehaviourOf<AppCommon> {
public:
    enum class LanguageList : std::int32_t {
        English = 0,
        Japanese = 1,
    };

    std::string_view typeName() const override { return "AppCommon"; }
    // Starts the stage list and audio table loads side by side.
    void onStart() override;

    // Which text column the text table reads. The game ships in English; tests switch it.
    static LanguageList UseLanguage;

    // Debug switch: stage 31 plays the stage list's 31st entry (a debug stage).
    static bool DebugIsDebugStage;
    // Tutorial-played flag; while false the game flow plays its short tutorial wait.
    static bool m_IsPlayTutorial;
    // Stages cleared so far = 0-based index of the next stage. Keeps counting past 99.
    static std::int32_t m_StageNo;
    // The title's low canvas, hidden while the main game shows.
    static eng::Ref<eng::SceneObject> m_LowCanvas;

    // 1-based number of the current stage, at most 99.
    static std::int32_t GetStageNo();
    static void AddStageNo() { ++m_StageNo; }
    static bool IsPlayTutorial() { return m_IsPlayTutorial; }
    static void SetIsPlayTutorial(bool _flag) { m_IsPlayTutorial = _flag; }

    // The save record. Stand-in: copying the counter to the record is filled in by a later
    // change.
    static void SaveGameData() {}
    static void LoadGameData() {}
    // Puts the app canvas back in place after the main game; stand-in, a later change fills
    // it in.
    static void InitAppCanvas() {}

    // A short vibration for pickups and gates. Stand-in: the device layer is wired in by a
    // later change.
    static void SetVibrationSmall() {}

    // The last root object of the loaded scene `_sceneName` named `_canvasName`, or null.
    // With `_isDestroyMainCamera` every other root named "Main Camera" is destroyed on the way.
    static eng::SceneObject* GetRootCanvas(std::string_view _sceneName, std::string_view _canvasName,
                                           bool _isDestroyMainCamera);

    // Analytics progression events, each with the text "Level_" + GetStageNo().
    static void SetAnalyticsProgression_Start();
    static void SetAnalyticsProgression_Fail();
    static void SetAnalyticsProgression_Clear();
    static std::string GetAnalyticsProgressionText();
};

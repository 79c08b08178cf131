#pragma once
// App-wide common state and small services. The state is static (once per process, never
// reset by scene changes): the progress counters and their clamps, the stage number, the
// player's switches (music, sound effects, vibration), the debug switches, the sprite-sheet
// cache, child lookup, reachability, vibration, the reminder notification and the analytics
// progression events. The behaviour, on the app's system object, reads the save file and
// starts the loads of the game's data tables when it starts, and manages the background
// scenes the title preloads.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Sprite;
}

class AppCommon : public eng::BehaviourOf<AppCommon> {
public:
    enum class LanguageList : std::int32_t { English = 0, Japanese = 1 };
    enum class ForceStageLevelList : std::int32_t { None = 0, Easy = 1, Normal = 2, Hard = 3 };
    // The names double as scene names ("MainGame" for 2).
    enum class LoadSceneNo : std::int32_t { DebugSet = 0, MenuTitle = 1, MainGame = 2, TestSetting = 3, Max = 4 };
    static std::string_view SceneName(LoadSceneNo no);

    struct MultiTexSprite {
        std::string m_Path;
        std::vector<std::shared_ptr<const eng::Sprite>> m_Sprites;
    };

    // --- constants ---
    static constexpr std::int32_t PlayerRankMax = 998;
    static constexpr std::int32_t PlayerExpMaxDisp = 999;
    static constexpr std::int32_t PlayerExpMax = 999999999;
    static constexpr std::int32_t PlayerNeedExpForNextRank = 100;
    static constexpr std::int32_t HaveCoinMaxDisp = 9999999;
    static constexpr std::int32_t HaveCoinMax = 9999999;
    static constexpr eng::Color MasKColor{0, 0, 0, 0.4f};
    static constexpr std::int64_t VibrateAndroidLargeMilliSeconds = 400;
    static constexpr std::int64_t VibrateAndroidSmallMilliSeconds = 40;
    static constexpr std::int32_t NotificationTimer = 86400;
    static constexpr float NotificationCheckTimer = 60;
    static constexpr std::string_view NotificationTitle = "Let's enjoy shopping!!";
    static constexpr std::string_view NotificationBody = "We only accept piggy bank.";
    // Which text column the text table reads. The game ships in English; tests switch it.
    static LanguageList UseLanguage;

    // --- debug switches (set from the debug screens) ---
    static bool DebugIsFollowerOn;
    static ForceStageLevelList DebugForceStageLevel;
    static bool DebugIsResultTextOn;
    static bool DebugIsLockSeed;
    // Stage 31 plays the stage list's 31st entry (a debug stage).
    static bool DebugIsDebugStage;
    // The title's options show DEBUG MENU (the launcher's --debug).
    static bool DebugIsMenuEntryOn;

    // --- progress (in memory; the stage counter and the player's switches are saved) ---
    static bool m_IsAgreeAndAccept;
    // Tutorial-played flag; while false the game flow plays its short tutorial wait.
    static bool m_IsPlayTutorial;
    static std::int32_t m_InterstitialCount;
    static std::int32_t m_PlayerRank;
    static std::int32_t m_PlayerExp;
    static std::int32_t m_GamePlayCount;
    static std::int32_t m_HaveCoin;
    static bool m_IsEnableVibration;
    static bool m_IsEnableMusic;
    static bool m_IsEnableSe;
    // The first-play hint (how to steer, what the top bar asks for) has been played; saved.
    static bool m_IsFirstPlayHintShown;
    static bool m_IsViewReview;
    static std::int32_t m_ReviewCount;
    static bool m_IsFirstGame;
    static std::int32_t m_GameScore;
    // Stages cleared so far = 0-based index of the next stage. Keeps counting past 99.
    static std::int32_t m_StageNo;
    static std::int32_t m_ThrowGrade;
    static bool m_IsThrowTargetReturn;

    static float m_NotificationTimer;
    static bool m_IsMultiTexLoadEnd;
    static std::vector<MultiTexSprite> m_MultiTexSprites;
    // The title's low canvas, hidden while the main game shows.
    static eng::Ref<eng::SceneObject> m_LowCanvas;

    // --- instance ---
    std::vector<std::string> MultiTexLoadTbl;  // sprite sheets to preload; none in this game
    // Entry n: the root "AppCanvas" of background scene n while it is loaded and ready.
    std::vector<eng::Ref<eng::SceneObject>> m_RootCanvas;

    std::string_view typeName() const override { return "AppCommon"; }
    // Reads the save file, then starts the audio table, stage list and sprite-sheet loads.
    void onStart() override;
    void onAppPause(bool paused) override;

    // --- counters ---
    static bool IsAgreeAndAccept() { return m_IsAgreeAndAccept; }
    static void SetIsAgreeAndAccept(bool _flag) { m_IsAgreeAndAccept = _flag; }
    static bool IsPlayTutorial() { return m_IsPlayTutorial; }
    static void SetIsPlayTutorial(bool _flag) { m_IsPlayTutorial = _flag; }
    static std::int32_t GetInterstitialCount() { return m_InterstitialCount; }
    static void SetInterstitialCount(std::int32_t _value) { m_InterstitialCount = _value; }
    static std::int32_t GetPlayerRank() { return m_PlayerRank; }
    static void SetPlayerRank(std::int32_t _rank) { m_PlayerRank = _rank; }
    static void AddPlayerRank(std::int32_t _rank);
    static std::int32_t GetPlayerExp() { return m_PlayerExp; }
    static void SetPlayerExp(std::int32_t _value) { m_PlayerExp = _value; }
    static void AddPlayerExp(std::int32_t _value);
    static std::int32_t GetGamePlayCount() { return m_GamePlayCount; }
    static void SetGamePlayCount(std::int32_t _count) { m_GamePlayCount = _count; }
    static void AddGamePlayCount() { ++m_GamePlayCount; }
    static std::int32_t GetHaveCoin() { return m_HaveCoin; }
    static void SetHaveCoin(std::int32_t _coin) { m_HaveCoin = _coin; }
    static void AddHaveCoin(std::int32_t _coin);
    static void SetHaveCoinMax() { AddHaveCoin(HaveCoinMaxDisp); }
    static bool IsViewReview() { return m_IsViewReview; }
    static void SetIsViewReview(bool _flag) { m_IsViewReview = _flag; }
    static std::int32_t GetReviewCount() { return m_ReviewCount; }
    static void SetReviewCount(std::int32_t _count) { m_ReviewCount = _count; }
    // One more stage cleared; the counter stops at the largest value it can hold.
    static void AddStageNo() {
        if (m_StageNo < std::numeric_limits<std::int32_t>::max()) ++m_StageNo;
    }
    // 1-based number of the current stage, at most 99.
    static std::int32_t GetStageNo();

    // --- the player's switches (the option panel; saved with the stage counter) ---
    static bool IsEnableVibration() { return m_IsEnableVibration; }
    static void SetIsEnableVibration(bool _flag) { m_IsEnableVibration = _flag; }
    static bool IsEnableMusic() { return m_IsEnableMusic; }
    // Off stops the music at once; on plays the music the game last asked for again.
    static void SetIsEnableMusic(bool _flag);
    static bool IsEnableSe() { return m_IsEnableSe; }
    static void SetIsEnableSe(bool _flag) { m_IsEnableSe = _flag; }
    static bool IsFirstPlayHintShown() { return m_IsFirstPlayHintShown; }
    static void SetIsFirstPlayHintShown(bool _flag) { m_IsFirstPlayHintShown = _flag; }

    // --- save data ---
    // The save file into the common state, with the version rule: a file of another save
    // format (or an unreadable one) is deleted and progress starts over. Writes nothing.
    static void LoadGameData();
    // The common state into the save record; callers follow it with SaveDataManager::Save().
    static void SaveGameData();
    // A start stage that wins over the saved one at the next start of the behaviour (the
    // launcher's --stage); the 0-based stage index, or none.
    static void SetStartStageOverride(std::optional<std::int32_t> stageNo) { s_StartStageOverride = stageNo; }
    // The start a launcher asked for: the debug stage (the 31st sheet, played as stage 31 with
    // the debug switch on), or stage `stage` (1 to 99; 0: the saved one). Either wins over the save.
    static void SetStartFromOptions(bool debugStage, int stage) {
        DebugIsDebugStage = debugStage;
        if (debugStage) SetStartStageOverride(30);
        else if (stage > 0) SetStartStageOverride(stage - 1);
    }

    // --- sprite sheets ---
    static bool IsMultiTexLoadEnd() { return m_IsMultiTexLoadEnd; }
    static void LoadMultiTexSprite(std::string_view _fileName);
    // "" empties the cache; otherwise the first entry of that path goes.
    static void ReleaseMultiTexSprite(std::string_view _fileName);
    static std::shared_ptr<const eng::Sprite> GetMultiTexSprite(std::string_view _fileName, std::string_view _spriteName);

    // The parent itself or its first descendant (inactive ones too, depth first) so named.
    static eng::SceneObject* GetChildSceneObject(eng::SceneObject* _goParent, std::string_view _objName);
    // Logs how the device reaches the internet (unless `_isLogOff`); true in every case.
    static bool IsInternetReachable(bool _isLogOff);
    static eng::SceneObject* GetLowCanvas() { return m_LowCanvas.get(); }
    static void SetLowCanvas(eng::SceneObject* _canvas) { m_LowCanvas = _canvas; }

    // Vibrations of 400 and 40 ms, only with the switch on and on a device that vibrates.
    static void SetVibrationLarge();
    static void SetVibrationSmall();
    static bool IsiOSReviewInApplication() { return false; }

    // Analytics progression events, each with the text "Level_" + GetStageNo().
    static void SetAnalyticsProgression_Start();
    static void SetAnalyticsProgression_Fail();
    static void SetAnalyticsProgression_Clear();
    static std::string GetAnalyticsProgressionText();

    // The reminder: every notification cancelled, one scheduled a day ahead. No flow of the
    // game calls it yet.
    static void SetNotification();

    // --- scenes ---
    // Stretches QoSys's app canvas over its parent again.
    static void InitAppCanvas();
    // The last root object of the loaded scene `_sceneName` named `_canvasName`, or null.
    // With `_isDestroyMainCamera` every other root named "Main Camera" is destroyed on the way.
    static eng::SceneObject* GetRootCanvas(std::string_view _sceneName, std::string_view _canvasName,
                                           bool _isDestroyMainCamera);
    static void SetSceneAllObjectActiveFalse(std::string_view _sceneName);

    // Background scenes: "MainGame" and "TestSetting" loaded beside the open ones, inactive.
    void LoadScenes();
    void LoadScenes(LoadSceneNo _no);
    void UnloadScenes();
    void UnloadScenes(LoadSceneNo _no);
    bool IsEndUnloadScenes() const;
    bool IsEndUnloadScenes(LoadSceneNo _scnNo) const;
    eng::SceneObject* GetRootCanvasEntry(LoadSceneNo _no) const;

    // Every static field back to a fresh launch (tests, tools).
    static void ResetStaticState();

private:
    eng::Routine MultiTexLoad();
    eng::Routine LoadScene(std::string sceneName, std::string canvasName, LoadSceneNo no, bool isDestroyMainCamera);
    eng::Routine UnloadScene(std::string sceneName, LoadSceneNo no);
    void ensureRootCanvas();

    static std::optional<std::int32_t> s_StartStageOverride;
};

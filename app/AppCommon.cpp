/*
 * Keeps the app's progress, switches and caches in static fields, and runs background scenes
 * through an instance of the class. At start the save record is copied into the statics, a
 * one-time start stage may replace the stage counter, and the data table and sprite loads begin.
 * From then on the game works on the statics, and SaveGameData copies the stage counter and the
 * player's switches back into the record. LoadScenes and UnloadScenes start routines that fill and
 * clear m_RootCanvas, the table that IsEndUnloadScenes polls. World services are checked for null
 * before use, so a call without them does nothing or returns a default.
 */
#include "app/AppCommon.h"

#include <algorithm>

#include "app/GameSounds.h"
#include "app/QoSys.h"
#include "app/QosLocalNotification.h"
#include "app/SaveDataManager.h"
#include "app/VibrationAndroid.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "game/data/GD_Audio.h"
#include "game/data/GD_StageList.h"

AppCommon::LanguageList AppCommon::UseLanguage = AppCommon::LanguageList::English;
bool AppCommon::DebugIsFollowerOn = true;
AppCommon::ForceStageLevelList AppCommon::DebugForceStageLevel = AppCommon::ForceStageLevelList::None;
bool AppCommon::DebugIsResultTextOn = true;
bool AppCommon::DebugIsLockSeed = false;
bool AppCommon::DebugIsDebugStage = false;
bool AppCommon::DebugIsMenuEntryOn = false;
bool AppCommon::m_IsAgreeAndAccept = false;
bool AppCommon::m_IsPlayTutorial = false;
std::int32_t AppCommon::m_InterstitialCount = 0;
std::int32_t AppCommon::m_PlayerRank = 0;
std::int32_t AppCommon::m_PlayerExp = 0;
std::int32_t AppCommon::m_GamePlayCount = 0;
std::int32_t AppCommon::m_HaveCoin = 0;
bool AppCommon::m_IsEnableVibration = true;
bool AppCommon::m_IsEnableMusic = true;
bool AppCommon::m_IsEnableSe = true;
bool AppCommon::m_IsFirstPlayHintShown = false;
bool AppCommon::m_IsViewReview = false;
std::int32_t AppCommon::m_ReviewCount = 0;
bool AppCommon::m_IsFirstGame = false;
std::int32_t AppCommon::m_GameScore = 0;
std::int32_t AppCommon::m_StageNo = 0;
std::int32_t AppCommon::m_ThrowGrade = 0;
bool AppCommon::m_IsThrowTargetReturn = false;
float AppCommon::m_NotificationTimer = 0;
bool AppCommon::m_IsMultiTexLoadEnd = false;
std::vector<AppCommon::MultiTexSprite> AppCommon::m_MultiTexSprites;
eng::Ref<eng::SceneObject> AppCommon::m_LowCanvas;
// Has to be set before the behaviour starts, because onStart reads it once and then clears it.
std::optional<std::int32_t> AppCommon::s_StartStageOverride;

// Repeats the initial values above by hand, so a changed default must be changed in both places.
// The fields are written directly, not through the setters: music that is playing is not touched,
// and neither are the save record and the instance's m_RootCanvas.
void AppCommon::ResetStaticState() {
    DebugIsFollowerOn = true;
    DebugForceStageLevel = ForceStageLevelList::None;
    DebugIsResultTextOn = true;
    DebugIsLockSeed = false;
    DebugIsDebugStage = false;
    DebugIsMenuEntryOn = false;
    m_IsAgreeAndAccept = false;
    m_IsPlayTutorial = false;
    m_InterstitialCount = m_PlayerRank = m_PlayerExp = m_GamePlayCount = m_HaveCoin = 0;
    m_IsEnableVibration = m_IsEnableMusic = m_IsEnableSe = true;
    m_IsFirstPlayHintShown = false;
    m_IsViewReview = false;
    m_ReviewCount = 0;
    m_IsFirstGame = false;
    m_GameScore = m_StageNo = m_ThrowGrade = 0;
    m_IsThrowTargetReturn = false;
    m_NotificationTimer = 0;
    m_IsMultiTexLoadEnd = false;
    m_MultiTexSprites.clear();
    m_LowCanvas = nullptr;
    s_StartStageOverride.reset();
}

// The returned views point at string literals, so they stay valid for the whole run. Each name
// must match the scene's file name under "Scenes/", since LoadScene builds the path from it.
std::string_view AppCommon::SceneName(LoadSceneNo no) {
    switch (no) {
        case LoadSceneNo::DebugSet: return "DebugSet";
        case LoadSceneNo::MenuTitle: return "MenuTitle";
        case LoadSceneNo::MainGame: return "MainGame";
        case LoadSceneNo::TestSetting: return "TestSetting";
        case LoadSceneNo::Max: break;
    }
    return "";
}

void AppCommon::onStart() {
    LoadGameData();
    // Must come after LoadGameData, which would otherwise overwrite the chosen stage. For example,
    // stage 5 arrives as index 4 and GetStageNo then gives 5. A later SaveGameData stores this
    // counter like any other, so progress goes on from the override.
    if (s_StartStageOverride) {
        m_StageNo = *s_StartStageOverride;
        s_StartStageOverride.reset();
    }
    Game::GD_Audio::StartLoad(*this);
    Game::GD_StageList::StartLoad(*this);
    startRoutine(MultiTexLoad());
}

void AppCommon::onAppPause(bool paused) { eng::log::info(std::string("OnApplicationPause : ") + (paused ? "True" : "False")); }

// --- counters ---

namespace {
// Adds in 64 bits, so two 32-bit values cannot overflow before the clamp, and a negative amount
// stops at 0. With a maximum of 998, 990 + 20 gives 998, and 5 - 10 gives 0. The plain setters do
// not clamp, but the next add brings an out-of-range value back into range.
std::int32_t addClamped(std::int32_t value, std::int32_t add, std::int32_t max) {
    const std::int64_t sum = std::int64_t(value) + add;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, max));
}
}  // namespace

void AppCommon::AddPlayerRank(std::int32_t _rank) { m_PlayerRank = addClamped(m_PlayerRank, _rank, PlayerRankMax); }
void AppCommon::AddPlayerExp(std::int32_t _value) { m_PlayerExp = addClamped(m_PlayerExp, _value, PlayerExpMax); }
void AppCommon::AddHaveCoin(std::int32_t _coin) { m_HaveCoin = addClamped(m_HaveCoin, _coin, HaveCoinMax); }

std::int32_t AppCommon::GetStageNo() {
    // Compared before adding, so a counter near the int limit cannot overflow. The counter is
    // never negative (an invalid save is refused); should a caller set one, it reads as stage 1.
    if (m_StageNo < 0) return 1;
    // The largest index that is still counted up is 97, which gives 98. Index 98 and everything
    // above it give 99.
    return m_StageNo > 97 ? 99 : m_StageNo + 1;
}

void AppCommon::SetIsEnableMusic(bool _flag) {
    // The flag is stored before ApplyMusicSwitch is called, so that the switch is applied with the
    // new value.
    m_IsEnableMusic = _flag;
    Qos::ApplyMusicSwitch();
}

// --- save data ---

void AppCommon::LoadGameData() {
    if (SaveDataManager::IsExist()) {
        const std::string version = SaveDataManager::GetVersionId();
        // Any difference counts, older or newer, as there is no conversion between formats. The id
        // is set last, after the reload, so that the fresh record carries the current version.
        if (version != SaveDataManager::SaveVersionId) {
            eng::log::info("セーブデータバージョンが異なるので初期化します  NowID:" + version +
                           "  TargetId:" + std::string(SaveDataManager::SaveVersionId));
            SaveDataManager::Delete();
            SaveDataManager::Load();
            SaveDataManager::SetVersionId(SaveDataManager::SaveVersionId);
        }
    } else {
        // With no save file there is nothing to delete or reload. The record gets its version id
        // and its present values are copied below.
        SaveDataManager::SetVersionId(SaveDataManager::SaveVersionId);
    }
    // The fields copied here and those in SaveGameData must stay in step: one missing there is
    // lost at the next start, and one missing here is saved but never restored. Music is assigned
    // directly, so ApplyMusicSwitch is not called during loading.
    const SaveDataManager::SaveData& data = SaveDataManager::Data();
    m_StageNo = data.m_StageLevel;
    m_IsEnableMusic = data.m_IsEnableMusic;
    m_IsEnableSe = data.m_IsEnableSe;
    m_IsEnableVibration = data.m_IsEnableVibration;
    m_IsFirstPlayHintShown = data.m_IsFirstPlayHintShown;
}

void AppCommon::SaveGameData() {
    // Data() is taken by reference, so these assignments change the shared record itself. The
    // version id is left as LoadGameData set it.
    SaveDataManager::SaveData& data = SaveDataManager::Data();
    data.m_StageLevel = m_StageNo;
    data.m_IsEnableMusic = m_IsEnableMusic;
    data.m_IsEnableSe = m_IsEnableSe;
    data.m_IsEnableVibration = m_IsEnableVibration;
    data.m_IsFirstPlayHintShown = m_IsFirstPlayHintShown;
}

// --- sprite sheets ---

eng::Routine AppCommon::MultiTexLoad() {
    // Loads one sheet per frame to spread the cost. The loop keeps its place in MultiTexLoadTbl
    // across the waits, so the table must not change while the routine runs. An empty table sets
    // the end flag without waiting a frame.
    for (const std::string& path : MultiTexLoadTbl) {
        LoadMultiTexSprite(path);
        co_await eng::nextFrame();
    }
    m_IsMultiTexLoadEnd = true;
}

void AppCommon::LoadMultiTexSprite(std::string_view _fileName) {
    MultiTexSprite entry;
    entry.m_Path = std::string(_fileName);
    if (eng::World* world = eng::World::current())
        if (auto sheet = world->resources().load<eng::SpriteSheet>(_fileName)) entry.m_Sprites = sheet->sprites;
    // The entry is added even when the sheet could not be loaded; its sprite list is then empty.
    // Loading the same path twice adds a second entry, which lookups do not reach until the first
    // is released.
    m_MultiTexSprites.push_back(std::move(entry));
}

void AppCommon::ReleaseMultiTexSprite(std::string_view _fileName) {
    if (_fileName.empty()) {
        m_MultiTexSprites.clear();
        return;
    }
    auto it = std::find_if(m_MultiTexSprites.begin(), m_MultiTexSprites.end(),
                           [_fileName](const MultiTexSprite& e) { return e.m_Path == _fileName; });
    if (it != m_MultiTexSprites.end()) m_MultiTexSprites.erase(it);
}

std::shared_ptr<const eng::Sprite> AppCommon::GetMultiTexSprite(std::string_view _fileName, std::string_view _spriteName) {
    for (const MultiTexSprite& entry : m_MultiTexSprites) {
        // The first entry with this path decides the result. A sprite missing from it gives null
        // without a log line, while an uncached path is logged below.
        if (entry.m_Path != _fileName) continue;
        for (const auto& sprite : entry.m_Sprites)
            if (sprite && sprite->name == _spriteName) return sprite;
        return nullptr;
    }
    eng::log::info("<color=red>GetMultiTexSprite: not found multi tex sprite [" + std::string(_fileName) + "]</color>");
    return nullptr;
}

// --- lookups and device ---

eng::SceneObject* AppCommon::GetChildSceneObject(eng::SceneObject* _goParent, std::string_view _objName) {
    // The null test lets callers pass on the result of a failed lookup. The object itself is
    // compared before its children, so a parent with the wanted name hides any descendant of the
    // same name.
    if (!_goParent) return nullptr;
    if (_goParent->name() == _objName) return _goParent;
    for (const auto& child : _goParent->children())
        if (eng::SceneObject* found = GetChildSceneObject(child.get(), _objName)) return found;
    return nullptr;
}

bool AppCommon::IsInternetReachable(bool _isLogOff) {
    eng::World* world = eng::World::current();
    if (!world || !world->services().reachability || _isLogOff) return true;
    switch (world->services().reachability->status()) {
        case eng::NetworkReachability::LocalArea: eng::log::info("InternetCheck : reachable via Wifi or cable"); break;
        case eng::NetworkReachability::CarrierData: eng::log::info("InternetCheck : reachable carrier data network"); break;
        case eng::NetworkReachability::NotReachable: eng::log::info("InternetCheck : internet not reachable"); break;
    }
    return true;
}

namespace {
// The player's switch is tested first, so with vibration off the device is not queried at all.
void vibrate(std::int64_t ms) {
    if (!AppCommon::m_IsEnableVibration) return;
    eng::World* world = eng::World::current();
    if (!world || !world->services().vibration || !world->services().vibration->hasVibrator()) return;
    VibrationAndroid::Vibrate(ms);
}
}  // namespace

void AppCommon::SetVibrationLarge() { vibrate(VibrateAndroidLargeMilliSeconds); }
void AppCommon::SetVibrationSmall() { vibrate(VibrateAndroidSmallMilliSeconds); }

// Reads the stage counter at the moment of the call, so a clear event belongs before AddStageNo.
// With m_StageNo at 4 the text is "Level_5"; after the increment it would be "Level_6". From index
// 98 on it stays "Level_99".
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

void AppCommon::SetNotification() {
    // Displayed and scheduled notifications are both cancelled before the new one is reserved, so
    // repeated calls do not pile up reminders.
    QosLocalNotification::CancelAllDisplayedNotifications();
    QosLocalNotification::CancelAllScheduledNotifications();
    QosLocalNotification::ReserveNotification(std::string(NotificationTitle), std::string(NotificationBody), NotificationTimer);
    m_NotificationTimer = NotificationCheckTimer;
}

// --- scenes ---

void AppCommon::InitAppCanvas() {
    eng::SceneObject* canvas = Qos::QoSys::GetAppCanvas();
    eng::UiRect* rect = canvas ? canvas->getComponent<eng::UiRect>() : nullptr;
    if (!rect) return;
    rect->setAnchoredPosition3D(eng::Vec3(0, 0, 0));
    // A zero size delta together with anchors at (0,0) and (1,1) makes the rectangle exactly as
    // large as its parent.
    rect->setSizeDelta(eng::Vec2(0, 0));
    rect->setAnchors(eng::Vec2(0, 0), eng::Vec2(1, 1));
    canvas->setLocalScale(eng::Vec3(1, 1, 1));
}

eng::SceneObject* AppCommon::GetRootCanvas(std::string_view _sceneName, std::string_view _canvasName,
                                           bool _isDestroyMainCamera) {
    eng::World* world = eng::World::current();
    if (!world) return nullptr;
    eng::Scene* scene = world->findScene(_sceneName);
    if (!scene) return nullptr;
    eng::SceneObject* found = nullptr;
    for (eng::SceneObject* root : scene->rootObjects()) {
        // The search does not stop at the first match, since cameras may follow the canvas in the
        // list. The name test comes first, so the wanted canvas is never destroyed as a camera.
        if (root->name() == _canvasName) found = root;
        else if (_isDestroyMainCamera && root->name() == "Main Camera") world->destroy(root);
    }
    return found;
}

void AppCommon::SetSceneAllObjectActiveFalse(std::string_view _sceneName) {
    eng::World* world = eng::World::current();
    eng::Scene* scene = world ? world->findScene(_sceneName) : nullptr;
    if (!scene) return;
    for (eng::SceneObject* root : scene->rootObjects()) root->setActive(false);
}

void AppCommon::ensureRootCanvas() {
    if (m_RootCanvas.size() != std::size_t(LoadSceneNo::Max)) m_RootCanvas.resize(std::size_t(LoadSceneNo::Max));
}

eng::SceneObject* AppCommon::GetRootCanvasEntry(LoadSceneNo _no) const {
    // Before the first load the table is empty, and this bounds check makes that read as "not
    // loaded". Max is also out of range and gives null.
    const auto i = std::size_t(_no);
    return i < m_RootCanvas.size() ? m_RootCanvas[i].get() : nullptr;
}

void AppCommon::LoadScenes() {
    // Drops all old entries before the loads start, so a canvas from an earlier round cannot pass
    // for one that is ready.
    m_RootCanvas.assign(std::size_t(LoadSceneNo::Max), nullptr);
    for (LoadSceneNo no : {LoadSceneNo::MainGame, LoadSceneNo::TestSetting}) LoadScenes(no);
}

void AppCommon::LoadScenes(LoadSceneNo _no) {
    ensureRootCanvas();
    startRoutine(LoadScene(std::string(SceneName(_no)), "AppCanvas", _no, false));
}

void AppCommon::UnloadScenes() {
    for (LoadSceneNo no : {LoadSceneNo::MainGame, LoadSceneNo::TestSetting}) UnloadScenes(no);
}

void AppCommon::UnloadScenes(LoadSceneNo _no) {
    // A scene whose entry is null, because it was not loaded or is not ready yet, starts no
    // unload.
    if (GetRootCanvasEntry(_no)) startRoutine(UnloadScene(std::string(SceneName(_no)), _no));
}

// Also true before anything has been loaded, as an empty table has no entry left to wait for.
bool AppCommon::IsEndUnloadScenes() const {
    for (const auto& entry : m_RootCanvas)
        if (entry) return false;
    return true;
}

bool AppCommon::IsEndUnloadScenes(LoadSceneNo _scnNo) const { return GetRootCanvasEntry(_scnNo) == nullptr; }

namespace {
// Right after the load completes, at the end of the same frame, so that nothing of the
// background scene starts before it is deactivated.
void deactivateWhenLoaded(eng::World& world, std::shared_ptr<eng::SceneOperation> load) {
    // The callback holds its own shared pointer, which keeps the operation alive until it has run.
    world.completeLater([load] {
        if (load->isDone && load->scene)
            for (eng::SceneObject* root : load->scene->rootObjects()) root->setActive(false);
    });
}
}  // namespace

// The names are taken by value because the routine goes on after its caller has returned. `no`
// indexes the table directly and must be below Max.
eng::Routine AppCommon::LoadScene(std::string sceneName, std::string canvasName, LoadSceneNo no,
                                  bool isDestroyMainCamera) {
    eng::World& w = *world();
    if (!w.resources().findFile("Scenes/" + sceneName, {".json"})) {
        eng::log::info("AppCommon: this build has no scene \"" + sceneName + "\"; it is not preloaded");
        co_return;
    }
    auto load = w.sceneLoader().loadAsync(sceneName, eng::LoadMode::Additive);
    deactivateWhenLoaded(w, load);
    // The raw pointer stays valid during the wait because `load` lives in the routine's own frame.
    const eng::SceneOperation* loading = load.get();
    co_await eng::waitUntil([loading] { return loading->isDone; });
    if (!load->scene) co_return;
    ensureRootCanvas();
    // The entry is filled once the scene has loaded, and the roots are switched off in the same
    // step, so code that sees a canvas here finds its scene inactive.
    m_RootCanvas[std::size_t(no)] = GetRootCanvas(sceneName, canvasName, isDestroyMainCamera);
    SetSceneAllObjectActiveFalse(sceneName);
}

eng::Routine AppCommon::UnloadScene(std::string sceneName, LoadSceneNo no) {
    auto unload = world()->sceneLoader().unloadAsync(sceneName);
    const eng::SceneOperation* unloading = unload.get();
    co_await eng::waitUntil([unloading] { return unloading->isDone; });
    ensureRootCanvas();
    // Cleared after the unload has finished, so that waiting on IsEndUnloadScenes covers the whole
    // operation.
    m_RootCanvas[std::size_t(no)] = nullptr;
}

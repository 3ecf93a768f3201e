#pragma once
// The platform game object: the one object that holds every platform service by value. The
// application shell creates it once, calls Construct, then Prepare until it returns true (which
// also starts the host and the game), then each frame one to three Update calls (only the last
// with lastOfFrame true) and one RenderBegin, Render, RenderEnd; when the game asks to quit it
// calls Release until it returns true, then Destruct.
//
// Prepare and Release run their whole sequence from the first step on every call until every
// step has finished, so every step is safe to repeat.
//
// The host above the object is reached through the table BindHost takes (the program binds the
// host's before Construct); until then it is the null host.
//
// The first finished Prepare of the process also prepares the 3D back end's registry (effects
// and shaders need the GL context current; the model archive lies under the resource system's
// data root) and starts the host. Release gives the registry's effects and model archive back
// last; the effect instances the game made must be given back before.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "CSAchievements/AchievementsIOS.h"
#include "CSCamera/MoviePlayer.h"
#include "CSCamera/SnapshotMananger.h"
#include "CSGame/CSGamePrepareParams.h"
#include "CSGame/HostHooks.h"
#include "CSHardware/CSHardware.h"
#include "CSHardware/iOSInterface.h"
#include "CSInputManager/CSInputManager.h"
#include "CSLeaderboards/LeaderboardManager.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/OnlineServices.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/TelemetryInterface.h"
#include "CSGraphics/CSGraphics.h"
#include "CSPelmar/PelmarInterfaceIOS.h"
#include "CSResources/CsResources.h"
#include "CSSound/CSSoundManager.h"
#include "CSVirtualKeyboard/VirtualKeyboardManager.h"
#include "CsFontManager/CsFontManager.h"
#include "HgxDev/ConfigFileParser.h"
#include "HgxInput/TouchEvents.h"
#include "HgxSystem/Timer.h"
#include "job_manager/JobScheduler.h"
#include "SaveGame/SaveGameManager2.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace CSGame {

class CSGame {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // Size of the SKU configuration text: at most this many bytes less one are read.
    static constexpr int KI_SKU_CONFIG_SIZE = 512;
    static constexpr int KI_FPS_RING_SIZE = 10;
    // With show frame rate on, the lowest frame rate is reset this often (frames).
    static constexpr int KI_LOWEST_FPS_RESET_FRAMES = 90;
    static constexpr float KF_LOWEST_FPS_START = 60.0f;

    // Called with the name of every step the object performs ("hardware.Prepare", ...); a step
    // that returns a result counts as unfinished when the observer answers false (tests record
    // the order of steps and make services answer false).
    using StepObserver = std::function<bool(const char* step)>;

    CSGame() = default;
    // An object destroyed without Release still stops the audio engine first: its output thread
    // and mix jobs would otherwise run on into the freed object and its job scheduler.
    ~CSGame();
    CSGame(const CSGame&) = delete;
    CSGame& operator=(const CSGame&) = delete;

    // Takes the host's table; the object calls the host only through it.
    void BindHost(const HostHooks& hooks) { mHost = hooks; }
    const HostHooks& GetHost() const { return mHost; }

    void Construct(const char* hardwareString);
    bool Prepare(int width, int height, const CSGamePrepareParams* params);
    void Update(bool lastOfFrame);
    void RenderBegin();
    void Render();
    void RenderEnd();
    bool Release();
    void Destruct();

    CsResource::CsResources* GetTextureResourceSystem() { return &mResources; }
    CSGraphics::CSGraphics* GetGraphicsSystem() { return &mGraphics; }
    CSInputManager::CSInputManager* GetInputManager() { return &mInputManager; }
    CSSound::CSSoundManager* GetSoundManager() { return &mSoundManager; }
    CsFontManager::CsFontManager* GetFontManager() { return &mFontManager; }
    CSSystem::SaveGameManager2* GetSaveGameManager() { return &mSaveGameManager; }
    CS::VirtualKeyboardManager* GetVirtualKeyboardManager() { return &mVirtualKeyboardManager; }
    CSHardware::CSHardware* GetHardware() { return &mHardware; }
    CSSystem::AchievementsIOS* GetAchievements() { return &mAchievements; }
    CSNetwork::NetworkManager* GetNetworkManager() { return &mNetworkManager; }
    // The online services, prepared and attached only when the configuration file names them.
    CSNetwork::OnlineServices* GetOnlineServices() { return &mOnlineServices; }
    CSNetwork::NetworkManagerState* GetNetworkManagerState() { return &mNetworkManagerState; }
    CSNetwork::TelemetryInterface* GetTelemetryInterface() { return &mTelemetryInterface; }
    CSPlayer::PlayerManager* GetPlayerManager() { return &mPlayerManager; }
    ::CSGame::PelmarInterfaceIOS* GetPelmarInterface() { return &mPelmarInterface; }
    CSGraphics::MoviePlayer* GetMoviePlayer() { return &mMoviePlayer; }
    CSSystem::SnapshotMananger* GetSnapshotManager() { return &mSnapshotManager; }
    // The application shell's bridge to the operating system; null until the shell sets it.
    iOSInterface* GetIOSInterface() { return mpIOSInterface; }

    // The SKU configuration's value for key; false when the key (or the file) is absent.
    bool GetSkuConfigValueAsString(const char* key, char* out, int size);

    // Touch points from the shell, in pixels; the touch device takes the taps and touch-downs.
    void AddTapPoint(float x, float y) { mTouchEvents.AddTapPoint(Vector2(x, y)); }
    void AddTapDownPoint(float x, float y) { mTouchEvents.AddTapDownPoint(Vector2(x, y)); }
    void AddHoldPoint(float x, float y) { mTouchEvents.SetHoldPoint(Vector2(x, y)); }
    void AddTouchesEndedPoint(float x, float y) { mTouchEvents.SetTouchesEndedPoint(Vector2(x, y)); }
    const HgxInput::TouchEvents& GetTouchEvents() const { return mTouchEvents; }

    void SetIOSInterface(iOSInterface* ios) { mpIOSInterface = ios; }

    void SetSkipMenusPreference(bool skip);
    void SetDrawShadowsPreference(bool draw);
    void SetShowFPSPreference(bool show) { mbShowFPSPreference = show; }
    bool GetShowFPSPreference() const { return mbShowFPSPreference; }
    bool GetSkipMenusPreference() const { return mbSkipMenusPreference; }
    bool GetDrawShadowsPreference() const { return mbDrawShadowsPreference; }
    int GetShaderPreference() const { return miShaderPreference; }
    void SetIsLoggedIntoGamecentre(bool loggedIn);
    bool GetIsLoggedIntoGamecentre() const { return mAchievements.getSignedIn(); }
    void SetIsShowingAchievements(bool showing);
    void SetWantsToShowAchievements(bool wants);
    bool WantToShowAchievements();
    void RequestPause();
    // The framebuffer the game draws into when it draws to the screen.
    void SetDefaultRenderTarget(unsigned framebuffer);
    // Stores the pointer; the text must outlive the object.
    void SetBundleId(const char* bundleId) { mAchievements.SetBundleId(bundleId); }

    // Reports from the mobile SDK, handed to the social-platform bridge.
    void SetFetchAvatarURLData(int requestId, void* userInfo);
    void SetLocalPlayerProfileData(void* user);
    void SetPelmarDeroRurinInProgress(bool inProgress);
    void FriendInviteSent(int requestId, void* data);
    void FriendRemoved(void* data);
    void FriendAdded(void* data);
    void FriendEnumerationFinished(int requestId, void* userInfo);
    void SetPelmarServerUnavailable();
    void SetPelmarUIOpen(bool open);

    // The quit request the game made (the shell polls it).
    bool GetQuitRequested() const { return mHardware.getQuitRequested(); }

    int getBootTelemetryState() const { return miBootTelemetryState; }
    float getCurrentFPS() const { return mfCurrentFPS; }
    float getAverageFPS() const { return mfAverageFPS; }
    float getLowestFPS() const { return mfLowestFPS; }
    std::uint32_t getLastFrameMicroseconds() const { return muLastFrameMicroseconds; }
    int getFrameCount() const { return miFrameCount; }
    const HgxSystem::Timer& getSessionTimer() const { return mSessionTimer; }
    int getWidth() const { return miWidth; }
    int getHeight() const { return miHeight; }

    void SetStepObserver(StepObserver observer) { mStepObserver = std::move(observer); }

    // The host and the game are created by the first finished Prepare, and again by the first
    // one after a finished Release.
    static bool sbVdlPrepared;
    // The platform game object of the process: set by Construct, null again after Destruct.
    static CSGame* gpGame;

private:
    // What the steps of a phase may need of the call that runs them.
    struct PhaseArgs {
        const char* mpHardware = "";
        int miWidth = 0;
        int miHeight = 0;
        const CSGamePrepareParams* mpParams = nullptr;
        bool mbLastOfFrame = false;
    };
    // One step of a phase; each phase is a table of them, in their order. mRun does the step and
    // answers whether it finished; mpName, where set, is then reported to the observer; mSkip,
    // where set, leaves the step out (nothing runs or is reported) when it answers true.
    struct PhaseStep {
        const char* mpName;
        bool (*mRun)(CSGame& game, const PhaseArgs& args);
        bool (*mSkip)(const CSGame& game, const PhaseArgs& args) = nullptr;
    };

    // Runs the steps in order. With stopWhenUnfinished (Prepare, Release) the first step that did
    // not finish, or whose report the observer refused, ends the phase with false; otherwise every
    // step runs and the phase answers true.
    bool RunPhase(std::span<const PhaseStep> steps, const PhaseArgs& args, bool stopWhenUnfinished);
    // Reports a step to the observer; a step that returned result stays unfinished when the
    // observer answers false.
    bool Step(const char* name, bool result = true);
    bool ReadSkuConfigFile();
    // With the configuration file naming the online services: the device account's stand-in
    // ("DeviceAccountId", "DeviceAccountToken") and the online services, attached to the network
    // manager. Without it, or when they cannot be made, the game stays offline. Safe to repeat.
    void PrepareOnlineServices();
    bool StartHost(const PhaseArgs& args);
    void SendBootTelemetry();
    void SendShutdownTelemetry();
    void CalculateFPS();

    CSHardware::CSHardware mHardware;
    int miWidth = 0;
    int miHeight = 0;
    CSGraphics::CSGraphics mGraphics;
    CsFontManager::CsFontManager mFontManager;
    CsResource::CsResources mResources;
    CSSound::CSSoundManager mSoundManager;
    CSSystem::SaveGameManager2 mSaveGameManager;
    CSSystem::AchievementsIOS mAchievements;
    CSInputManager::CSInputManager mInputManager;
    CSNetwork::NetworkManager mNetworkManager;
    CSNetwork::OnlineServices mOnlineServices;
    CSNetwork::NetworkInputInterface mNetworkInputInterface;
    CSNetwork::NetworkManagerState mNetworkManagerState;
    CSNetwork::TelemetryInterface mTelemetryInterface;
    CSPlayer::PlayerManager mPlayerManager;
    CSSystem::SnapshotMananger mSnapshotManager;
    ::CSGame::PelmarInterfaceIOS mPelmarInterface;
    CSGraphics::MoviePlayer mMoviePlayer;
    CS::LeaderboardManager mLeaderboardManager;
    // The first is made and destroyed but given no work; the second serves the sound manager and
    // lets a waiting thread run its jobs.
    Vy::Jobs::JobScheduler mJobScheduler;
    Vy::Jobs::JobScheduler mSoundJobScheduler;
    CS::VirtualKeyboardManager mVirtualKeyboardManager;

    HgxDev::ConfigFileParser mSkuConfigParser;
    bool mbSkuConfigRead = false;

    int miBootTelemetryState = 0;
    HgxSystem::Timer mSessionTimer;
    bool mbShutdownTelemetrySent = false;

    std::uint64_t muLastFrameTime = 0;
    std::uint64_t muTimerFrequency = 0;
    float mfCurrentFPS = 0.0f;
    float mafLastFPS[KI_FPS_RING_SIZE] = {};
    int miFrameCount = 0;
    float mfFPSSum = 0.0f;
    float mfAverageFPS = 0.0f;
    float mfLowestFPS = KF_LOWEST_FPS_START;
    std::uint32_t muLastFrameMicroseconds = 0;

    HgxInput::TouchEvents mTouchEvents;

    iOSInterface* mpIOSInterface = nullptr;

    bool mbSkipMenusPreference = false;
    bool mbShowFPSPreference = false;
    bool mbDrawShadowsPreference = false;
    int miShaderPreference = 1;

    HgxSystem::Timer mUpdateTimer;

    StepObserver mStepObserver;
    HostHooks mHost;

    static char sSkuConfigBuffer[KI_SKU_CONFIG_SIZE];
};

} // namespace CSGame

// The platform game object of the process: set by Construct (the application shell also sets it
// when it creates the object), null again after Destruct. The platform service facade reaches
// every service through it.
extern CSGame::CSGame* gpMaingame;

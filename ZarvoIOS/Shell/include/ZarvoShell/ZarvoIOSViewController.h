#pragma once
// The view controller: creates and prepares the one platform game object and drives it from the
// display link. Each tick runs between one and three fixed updates (as the frame-rate manager
// decides), renders and presents one frame. It also turns touches into the game object's touch
// points, passes pause, resume and audio interruptions on, logs in to the platform's game
// service, shows the achievements view when the game asks, and shows the update alerts.
//
// Game states: 0 created, 1 preparing, 3 running, 4 quitting (the game asked to quit: the game
// object is released and destroyed, then the frame step does nothing).

#include <memory>
#include <string>

#include "CSGame/CSGame.h"
#include "CSGame/CSGamePrepareParams.h"
#include "CSHardware/iOSInterface.h"
#include "CSHardware/iOSInterfaceHost.h"
#include "HgxSystem/FrameRateManager.h"
#include "Platform/AudioSession.h"
#include "Platform/DisplayLink.h"
#include "ZarvoShell/EAGLView.h"
#include "ZarvoShell/MobileSdkHost.h"
#include "ZarvoShell/MobileSdkScreen.h"

namespace ZarvoShell {

class ZarvoIOSViewController final : public iOSInterfaceHost, public Platform::AudioSessionDelegate {
public:
    enum EGameState {
        E_GAME_STATE_CREATED = 0,
        E_GAME_STATE_PREPARING = 1,
        E_GAME_STATE_RUNNING = 3,
        E_GAME_STATE_QUITTING = 4,
    };

    // Prepare and Release are retried this many times at most (by default) before the run fails.
    static constexpr int KI_MAX_PREPARE_ATTEMPTS = 1000;
    static constexpr int KI_MAX_RELEASE_ATTEMPTS = 1000;
    // A touch that ends within this many points of where it began is a tap.
    static constexpr float KF_TAP_RADIUS_POINTS = 25.0f;
    static constexpr const char* K_GAME_TITLE = "Torvane Zarvo!";

    ZarvoIOSViewController();
    ~ZarvoIOSViewController();
    ZarvoIOSViewController(const ZarvoIOSViewController&) = delete;
    ZarvoIOSViewController& operator=(const ZarvoIOSViewController&) = delete;

    // Creates the GL context and the view; state 0.
    void awakeFromNib();
    // Makes the mobile SDK (its core and stacks, attached to its function interface), registers
    // the event handler with it and starts it; picks the SDK language.
    void viewDidLoad();
    // One turn of the mobile SDK's run loop (its 1/6 s timer, its transfers' results); the main
    // loop calls it once a frame. Nothing before the view has loaded.
    void PumpMobileSdk();
    // The mobile SDK once the view has loaded, else null.
    MobileSdkHost* getMobileSdk() { return mpMobileSdk.get(); }
    // The SDK's windows over the game once the view is made, else null.
    MobileSdkScreen* getMobileSdkScreen() { return mpSdkScreen.get(); }
    // Creates, constructs and prepares the game object; state 3. False (with a message on
    // stderr) when the game object could not be prepared.
    bool Prepare();
    // The display link's tick.
    void Update();
    // Releases and destructs the game object; nothing when there is none or after a fatal
    // error. The quit path runs it; the program runs it at the end of every other run, as the
    // system reclaims a process.
    void ReleaseGame();

    void startAnimation();
    void stopAnimation();
    void setAnimationFrameInterval(int interval);
    int getAnimationFrameInterval() const { return miAnimationFrameInterval; }
    bool isAnimating() const { return mbAnimating; }

    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void beginInterruption() override;
    void endInterruption() override;
    void HandleMusicChanged();
    void defaultsChanged() { SetPreferences(); }
    void SetPreferences();

    bool IsGameCenterAPIAvailable() const;
    void LogIntoGameCentre();
    void ShowAchievements();
    void achievementViewControllerDidFinish();
    void ShowUpdateRequiredMessage();
    void alertViewDidDismiss(int tag, int buttonIndex);
    void SetUpdateRequired(bool required) { mbUpdateRequired = required; }
    void PresentFrameBuffer();

    // Touch handlers: location in view points. A touch that begins over the SDK's UI goes to it
    // alone, to its end.
    void touchesBegan(float x, float y);
    void touchesMoved(float x, float y);
    void touchesEnded(float x, float y);
    void touchesCancelled(float x, float y);

    // Landscape only (3 and 4), and nothing while the social UI is showing.
    bool shouldAutorotateToInterfaceOrientation(int orientation);
    void viewWillAppear() { startAnimation(); }
    void viewWillDisappear() { stopAnimation(); }

    int getUserInterfaceIdiom();
    bool isDeviceIphone() { return getUserInterfaceIdiom() == 0; }
    bool isDeviceIpad() { return getUserInterfaceIdiom() == 1; }

    // iOSInterfaceHost.
    const char* GetPelmarLandingPage() const override;
    void SetPelmarLandingPage(const char* landingPage) override;
    const char* GetPlatform() const override;

    // The SDK language for the user's first preferred language.
    static std::string SdkLanguageFor(const std::string& preferred);

    EGameState getGameState() const { return meGameState; }
    EAGLView* getView() { return mpView.get(); }
    iOSInterface* getIOSInterface() { return &mIOSInterface; }
    int getNumUpdatesNextFrame() const { return miNumUpdates; }
    // The last frame's update count.
    int getLastFrameUpdates() const { return miLastFrameUpdates; }
    // Changes both bounds (tests).
    void setMaxAttempts(int attempts) { miMaxAttempts = attempts; }
    // Prepare or Release never finished.
    bool getFatal() const { return mbFatal; }
    // Applied to the game object right after it is created (tests).
    void SetGameStepObserver(CSGame::CSGame::StepObserver observer)
    {
        mGameStepObserver = std::move(observer);
    }

private:
    void RunOneFrameNow();
    // Whether the pixel point lies within the tap radius of where the touch began.
    bool WithinTapRadius(float px, float py) const;

    EGameState meGameState = E_GAME_STATE_CREATED;
    bool mbAnimating = false;
    int miAnimationFrameInterval = 2;
    std::unique_ptr<Platform::DisplayLink> mpDisplayLink;
    int miMusicObserver = 0;
    int miDefaultsObserver = 0;
    bool mbHasLandingPage = false;
    std::string mPelmarLandingPage;
    float mfTapStartX = 0.0f;
    float mfTapStartY = 0.0f;
    bool mbCanTap = false;

    // Outlives the game object, which may call the SDK until it is gone.
    std::unique_ptr<MobileSdkHost> mpMobileSdk;
    std::unique_ptr<EAGLView> mpView;
    // Made with the view, before the SDK makes any window; outlives the SDK's windows.
    std::unique_ptr<MobileSdkScreen> mpSdkScreen;
    std::unique_ptr<CSGame::CSGame> mpGame;
    iOSInterface mIOSInterface;
    CSGame::CSGamePrepareParams mGameInitParams;
    HgxSystem::FrameRateManager mFrameRateManager;
    int miNumUpdates = 1;
    int miLastFrameUpdates = 0;
    int miWidth = 0;
    int miHeight = 0;
    bool mbUpdateRequired = false;
    bool mbShowingUpdateRequiredMessage = false;
    bool mbSkipMenusPreference = false;
    bool mbShowFPSPreference = false;
    bool mbDrawShadowsPreference = false;
    int miDeviceUIIdiom = -1;
    std::string mHardwareString;
    mutable std::string mPlatform;
    bool mbFatal = false;
    int miMaxAttempts = KI_MAX_PREPARE_ATTEMPTS;
    CSGame::CSGame::StepObserver mGameStepObserver;
};

} // namespace ZarvoShell

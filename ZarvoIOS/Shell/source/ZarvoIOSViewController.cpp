/*
 * Owns the view, the game object and the display link, and drives one frame of the game for each
 * tick of the link. awakeFromNib makes the view, viewDidLoad starts the mobile SDK, Prepare builds
 * the game and sets the state to running, and startAnimation makes the link that calls Update. The
 * game is reached through mpGame and the global gpMaingame; the global turns null on release, so
 * the handlers test it first. Touches and presented frames go through the SDK's screen before they
 * reach the game or the display.
 */
#include "ZarvoShell/ZarvoIOSViewController.h"

#include <cstdio>

#include "Platform/Alerts.h"
#include "Platform/Bundle.h"
#include "Platform/Device.h"
#include "Platform/GLContext.h"
#include "Platform/GameService.h"
#include "Platform/MusicPlayer.h"
#include "Platform/Paths.h"
#include "Platform/UrlOpener.h"
#include "Platform/UserDefaults.h"
#include "CSResources/CsResources.h"
#include "XnaSystem/FileStream.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoShell/MobileSdkBridge.h"
#include "ZarvoShell/ShellGlobals.h"
#include "zelk/Zelk.h"

namespace ZarvoShell {
namespace {

// The frame-rate manager's period and tolerance: single-precision 100/3 and 10/3 ms.
constexpr float KF_PERIOD_MS = 33.333332f;
// A tenth of the period: 33.3 ms give 3.3 ms.
constexpr float KF_TOLERANCE_MS = 3.3333333f;
constexpr int KI_ALERT_TAG_UPDATE_REQUIRED = 60;

// The local player's name while nobody is signed in to the SDK: the guest profile's text of the
// current language, read in place (the player manager copies it each update), or none.
const char16_t* GuestPlayerName()
{
    constexpr ZarvoLib::StringId::EStringId id = ZarvoLib::StringId::PROFILES_GUEST_PROFILE;
    // HasString is asked first, so the table is not read for a text the current language lacks.
    return ZarvoLib::LanguageManager::HasString(id) ? ZarvoLib::LanguageManager::Strings[id].mText.c_str()
                                                    : nullptr;
}

} // namespace

ZarvoIOSViewController::ZarvoIOSViewController() = default;

// Both observers call back into this object, so they are removed before its members go. An id of 0
// means that none was added. The global is cleared only if it still points to this controller's
// game.
ZarvoIOSViewController::~ZarvoIOSViewController()
{
    stopAnimation();
    if (miMusicObserver != 0)
        Platform::MusicPlayer::RemoveObserver(miMusicObserver);
    if (miDefaultsObserver != 0)
        Platform::UserDefaults::RemoveChangeObserver(miDefaultsObserver);
    if (gpMaingame == mpGame.get())
        gpMaingame = nullptr;
    SetMobileSdkViewController(nullptr);
}

void ZarvoIOSViewController::awakeFromNib()
{
    meGameState = E_GAME_STATE_CREATED;
    // OpenGL ES 2.0 only: the renderer needs shaders, so there is no ES 1 fallback.
    const bool hasContext = Platform::GLContext::Create();
    if (!hasContext)
        std::fprintf(stderr, "zarvo: no OpenGL ES 2.0 context (%s); nothing will be drawn\n",
                     Platform::GLContext::GetError().c_str());
    // The view is landscape: the portrait screen's height is its width.
    const Platform::Device::ScreenFrame frame = Platform::Device::GetApplicationFrame();
    // Height and width change places here: a portrait screen of 320 by 480 points gives a view 480
    // wide and 320 high.
    mpView = std::make_unique<EAGLView>(frame.mfHeight, frame.mfWidth);
    if (!mpSdkScreen)
        mpSdkScreen = std::make_unique<MobileSdkScreen>(frame.mfHeight, frame.mfWidth,
                                                        Platform::Device::GetScreenScale());
    mpView->setContext(hasContext);
    mpView->setFramebuffer();

    mbAnimating = false;
    // Counted in display refreshes: at 60 Hz, every second refresh gives 30 ticks a second, which
    // fits the frame-rate manager's period of 33.3 ms. The value takes effect when startAnimation
    // makes a link.
    miAnimationFrameInterval = 2;
    mpDisplayLink.reset();
    // Added long before the game exists; HandleMusicChanged ignores the calls that come before the
    // running state.
    miMusicObserver = Platform::MusicPlayer::AddObserver([this]() { HandleMusicChanged(); });
    mbCanTap = false;
}

// Maps a system language to one of the eight codes, by the whole text or by its first two letters.
// "fr" and "fr-CA" both give "fr", "zh-Hans" gives "zh", while "pt-BR" and an empty string match
// nothing and give "en".
std::string ZarvoIOSViewController::SdkLanguageFor(const std::string& preferred)
{
    static const char* const kCodes[] = {"en", "fr", "de", "it", "es", "ja", "ko", "zh"};
    for (const char* code : kCodes) {
        if (preferred == code)
            return code;
        if (preferred.size() > 2 && preferred.compare(0, 2, code) == 0)
            return code;
    }
    return "en";
}

void ZarvoIOSViewController::viewDidLoad()
{
    miDefaultsObserver = Platform::UserDefaults::AddChangeObserver([this]() { defaultsChanged(); });
    SetMobileSdkViewController(this);
    // A host that was already set is kept. Make can also give none, and PumpMobileSdk then does
    // nothing.
    if (!mpMobileSdk) {
        mpMobileSdk = MobileSdkHost::Make();
        if (mpMobileSdk) {
            std::printf("zarvo: the mobile SDK is made and attached (server: %s)\n",
                        mpMobileSdk->HasServer() ? mpMobileSdk->GetServerAddress().c_str()
                                                 : "none configured");
            std::fflush(stdout);
        }
    }
    // Registered before the start, so an event raised while Pelmar starts already finds its
    // handler.
    RegisterHandler(&MTX_EventHandler);
    StartPelmar(false);
    SetGameWindow(mpSdkScreen ? mpSdkScreen->GetGameWindow() : nullptr);
    SetGameName(ZelkDictionary{{"en", K_GAME_TITLE}});
    SetPelmarUIMode(PELMAR_UI_MODE_AUTO);
    // The first entry is the user's preferred language. An empty list is passed on as an empty
    // string, which ends as "en".
    const std::vector<std::string> languages = Platform::UserDefaults::GetStringArray("AppleLanguages");
    const std::string language = SdkLanguageFor(languages.empty() ? "" : languages[0]);
    SetLanguage(language.c_str());
}

void ZarvoIOSViewController::PumpMobileSdk()
{
    if (mpMobileSdk)
        mpMobileSdk->Pump();
}

// Builds the game and brings it to the running state. Returns false, with mbFatal set, if the game
// is still not prepared after miMaxAttempts tries; the state then stays at preparing, so Update
// does nothing at its ticks.
bool ZarvoIOSViewController::Prepare()
{
    mIOSInterface.Construct(this);
    mGameInitParams.miArgc = gArgc;
    mGameInitParams.mppArgv = gArgv;

    mpGame = std::make_unique<CSGame::CSGame>();
    // Set this early because SetPreferences, called below, works through the global and would
    // return without effect while it is null.
    gpMaingame = mpGame.get();
    mpGame->BindHost(ZarvoHarness::ZarvoHarness::GetGameHooks());
    if (mGameStepObserver)
        mpGame->SetStepObserver(mGameStepObserver);
    // Kept in a member, so the pointer passed to Construct stays valid after this method returns.
    mHardwareString = mpView->GetHardwareString();
    mpGame->Construct(mHardwareString.c_str());
    mpGame->GetPlayerManager()->SetGuestNameSource(&GuestPlayerName);
    mpGame->SetIOSInterface(&mIOSInterface);
    SetPreferences();

    // The data root is the bundle's "IOS" folder with a "/"; the documents root has none.
    const std::string dataRoot = Platform::Bundle::GetResourceDirectory() + "/";
    CsResource::CsResources::RegisterDataRoot(dataRoot.c_str());
    CsResource::CsResources::RegisterDocumentsRoot(Platform::Paths::GetDocumentsDirectory().c_str());

    // Static for the same reason: the text behind the pointer given to the game outlives this
    // call.
    static std::string sBundleId;
    sBundleId = Platform::Bundle::GetIdentifier();
    mpGame->SetBundleId(sBundleId.c_str());

    // The API layer's files find their paths through the resource service.
    System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;

    mFrameRateManager.Construct(KF_PERIOD_MS, KF_TOLERANCE_MS);
    // Update and the music, audio and pause handlers act only in the running state, so nothing
    // steps the game while it is half prepared.
    meGameState = E_GAME_STATE_PREPARING;

    const Platform::Device::ScreenFrame frame = Platform::Device::GetApplicationFrame();
    // Without a context the scale comes from the device instead of the view, so the game still
    // gets a real size.
    const float scale = mpView->hasContext() ? mpView->getScale() : Platform::Device::GetScreenScale();
    mIOSInterface.Prepare();
    // Read here once because changes of the music before the running state are ignored.
    mIOSInterface.setUserMusicPlaying(Platform::MusicPlayer::GetPlaybackState() ==
                                      Platform::MusicPlayer::E_PLAYBACK_PLAYING);
    // In pixels and still portrait: 320 by 480 points at scale 2 give a width of 640 and a height
    // of 960, and the game is then prepared as 960 by 640.
    miWidth = static_cast<int>(frame.mfWidth * scale);
    miHeight = static_cast<int>(frame.mfHeight * scale);

    // The portrait height is the landscape width. A service that never finishes preparing
    // would hang the start for ever: give up after a bound.
    int attempts = 0;
    while (!mpGame->Prepare(miHeight, miWidth, &mGameInitParams)) {
        // Counted before the comparison, so Prepare is called at most miMaxAttempts times: with a
        // bound of 3, the third failure gives up.
        if (++attempts >= miMaxAttempts) {
            std::fprintf(stderr,
                         "zarvo: fatal: the platform services did not finish preparing after %d "
                         "attempts\n",
                         attempts);
            mbFatal = true;
            return false;
        }
    }

    mpGame->SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
    // The view's framebuffer keeps its pixels from one frame to the next, so a loading screen's
    // frame that would draw the very picture it shows keeps it instead.
    mpGame->GetGraphicsSystem()->SetKeepStillFrames(true);
    LogIntoGameCentre();
    mFrameRateManager.Prepare();
    meGameState = E_GAME_STATE_RUNNING;
    return true;
}

// One tick of the display link: updates, rendering, presenting, then the wait that decides how
// many updates the next tick makes. A quit takes two ticks: the first sees the request and changes
// the state without drawing, the second releases the game.
void ZarvoIOSViewController::Update()
{
    if (meGameState == E_GAME_STATE_QUITTING) {
        ReleaseGame();
        return;
    }
    if (meGameState != E_GAME_STATE_RUNNING || gpMaingame == nullptr)
        return;
    if (gpMaingame->GetQuitRequested()) {
        meGameState = E_GAME_STATE_QUITTING;
        return;
    }
    gpMaingame->SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
    mFrameRateManager.StartUpdateFrame(HgxSystem::E_FRAME_RATE_MANAGER_CATCH_UP, false);
    // The auto-login report of the mobile SDK reaches the game object between updates.
    if (mbSetDeroRurinInProgress) {
        // Both flags are cleared once the report is handed over, so each report reaches the game a
        // single time.
        gpMaingame->SetPelmarDeroRurinInProgress(mbDeroRurinInProgress);
        mbSetDeroRurinInProgress = false;
        mbDeroRurinInProgress = false;
    }
    // Only the last update of a frame gets true: with three updates the values are false, false,
    // true. With a count of 0 the frame is drawn without any update.
    for (int i = 0; i < miNumUpdates; ++i)
        gpMaingame->Update(i == miNumUpdates - 1);
    miLastFrameUpdates = miNumUpdates;
    if (gpMaingame->WantToShowAchievements())
        ShowAchievements();
    mpView->setFramebuffer();
    gpMaingame->RenderBegin();
    gpMaingame->Render();
    gpMaingame->RenderEnd();
    PresentFrameBuffer();
    // The count is used by the next call of Update, not by this one.
    miNumUpdates = mFrameRateManager.UpdatePostRenderWait(1, 3);
}

// Takes down in the order the parts depend on each other: the game is released while the iOS
// interface still works, and destructed before the interface is. Calling it again is harmless to
// the game, since the global is null by then. After a fatal failure it does nothing, and the
// global keeps pointing to the game.
void ZarvoIOSViewController::ReleaseGame()
{
    if (gpMaingame == nullptr || mbFatal)
        return;
    int attempts = 0;
    while (!gpMaingame->Release()) {
        if (++attempts >= miMaxAttempts) {
            std::fprintf(stderr,
                         "zarvo: fatal: the platform services did not finish releasing after %d "
                         "attempts\n",
                         attempts);
            mbFatal = true;
            return;
        }
    }
    mIOSInterface.Release();
    gpMaingame->Destruct();
    mIOSInterface.Destruct();
    // Only the global is cleared; mpGame holds the object until it is replaced or the controller
    // is destroyed.
    gpMaingame = nullptr;
}

// Makes a single update and draws it at once, outside the frame-rate manager, so miNumUpdates and
// the manager's timing are left as they are.
void ZarvoIOSViewController::RunOneFrameNow()
{
    if (gpMaingame == nullptr || meGameState != E_GAME_STATE_RUNNING)
        return;
    gpMaingame->SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
    gpMaingame->Update(true);
    mpView->setFramebuffer();
    gpMaingame->RenderBegin();
    gpMaingame->Render();
    gpMaingame->RenderEnd();
    PresentFrameBuffer();
}

void ZarvoIOSViewController::startAnimation()
{
    // Already running: a second link would call Update twice as often, so one frame is drawn
    // instead.
    if (mpDisplayLink) {
        RunOneFrameNow();
        return;
    }
    mpDisplayLink = std::make_unique<Platform::DisplayLink>([this]() { Update(); });
    mpDisplayLink->setFrameInterval(miAnimationFrameInterval);
    mbAnimating = true;
}

void ZarvoIOSViewController::stopAnimation()
{
    // Makes repeated calls harmless, such as the one in the destructor after the application has
    // already stopped the loop.
    if (!mbAnimating)
        return;
    mpDisplayLink.reset();
    mbAnimating = false;
}

void ZarvoIOSViewController::setAnimationFrameInterval(int interval)
{
    if (interval < 1)
        return;
    miAnimationFrameInterval = interval;
    // A link gets its interval when it is made, so a running one is replaced. It has to be stopped
    // first, or startAnimation would find the old link and only draw a frame.
    if (mbAnimating) {
        stopAnimation();
        startAnimation();
    }
}

void ZarvoIOSViewController::applicationWillResignActive()
{
    if (meGameState != E_GAME_STATE_RUNNING || gpMaingame == nullptr)
        return;
    // The sound stops and the game is asked to pause. applicationDidBecomeActive starts the sound
    // again but does not take the pause back.
    gpMaingame->GetSoundManager()->StopDac(true);
    gpMaingame->RequestPause();
}

void ZarvoIOSViewController::applicationDidBecomeActive()
{
    ShowUpdateRequiredMessage();
    if (meGameState == E_GAME_STATE_RUNNING && gpMaingame != nullptr)
        gpMaingame->GetSoundManager()->StartDac(true);
}

void ZarvoIOSViewController::beginInterruption()
{
    // The session is switched whatever the game's state; the sound output follows only when a game
    // runs. endInterruption activates the session first, so the output starts on an active one.
    Platform::AudioSession::SetActive(false);
    if (meGameState == E_GAME_STATE_RUNNING && gpMaingame != nullptr)
        gpMaingame->GetSoundManager()->StopDac(true);
}

void ZarvoIOSViewController::endInterruption()
{
    Platform::AudioSession::SetActive(true);
    if (meGameState == E_GAME_STATE_RUNNING && gpMaingame != nullptr)
        gpMaingame->GetSoundManager()->StartDac(true);
}

void ZarvoIOSViewController::HandleMusicChanged()
{
    // Before this state the iOS interface may not be constructed yet; Prepare reads the playback
    // state itself.
    if (meGameState != E_GAME_STATE_RUNNING)
        return;
    mIOSInterface.setUserMusicPlaying(Platform::MusicPlayer::GetPlaybackState() ==
                                      Platform::MusicPlayer::E_PLAYBACK_PLAYING);
}

void ZarvoIOSViewController::SetPreferences()
{
    // The settings bundle is never read, so the three flags stay false.
    if (gpMaingame == nullptr)
        return;
    gpMaingame->SetSkipMenusPreference(mbSkipMenusPreference);
    gpMaingame->SetShowFPSPreference(mbShowFPSPreference);
    gpMaingame->SetDrawShadowsPreference(mbDrawShadowsPreference);
}

bool ZarvoIOSViewController::IsGameCenterAPIAvailable() const
{
    return Platform::GameService::IsAvailable();
}

void ZarvoIOSViewController::LogIntoGameCentre()
{
    if (!IsGameCenterAPIAvailable())
        return;
    // The answer may come after the game is released, so the global is tested when the answer
    // arrives, not when the login is asked for.
    Platform::GameService::AuthenticateLocalPlayer([](bool authenticated) {
        if (gpMaingame != nullptr)
            gpMaingame->SetIsLoggedIntoGamecentre(authenticated);
    });
}

void ZarvoIOSViewController::ShowAchievements()
{
    // Cleared before the login test. Otherwise a player who is not logged in would leave the
    // request standing, and Update would come here at every frame.
    gpMaingame->SetWantsToShowAchievements(false);
    if (!gpMaingame->GetIsLoggedIntoGamecentre())
        return;
    Platform::GameService::ShowAchievementsView([this]() { achievementViewControllerDidFinish(); });
    gpMaingame->SetIsShowingAchievements(true);
}

void ZarvoIOSViewController::achievementViewControllerDidFinish()
{
    if (gpMaingame != nullptr)
        gpMaingame->SetIsShowingAchievements(false);
}

void ZarvoIOSViewController::ShowUpdateRequiredMessage()
{
    if (!mbUpdateRequired || mbShowingUpdateRequiredMessage)
        return;
    Platform::Alerts::Alert alert;
    alert.mTitle = Platform::Bundle::GetLocalizedString("UPDATE_REQUIRED_TITLE", "", "InfoPlist");
    alert.mMessage = Platform::Bundle::GetLocalizedString("UPDATE_REQUIRED", "", "InfoPlist");
    alert.mButtons.push_back(Platform::Bundle::GetLocalizedString("MENU_OK", "", "InfoPlist"));
    alert.miTag = KI_ALERT_TAG_UPDATE_REQUIRED;
    // Set before the alert is shown, so that a dismissal reported during Show is not overwritten
    // afterwards. While it is set, further activations show no second alert.
    mbShowingUpdateRequiredMessage = true;
    Platform::Alerts::Show(alert,
                           [this](int button) { alertViewDidDismiss(KI_ALERT_TAG_UPDATE_REQUIRED, button); });
}

void ZarvoIOSViewController::alertViewDidDismiss(int tag, int buttonIndex)
{
    // A required update opens the product page whichever button closes the alert; a recommended
    // one does so only for button 0.
    if (tag == KI_ALERT_TAG_UPDATE_REQUIRED || (tag == KI_ALERT_TAG_UPDATE_RECOMMENDED && buttonIndex == 0))
        Platform::UrlOpener::OpenURL(GetProductBuyURL(DEVICE_BUILD_TYPE_UNIVERSAL));
    // The required update stays required: the alert returns at the next activation.
    if (tag == KI_ALERT_TAG_UPDATE_REQUIRED)
        mbShowingUpdateRequiredMessage = false;
}

void ZarvoIOSViewController::PresentFrameBuffer()
{
    // The SDK's windows over the game's picture, when any shows; the layer of a UI that closed
    // is freed.
    if (mpSdkScreen && mpView->hasContext()) {
        if (MobileSdkScreen::IsShowing()) {
            mpView->setFramebuffer();
            mpSdkScreen->Present(mpView->getFramebufferWidth(), mpView->getFramebufferHeight());
            // The layer is now part of the framebuffer's picture: the game's next frame draws
            // whole again, so a layer that closed or changed is never left in a kept picture.
            if (mpGame)
                mpGame->GetGraphicsSystem()->ForgetKeptFrame();
        } else {
            mpSdkScreen->ReleaseLayerWhenHidden();
        }
    }
    mpView->presentFramebuffer();
}

// Coordinates are in pixels while the radius is given in points, so it is scaled first: at scale 2
// it covers twice as many pixels. Comparing squares needs no root, and a point exactly on the
// circle counts as inside.
bool ZarvoIOSViewController::WithinTapRadius(float px, float py) const
{
    const float radius = KF_TAP_RADIUS_POINTS * mpView->getScale();
    const float dx = px - mfTapStartX, dy = py - mfTapStartY;
    return dx * dx + dy * dy <= radius * radius;
}

void ZarvoIOSViewController::touchesBegan(float x, float y)
{
    // The SDK's screen is asked first, and a touch it takes never reaches the game. The other
    // touch handlers do the same.
    if (mpSdkScreen && mpSdkScreen->TouchBegan(x, y))
        return;
    if (gpMaingame == nullptr)
        return;
    const float px = x * mpView->getScale(), py = y * mpView->getScale();
    mfTapStartX = px;
    mfTapStartY = py;
    gpMaingame->AddTapDownPoint(px, py);
    gpMaingame->AddHoldPoint(px, py);
    // Every touch that reaches the game starts as a possible tap, measured from the point stored
    // above.
    mbCanTap = true;
}

void ZarvoIOSViewController::touchesMoved(float x, float y)
{
    if (mpSdkScreen && mpSdkScreen->TouchMoved(x, y))
        return;
    if (gpMaingame == nullptr)
        return;
    const float px = x * mpView->getScale(), py = y * mpView->getScale();
    // Not set again until the next touch begins: a finger that leaves the radius and comes back
    // makes no tap.
    if (mbCanTap && !WithinTapRadius(px, py))
        mbCanTap = false;
    gpMaingame->AddHoldPoint(px, py);
}

void ZarvoIOSViewController::touchesEnded(float x, float y)
{
    if (mpSdkScreen && mpSdkScreen->TouchEnded(x, y))
        return;
    if (gpMaingame == nullptr)
        return;
    const float px = x * mpView->getScale(), py = y * mpView->getScale();
    // The end point is tested too, because a touch can end far away without a move in between.
    if (mbCanTap && WithinTapRadius(px, py)) {
        gpMaingame->AddTapPoint(px, py);
        mbCanTap = false;
    }
    gpMaingame->AddTouchesEndedPoint(px, py);
    // Negative coordinates lie outside the screen and replace the last held point once the finger
    // is up.
    gpMaingame->AddHoldPoint(-1.0f, -1.0f);
}

void ZarvoIOSViewController::touchesCancelled(float x, float y)
{
    if (mpSdkScreen && mpSdkScreen->TouchCancelled(x, y))
        return;
    if (gpMaingame == nullptr)
        return;
    // A cancelled touch adds neither a tap nor an end point; only the held point is replaced.
    gpMaingame->AddHoldPoint(-1.0f, -1.0f);
}

bool ZarvoIOSViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    // Tested first, so the game is not told of a new orientation while Pelmar's UI shows.
    if (mbShowingPelmarUI)
        return false;
    if (orientation == 3 || orientation == 4) {
        GameOrientationChanged(orientation);
        return true;
    }
    return false;
}

int ZarvoIOSViewController::getUserInterfaceIdiom()
{
    // A negative value means the device has not been asked yet; the answer is then kept for later
    // calls.
    if (miDeviceUIIdiom < 0)
        miDeviceUIIdiom = Platform::Device::GetUserInterfaceIdiom();
    return miDeviceUIIdiom;
}

const char* ZarvoIOSViewController::GetPelmarLandingPage() const
{
    return mbHasLandingPage ? mPelmarLandingPage.c_str() : nullptr;
}

// Keeps its own copy, since callers pass pointers into strings of theirs. The flag tells no page
// from an empty one: null makes the getter return null, while "" makes it return an empty string.
void ZarvoIOSViewController::SetPelmarLandingPage(const char* landingPage)
{
    mbHasLandingPage = landingPage != nullptr;
    mPelmarLandingPage = landingPage ? landingPage : "";
}

const char* ZarvoIOSViewController::GetPlatform() const
{
    // Stored in a member because a pointer into a temporary string would be dead on return. The
    // next call writes the member again, so callers should not hold the pointer across calls.
    mPlatform = mpView ? mpView->GetPlatform() : Platform::Device::GetMachineIdentifier();
    return mPlatform.c_str();
}

} // namespace ZarvoShell

/*
 * Passes the application's life-cycle events on to the view controller it owns and to the Zelk
 * functions. Construction wakes the controller; launching loads its view, sets the landing page
 * and prepares the game. The frame loop is not started by launching but by
 * applicationDidBecomeActive, and it stops again when the application resigns or terminates.
 */
#include "ZarvoShell/ZarvoIOSAppDelegate.h"

#include "Platform/AudioSession.h"
#include "Platform/Push.h"
#include "zelk/Zelk.h"

namespace ZarvoShell {

ZarvoIOSAppDelegate::ZarvoIOSAppDelegate() : mpViewController(std::make_unique<ZarvoIOSViewController>())
{
    mpViewController->awakeFromNib();
}

bool ZarvoIOSAppDelegate::didFinishLaunchingWithOptions(const LaunchOptions& options)
{
    // Errors of the audio session are ignored.
    Platform::AudioSession::SetCategory(Platform::AudioSession::ECategory::Ambient);
    Platform::AudioSession::SetDelegate(mpViewController.get());
    Platform::AudioSession::SetActive(true);
    // Must come before Prepare: it starts Pelmar and sets its language, and the game is built
    // after that.
    mpViewController->viewDidLoad();
    if (options.mbFromNotification && options.mbHasLandingPage)
        mpViewController->SetPelmarLandingPage(options.mLandingPage.c_str());
    else
        mpViewController->SetPelmarLandingPage(nullptr);
    // The result is held back until the end, so the push registration below is made even when the
    // preparation gives up.
    const bool prepared = mpViewController->Prepare();
    // Badge, sound and alert.
    Platform::Push::RegisterForRemoteNotifications(7, [this](const std::vector<std::uint8_t>& token) {
        didRegisterForRemoteNotificationsWithDeviceToken(token);
    });
    return prepared;
}

void ZarvoIOSAppDelegate::applicationWillResignActive()
{
    PauseZelk();
    mpViewController->stopAnimation();
    mpViewController->applicationWillResignActive();
}

void ZarvoIOSAppDelegate::applicationDidEnterBackground()
{
    SendZelkIntoBackground();
}

void ZarvoIOSAppDelegate::applicationWillEnterForeground()
{
    BringZelkIntoForeground();
}

void ZarvoIOSAppDelegate::applicationDidBecomeActive()
{
    ResumeZelk();
    mpViewController->startAnimation();
    mpViewController->applicationDidBecomeActive();
}

void ZarvoIOSAppDelegate::applicationWillTerminate()
{
    // The game object is not released on this path.
    StopPelmar();
    mpViewController->stopAnimation();
    CleanZelk();
}

void ZarvoIOSAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    const std::vector<std::uint8_t>& token)
{
    RegisterDeviceToken(token);
}

void ZarvoIOSAppDelegate::didReceiveRemoteNotification(bool hasLandingPage, const std::string& landingPage)
{
    ZelkDictionary payload;
    // Without a landing page Zelk still hears of the notification, through an empty payload, and
    // the null below clears the page an earlier one left.
    if (hasLandingPage)
        payload["custom_LANDING_PAGE"] = landingPage;
    ZelkNotifyRemoteNotification(payload);
    mpViewController->SetPelmarLandingPage(hasLandingPage ? landingPage.c_str() : nullptr);
}

bool ZarvoIOSAppDelegate::handleOpenURL(const std::string& url)
{
    HandleOpenURL(url.c_str());
    return true;
}

} // namespace ZarvoShell

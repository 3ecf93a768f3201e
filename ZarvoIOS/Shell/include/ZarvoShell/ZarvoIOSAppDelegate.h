#pragma once
// The application delegate: receives the application's life-cycle events and passes them to the
// mobile SDK, the display link and the view controller, in the order each event needs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZarvoShell/ZarvoIOSViewController.h"

namespace ZarvoShell {

class ZarvoIOSAppDelegate {
public:
    // What the application was launched with: the push payload's landing page, when launched
    // from a notification.
    struct LaunchOptions {
        bool mbFromNotification = false;
        bool mbHasLandingPage = false;
        std::string mLandingPage;
    };

    // Loads the main interface: creates the view controller (awakeFromNib).
    ZarvoIOSAppDelegate();

    // Sets up the audio session, loads the view, stores the landing page, prepares the game and
    // registers for notifications. False when the game could not be prepared.
    bool didFinishLaunchingWithOptions(const LaunchOptions& options);
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<std::uint8_t>& token);
    // payload: the notification's "custom_LANDING_PAGE" (absent: hasLandingPage false).
    void didReceiveRemoteNotification(bool hasLandingPage, const std::string& landingPage);
    bool handleOpenURL(const std::string& url);

    ZarvoIOSViewController* viewController() { return mpViewController.get(); }

private:
    std::unique_ptr<ZarvoIOSViewController> mpViewController;
};

} // namespace ZarvoShell

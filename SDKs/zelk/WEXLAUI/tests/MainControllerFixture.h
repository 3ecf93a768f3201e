#pragma once
// The main controller over a signed-in social stack (the operations harness: the in-memory
// servers, or the loopback test server over libcurl), with recording screens and the hooks of
// the UI's other components recorded, a game window that is key, and the English text table in the
// core's bundle. The game's events come from the harness; telemetry is read back from the store.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeRegistrationSwitchboard.h"
#include "OperationsFixture.h"
#include "UiTestSupport.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_ScreenHooks.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"

namespace uiTest {

// Every hook the main controller sends, as "<screen> <hook>".
class ScreenLog {
public:
    std::vector<std::string> mCalls;
    void add(const std::string& who, const std::string& what);
    size_t count(const std::string& call) const;
};

class RecordingScreen : public zelk::WEXLAUIViewController {
public:
    RecordingScreen(std::string name, ScreenLog& log);
    void openingView() override;
    void closingView() override;
    void viewWillAppear(bool animated) override;
    void orientationChanged() override;
    void pausingView() override;
    void resumingView() override;

    std::string mName;
    ScreenLog& mLog;
};

class RecordingNews : public zelk::WEXLA_TabsAndTableViewController, public zelk::WEXLA_NewsScreenHooks {
public:
    explicit RecordingNews(ScreenLog& log);
    void leftTabPressed() override;
    void rightTabPressed() override;
    void openingView() override;
    int feedTab() const override;
    void checkResetInvitesBadgeCount() override;
    // Closes the row opened by mbRowOpen, once.
    bool closeOpenRow() override;

    ScreenLog& mLog;
    bool mbRowOpen = false;
};

class RecordingFriends : public zelk::WEXLA_TabsAndTableViewController,
                         public zelk::WEXLA_FriendsScreenHooks {
public:
    explicit RecordingFriends(ScreenLog& log);
    void leftTabPressed() override;
    void showFriendFinder() override;
    void resetInfoForPrivacy() override;
    // Closes the row opened by mbRowOpen, once.
    bool closeOpenRow() override;

    ScreenLog& mLog;
    bool mbRowOpen = false;
};

class RecordingSettings : public RecordingScreen, public zelk::WEXLA_SettingsScreenHooks {
public:
    explicit RecordingSettings(ScreenLog& log);
    void setMMyProfile(fnd::Value profile) override;
    bool hasProfile() const override;

    fnd::Value mProfile;
};

// The main controller with the hooks of the UI's other components recorded.
class RecordingMainController : public zelk::WEXLAUIMainViewController {
public:
    RecordingMainController(zelk::WEXLAUIMainSetup setup, ScreenLog& log);
    using zelk::WEXLAUIMainViewController::loadView;

    bool mbRegShowing = false;
    // The real account flow in place of the recorded hooks.
    bool mbRealAccountFlow = false;

protected:
    void showRegistrationUI() override;
    void closeRegistrationUI() override;
    bool isRegUIShowing() const override;
    void showSigningInPopup(const std::string& text) override;
    void closeReturnToGamePlayView() override;
    void showErrorPopup(const std::string& title, const std::string& message, const std::string& cancel,
                        int priority) override;

private:
    ScreenLog& mLog;
};

struct Telemetered {
    int type;
    std::string value1, value2;
    friend bool operator==(const Telemetered&, const Telemetered&) = default;
};

class MainControllerHarness {
public:
    // The data manager may be null (none). Without a recording disabled dialog the controller makes
    // the real one. adjust may change the setup last (other screens).
    explicit MainControllerHarness(bool loopback = false, int idiom = 0, std::string systemVersion = "5.0",
                                   zelk::WEXLA_DataManagerLink* dataManager = nullptr,
                                   bool recordingDisabledDialog = true,
                                   const std::function<void(zelk::WEXLAUIMainSetup&)>& adjust = {});
    ~MainControllerHarness();

    zelk::WEXLAUIMainViewController& main() { return *mpMain; }
    RecordingMainController& recording() { return *mpMain; }
    void giveFriends();
    void disableUi();
    // The game's events of the UI (122, 123, 125), in order.
    std::vector<int> uiEvents() const;
    // The telemetry recorded so far, of the UI's event types (80000 and up).
    std::vector<Telemetered> telemetry();
    std::string navTitle();

    zelkTest::OperationsHarness mStack;
    fnd::Application mApplication;
    FakeRegistrationSwitchboard mAccountFlow;
    int miDeviceOrientation = 0;
    ScreenLog mLog;
    std::shared_ptr<uik::Window> mpGameWindow;
    std::shared_ptr<RecordingMainController> mpMain;
};

} // namespace uiTest

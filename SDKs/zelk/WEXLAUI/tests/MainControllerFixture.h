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
    void add(const std::string& who, const std::string& what) { mCalls.push_back(who + " " + what); }
    size_t count(const std::string& call) const
    {
        size_t n = 0;
        for (const std::string& c : mCalls)
            n += c == call;
        return n;
    }
};

class RecordingScreen : public zelk::WEXLAUIViewController {
public:
    RecordingScreen(std::string name, ScreenLog& log) : mName(std::move(name)), mLog(log) { }
    void openingView() override { mLog.add(mName, "openingView"); }
    void closingView() override
    {
        mLog.add(mName, "closingView");
        zelk::WEXLAUIViewController::closingView();
    }
    void viewWillAppear(bool animated) override
    {
        mLog.add(mName, "viewWillAppear");
        zelk::WEXLAUIViewController::viewWillAppear(animated);
    }
    void orientationChanged() override { mLog.add(mName, "orientationChanged"); }
    void pausingView() override { mLog.add(mName, "pausingView"); }
    void resumingView() override { mLog.add(mName, "resumingView"); }

    std::string mName;
    ScreenLog& mLog;
};

class RecordingNews : public zelk::WEXLA_TabsAndTableViewController, public zelk::WEXLA_NewsScreenHooks {
public:
    explicit RecordingNews(ScreenLog& log) : mLog(log) { }
    void leftTabPressed() override
    {
        WEXLA_TabsAndTableViewController::leftTabPressed();
        mLog.add("news", "updatesTab");
    }
    void rightTabPressed() override
    {
        WEXLA_TabsAndTableViewController::rightTabPressed();
        mLog.add("news", "invitationsTab");
    }
    void openingView() override { mLog.add("news", "openingView"); }
    int feedTab() const override { return mRightTabBtnView && mRightTabBtnView->isSelected() ? 1 : 0; }
    void checkResetInvitesBadgeCount() override { mLog.add("news", "checkResetInvitesBadgeCount"); }

    ScreenLog& mLog;
};

class RecordingFriends : public zelk::WEXLA_TabsAndTableViewController,
                         public zelk::WEXLA_FriendsScreenHooks {
public:
    explicit RecordingFriends(ScreenLog& log) : mLog(log) { }
    void leftTabPressed() override
    {
        WEXLA_TabsAndTableViewController::leftTabPressed();
        mLog.add("friends", "myFriendsTab");
    }
    void showFriendFinder() override { mLog.add("friends", "showFriendFinder"); }
    void resetInfoForPrivacy() override { }

    ScreenLog& mLog;
};

class RecordingSettings : public RecordingScreen, public zelk::WEXLA_SettingsScreenHooks {
public:
    explicit RecordingSettings(ScreenLog& log) : RecordingScreen("settings", log) { }
    void setMMyProfile(fnd::Value profile) override { mProfile = std::move(profile); }
    bool hasProfile() const override { return !mProfile.isNull(); }

    fnd::Value mProfile;
};

// The main controller with the hooks of the UI's other components recorded.
class RecordingMainController : public zelk::WEXLAUIMainViewController {
public:
    RecordingMainController(zelk::WEXLAUIMainSetup setup, ScreenLog& log)
        : zelk::WEXLAUIMainViewController(std::move(setup)), mLog(log)
    {
    }
    using zelk::WEXLAUIMainViewController::loadView;

    bool mbRegShowing = false;
    // The real account flow in place of the recorded hooks.
    bool mbRealAccountFlow = false;

protected:
    void showRegistrationUI() override
    {
        mLog.add("main", "showRegistrationUI");
        if (mbRealAccountFlow)
            zelk::WEXLAUIMainViewController::showRegistrationUI();
    }
    void closeRegistrationUI() override
    {
        mLog.add("main", "closeRegistrationUI");
        if (mbRealAccountFlow)
            zelk::WEXLAUIMainViewController::closeRegistrationUI();
    }
    bool isRegUIShowing() const override
    {
        return mbRealAccountFlow ? zelk::WEXLAUIMainViewController::isRegUIShowing() : mbRegShowing;
    }
    void showSigningInPopup(const std::string& text) override
    {
        mLog.add("main", "signingIn " + text);
        zelk::WEXLAUIMainViewController::showSigningInPopup(text);
    }
    void closeReturnToGamePlayView() override
    {
        mLog.add("main", "closeReturnToGamePlayView");
        zelk::WEXLAUIMainViewController::closeReturnToGamePlayView();
    }
    void showErrorPopup(const std::string& title, const std::string& message, const std::string& cancel,
                        int priority) override
    {
        mLog.add("main", "errorPopup " + std::to_string(priority));
        zelk::WEXLAUIMainViewController::showErrorPopup(title, message, cancel, priority);
    }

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
                                   const std::function<void(zelk::WEXLAUIMainSetup&)>& adjust = {})
        : mStack(loopback)
    {
        zelk::WEXLA_UniversalUtilities::sharedInstance().setIdiomSource([idiom] { return idiom; });
        if (idiom == 1)
            uik::Screen::main().setBounds(uik::Rect(0, 0, 768, 1024));
        WriteEnglishTable(mStack.mSocial.mCore.mFolder, "bundle/");
        mpGameWindow = uik::make<uik::Window>(uik::Screen::main().bounds());
        mpGameWindow->makeKeyAndVisible();
        zelk::WEXLAUIMainSetup setup;
        setup.sdk = &mStack.sdk();
        setup.control = &mStack.control();
        setup.application = &mApplication;
        setup.dataManager = dataManager;
        setup.accountFlow = &mAccountFlow;
        setup.deviceOrientation = [this] { return miDeviceOrientation; };
        setup.systemVersion = std::move(systemVersion);
        setup.news = [this] { return std::make_shared<RecordingNews>(mLog); };
        setup.friends = [this] { return std::make_shared<RecordingFriends>(mLog); };
        setup.profile = [this] { return std::make_shared<RecordingScreen>("profile", mLog); };
        setup.profileFriend = [this] { return std::make_shared<RecordingScreen>("friendProfile", mLog); };
        setup.profileSettings = [this] { return std::make_shared<RecordingSettings>(mLog); };
        if (recordingDisabledDialog)
            setup.disabledDialog = [this] { return std::make_shared<RecordingScreen>("disabled", mLog); };
        if (adjust)
            adjust(setup);
        mpMain = std::make_shared<RecordingMainController>(std::move(setup), mLog);
        mpMain->setGameWindow(mpGameWindow.get());
    }
    ~MainControllerHarness()
    {
        mpMain.reset();
        ResetUiState();
    }

    zelk::WEXLAUIMainViewController& main() { return *mpMain; }
    RecordingMainController& recording() { return *mpMain; }
    void giveFriends() { mStack.cache()->setCachedAllFriendsIds({"11", "12"}); }
    void disableUi()
    {
        mStack.mSocial.mSwitches.updateIfNewer(zelk::ServerSwitch::UiDisabled, true, std::nullopt);
    }
    // The game's events of the UI (122, 123, 125), in order.
    std::vector<int> uiEvents() const
    {
        std::vector<int> out;
        for (const zelkTest::GameEvent& e : mStack.mSocial.mEvents)
            if (e.event == 122 || e.event == 123 || e.event == 125)
                out.push_back(e.event);
        return out;
    }
    // The telemetry recorded so far, of the UI's event types (80000 and up).
    std::vector<Telemetered> telemetry()
    {
        zelk::Telemetry& t = mStack.sdk().telemetry();
        t.flush();
        std::vector<Telemetered> out;
        for (const fnd::Dictionary& row : t.store().selectEvents(1000)) {
            const int type = fnd::intValue(row["eventType"]);
            if (type >= 80000)
                out.push_back(
                    {type, fnd::stringValue(row["eventValue01"]), fnd::stringValue(row["eventValue02"])});
        }
        return out;
    }
    std::string navTitle() { return mpMain->navBar()->mTitleLblView->text(); }

    zelkTest::OperationsHarness mStack;
    fnd::Application mApplication;
    FakeRegistrationSwitchboard mAccountFlow;
    int miDeviceOrientation = 0;
    ScreenLog mLog;
    std::shared_ptr<uik::Window> mpGameWindow;
    std::shared_ptr<RecordingMainController> mpMain;
};

} // namespace uiTest

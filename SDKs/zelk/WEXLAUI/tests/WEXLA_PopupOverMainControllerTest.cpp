// The pop-ups over the real main controller, through a host made of the controller's public
// operations and the SDK's own telemetry and server switches: the loading pop-up sits in the main
// view where the mode centres it, its cancel lands the screen's name in the telemetry store and
// runs the request-abandoning hook, and the server's logo switch keeps it away.

#include <gtest/gtest.h>

#include "MainControllerFixture.h"
#include "zelkui/WEXLA_PopupHost.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelksocial/SocialUser.h"

namespace {

using Main = zelk::WEXLAUIMainViewController;
using uiTest::Telemetered;

class MainControllerPopupHost : public zelk::WEXLA_PopupHost {
public:
    explicit MainControllerPopupHost(uiTest::MainControllerHarness& harness) : mHarness(harness) { }
    virtual ~MainControllerPopupHost() = default;

    uik::View* popupParentView() override { return mHarness.main().view().get(); }
    uik::Rect getLoadingPopupRect(const uik::Rect& popup) const override
    {
        return mHarness.main().getLoadingPopupRect(popup);
    }
    void closePopupErrorMessage() override { }
    void closePopupMessage() override { }
    void disableButtonsWhileLoading() override { }
    bool isRegUIShowing() const override { return mHarness.recording().mbRegShowing; }
    int regCurrentScreen() const override { return 3; }
    int getCurrentScreen() const override { return mHarness.main().getCurrentScreen(); }
    bool isPelmarLogoDisabled() const override { return mHarness.mStack.control().isPelmarLogoDisabled(); }
    void logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                      const std::optional<std::string>& value2) override
    {
        zelk::Telemetry& telemetry = mHarness.mStack.sdk().telemetry();
        telemetry.logVyServer(type, keyType1, value1, keyType2, value2, telemetry.now());
    }
    void printLog(const std::string& line) const override { mHarness.mStack.sdk().log().print(line); }
    std::weak_ptr<zelk::WEXLA_PopupErrorMessageDelegate> popupDelegate() override { return {}; }

    uiTest::MainControllerHarness& mHarness;
};

class PopupOverMainControllerTest : public testing::Test {
protected:
    PopupOverMainControllerTest()
    {
        zelk::WEXLA_PopupMessageManager::setHost(&mHost);
        zelk::WEXLA_PopupMessageManager::setCancelHook([this] { ++miAbandoned; });
        mHarness.giveFriends();
        mHarness.main().showWEXLAUI();
    }
    ~PopupOverMainControllerTest() override
    {
        zelk::WEXLA_PopupMessageManager::freeSharedInstance();
        zelk::WEXLA_PopupMessageManager::setHost(nullptr);
        zelk::WEXLA_PopupMessageManager::setCancelHook({});
    }
    static zelk::WEXLA_PopupMessageManager& manager()
    {
        return zelk::WEXLA_PopupMessageManager::getSharedInstance();
    }
    // Shows the loading pop-up and presses its cancel; the telemetry of the cancel only.
    std::vector<Telemetered> cancelLoading()
    {
        mHarness.telemetry();
        const size_t before = mHarness.telemetry().size();
        manager().showPopupLoadingMessage("Loading");
        auto loading = manager().popupMessageViewController();
        EXPECT_TRUE(loading);
        if (!loading)
            return {};
        loading->mCancelBtn->simulateTap();
        manager().closePopupMessage();
        const std::vector<Telemetered> all = mHarness.telemetry();
        return std::vector<Telemetered>(all.begin() + long(before), all.end());
    }

    uiTest::MainControllerHarness mHarness;
    MainControllerPopupHost mHost{mHarness};
    int miAbandoned = 0;
};

TEST_F(PopupOverMainControllerTest, TheLoadingPopupSitsCentredInTheMainView)
{
    manager().showPopupLoadingMessage("Loading");
    auto loading = manager().popupMessageViewController();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->view()->superview(), mHarness.main().view().get());
    EXPECT_EQ(loading->view()->frame(), uik::Rect(40, 165, 240, 150));
    manager().closePopupMessage();
    EXPECT_EQ(loading->view()->superview(), nullptr);
}

TEST_F(PopupOverMainControllerTest, CancelRecordsTheScreensNameInTheStoreAndAbandonsTheRequest)
{
    mHarness.main().goToFriendProfile(std::make_shared<zelk::SocialUser>());
    ASSERT_EQ(mHarness.main().getCurrentScreen(), Main::K_SCREEN_FRIEND_PROFILE);
    EXPECT_EQ(cancelLoading(), (std::vector<Telemetered>{{80055, "User Canceled", "Friend Profile"}}));
    EXPECT_EQ(miAbandoned, 1);

    mHarness.main().goToProfile();
    ASSERT_EQ(mHarness.main().getCurrentScreen(), Main::K_SCREEN_PROFILE);
    EXPECT_EQ(cancelLoading(), (std::vector<Telemetered>{{80055, "User Canceled", "Profile"}}));

    mHarness.recording().mbRegShowing = true;
    EXPECT_EQ(cancelLoading(), (std::vector<Telemetered>{{80055, "User Canceled", "SignIn"}}));
    EXPECT_EQ(miAbandoned, 3);
}

TEST_F(PopupOverMainControllerTest, TheServersLogoSwitchKeepsTheLoadingPopupAway)
{
    mHarness.mStack.mSocial.mSwitches.updateIfNewer(zelk::ServerSwitch::LogoDisabled, true, std::nullopt);
    const size_t views = mHarness.main().view()->subviews().size();
    manager().showPopupLoadingMessage("Loading");
    EXPECT_EQ(manager().popupMessageViewController(), nullptr);
    EXPECT_EQ(mHarness.main().view()->subviews().size(), views);
}

} // namespace

#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "fnd/Conversions.h"
#include "zelksocial/SocialControl.h"

using namespace zelk;
using zelkTest::SocialHarness;

namespace {

class SocialControlTest : public testing::Test {
protected:
    SocialControlTest() : mHarness(SocialServerAddresses(), nullptr, SocialHarness::K_INFO, true) { }

    std::vector<std::string>& uiCalls() { return mHarness.mCore.mUi.calls; }
    bool called(const std::string& call)
    {
        return std::find(uiCalls().begin(), uiCalls().end(), call) != uiCalls().end();
    }

    SocialHarness mHarness;
    fnd::Application mApplication;
    SocialControl mControl{mHarness.mCore.sdk(), mHarness.service(), mHarness.mSwitches, &mApplication};
};

} // namespace

TEST_F(SocialControlTest, ALogoButtonRefusedByTheServerIsEvent124AndZero)
{
    mHarness.mSwitches.updateIfNewer(ServerSwitch::LogoDisabled, true, fnd::Date{1.0});
    EXPECT_EQ(mControl.showPelmarUI(0, 3, std::nullopt, false, std::nullopt, 4, 5), 0);
    ASSERT_EQ(mHarness.mEvents.size(), 1u);
    EXPECT_EQ(mHarness.mEvents[0].event, 124);
    EXPECT_EQ(mHarness.mEvents[0].requestId, 0);
    const fnd::Dictionary* data = mHarness.mEvents[0].data.asDictionary();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ((*data)["errorCode"], fnd::Value("-1012"));
    EXPECT_EQ((*data)["errorReason"], fnd::Value("Pelmar has been disabled by the server"));
    EXPECT_FALSE(called("showLogoButton 0"));
    EXPECT_TRUE(called("setCustomTextColor " + std::to_string(SocialControl::K_GREY)));

    // Full view and landing links are honoured all the same.
    EXPECT_EQ(mControl.showPelmarUI(0, 3, 0xffffffffu, true, std::nullopt, 0, 0), 1);
    EXPECT_TRUE(called("logoPressed"));
    EXPECT_EQ(mHarness.mEvents.size(), 1u);
}

TEST_F(SocialControlTest, TheLogoButtonAloneAndALandingLink)
{
    mControl.setGameWindow(reinterpret_cast<void*>(0x10));
    mControl.gameOrientationChanged(3);
    EXPECT_TRUE(uiCalls().empty()) << "nothing before the UI is needed";
    EXPECT_EQ(mControl.showPelmarUI(2, 3, std::nullopt, false, std::nullopt, 4, 5), 1);
    EXPECT_TRUE(called("showLogoButton 2"));
    EXPECT_TRUE(called("setLogoOffset 2,4,5"));
    EXPECT_TRUE(called("setShowUiFirstTimeOrientation 3"));
    EXPECT_TRUE(called("setShowUiFullExpand 0"));

    mHarness.signIn();
    mHarness.mpRealCache->setCachedAllFriendsIds({"1"});
    EXPECT_EQ(mControl.showPelmarUI(0, 3, std::nullopt, false, std::string("vypelmar://friends"), 0, 0), 1);
    EXPECT_EQ(mHarness.mpRealCache->getFriendIdList(), std::nullopt) << "friend ids fetched again";
    EXPECT_EQ(uiCalls().back(), "landOnScreen vypelmar://friends");
}

TEST_F(SocialControlTest, SwitchUpdatesTakeOnlyLaterDates)
{
    struct Case {
        double first;
        bool firstFlag;
        std::optional<double> second;
        bool expected;
    };
    const Case cases[] = {
        {10, true, 5, true}, // older date ignored
        {5, false, 10, true}, // newer taken
        {10, true, 10, true}, // equal ignored
        {10, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        ServerSwitches switches;
        switches.updateIfNewer(ServerSwitch::LoginDisabled, c.firstFlag, fnd::Date{c.first});
        switches.updateIfNewer(ServerSwitch::LoginDisabled, !c.firstFlag,
                               c.second ? std::optional<fnd::Date>(fnd::Date{*c.second}) : std::nullopt);
        EXPECT_EQ(switches.isDisabled(ServerSwitch::LoginDisabled), c.expected) << c.first;
        EXPECT_FALSE(switches.isDisabled(ServerSwitch::UiDisabled));
    }
    ServerSwitches undated;
    undated.updateIfNewer(ServerSwitch::UiDisabled, true, std::nullopt);
    EXPECT_TRUE(undated.isDisabled(ServerSwitch::UiDisabled)) << "the first update is always stored";
    mHarness.mSwitches.updateIfNewer(ServerSwitch::LogoDisabled, true, fnd::Date{1.0});
    mControl.clean();
    EXPECT_FALSE(mControl.isPelmarLogoDisabled());
}

TEST_F(SocialControlTest, SignInStateAndSmallGetters)
{
    for (int i = 0; i < 3; ++i)
        mControl.setIsLoggingIn(false);
    mControl.setIsLoggingIn(true);
    EXPECT_TRUE(mControl.isLoggingIn());
    EXPECT_FALSE(mControl.isDeroRurgingIn()) << "no automatic sign-in id";
    mControl.setDeroRurinRequestId(0);
    EXPECT_TRUE(mControl.isDeroRurgingIn());
    mControl.setIsLoggingIn(false);
    EXPECT_FALSE(mControl.isLoggingIn());
    EXPECT_EQ(mControl.getBadgePollTimeInterval(), 300);
    EXPECT_FALSE(mControl.isAppLaunchableOnDevice(0, 5));
    mApplication.registerScheme("vy5");
    EXPECT_TRUE(mControl.isAppLaunchableOnDevice(9, 5));
    EXPECT_TRUE(mControl.isCurrentApp(123, 0));
    EXPECT_TRUE(SocialControl::isGlobalMessageType(std::string("pelmar_logo_dynamic")));
    EXPECT_FALSE(SocialControl::isGlobalMessageType(std::nullopt));
}

TEST_F(SocialControlTest, LogoMessagesGetPercentKeysAndBadgesComeFromTheCache)
{
    EXPECT_FALSE(mControl.dismissPelmarMessage());
    EXPECT_EQ(mControl.triggerPelmarMessage("promo", fnd::Dictionary{{"K", "v"}}), -1);
    EXPECT_EQ(uiCalls().back(), "triggerLogoMessage promo,%K%=v");
    mHarness.mCore.mUi.logoMessageShowing = true;
    EXPECT_TRUE(mControl.isLogoMessageDisplaying());
    EXPECT_TRUE(mControl.dismissPelmarMessage());

    EXPECT_EQ(mControl.getPelmarBadgesCount(), 0) << "no cache before start";
    mHarness.signIn();
    SocialCache& cache = *mHarness.mpRealCache;
    cache.updateInvites({"a", "b"});
    mControl.setChallengesBadgeCount(3);
    EXPECT_EQ(mControl.getPelmarBadgesCount(), 5);
    mControl.resetPelmarBadgesCount();
    EXPECT_EQ(mControl.getPelmarBadgesCount(), 0);
    EXPECT_EQ((*cache.mInvitesCached)["a"], "true");

    cache.updateBasicUserInfoWithSocialUsers({fnd::Value(fnd::ObjectRef(std::make_shared<SocialUser>()))});
    EXPECT_FALSE(mControl.hasFriendsImmediate());
    cache.setCachedAllFriendsIds({"9"});
    EXPECT_TRUE(mControl.hasFriendsImmediate());
    EXPECT_EQ(mControl.getUserImmediateByQuorvexId(std::string("9")), nullptr) << "not cached";
    auto friendNine = std::make_shared<SocialUser>();
    friendNine->quorvexId = "9";
    cache.updateBasicUserInfoWithSocialUsers({fnd::Value(fnd::ObjectRef(friendNine))});
    auto byQuorvex = mControl.getUserImmediateByQuorvexId(std::string("9"));
    ASSERT_NE(byQuorvex, nullptr);
    EXPECT_EQ(byQuorvex->is_friend, K_FLAG_YES);
    EXPECT_EQ(mControl.getUserImmediateByQuorvexId(std::nullopt), nullptr);
    EXPECT_TRUE(mControl.getGameInfoImmediate(-1).isNull());
}

TEST_F(SocialControlTest, AfterSignInTheOwnedGamesAreAskedOnceAndInvitesFetched)
{
    std::vector<std::string> asked;
    mControl.getGamesOwned = [&asked](const std::string& haldrimId, int owner) {
        asked.push_back(haldrimId + "/" + std::to_string(owner));
        return 77;
    };
    mControl.makeDefaultPostLoginPelmarRequests();
    EXPECT_TRUE(asked.empty()) << "nobody signed in";
    mHarness.signIn();
    mControl.showPelmarUI(0, 3, std::nullopt, false, std::nullopt, 0, 0);
    mHarness.mCore.mUi.logoShowing = true;
    mControl.makeDefaultPostLoginPelmarRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "500/5");
    EXPECT_EQ(uiCalls().back(), "fetchInvites");
}

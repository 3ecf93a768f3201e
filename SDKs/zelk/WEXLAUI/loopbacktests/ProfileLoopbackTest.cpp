// The profile and settings screens over the real data manager and the SDK's core, against the
// loopback test server over libcurl: a block and a report reach the friends and user services
// and their answers come back to the screen; a new password is saved and kept nowhere; the
// Facebook search setting answered with -20020 shows the taken-account message; the name and
// phone rows are sent to the user service as the signed-in user's profile change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OperationsFixture.h"
#include "PopupFixture.h"
#include "ProfileFixture.h"
#include "zelkui/WEXLA_CoreSwitchboard.h"
#include "WEXLA_ProfileSettingsEditingFacebookCell.h"
#include "WEXLA_ProfileSettingsEditingPasswordCell.h"
#include "WEXLA_ProfileSettingsEditingTextCell.h"

namespace {

using zelkTest::OperationsHarness;

// The core's switchboard with a Facebook sign-in standing in for the network, which does not
// exist here.
class SignedInToFacebook : public zelk::WEXLA_CoreSwitchboard {
public:
    using zelk::WEXLA_CoreSwitchboard::WEXLA_CoreSwitchboard;
    // Fixed for the whole fixture, so whatever asks this switchboard finds an account signed in.
    bool isFBLoggedIn() override { return true; }
};

// Runs each screen over the shared data manager, whose source is the switchboard above. A test
// sets a route, makes a screen with otherUser() or settings(), acts on it, and uses waitFor() to
// run the loop until the data manager posts its answer; the pop-up, the screen's state and the
// request that was sent are then checked.
class ProfileLoopbackTest : public testing::Test {
protected:
    ProfileLoopbackTest()
    {
        zelk::WEXLA_CoreSwitchboardSetup setup;
        setup.sdk = &mStack.sdk();
        setup.functions = &mStack.functions();
        setup.control = &mStack.control();
        setup.storeAddress = "https://store.example/mg";
        mpSwitchboard = std::make_unique<SignedInToFacebook>(std::move(setup));
        // The sources must be in place before the shared instance is first asked for.
        zelk::WEXLA_DataManager::setSources(mpSwitchboard.get());
        zelk::WEXLA_DataManager::getSharedInstance();
        // Records the data manager's notifications for waitFor(). The names stay until a test
        // clears them.
        mObserver =
            fnd::NotificationCenter::defaultCenter().addObserver("", [this](const fnd::Notification& n) {
                if (n.name.rfind("DM_", 0) == 0)
                    mPosted.push_back(n.name);
            });
        // The texts the pop-up checks expect come from this table, so it is loaded before a screen
        // is made.
        mpBundle = uiTest::UseEnglishStrings(mFolder, uiTest::K_PROFILE_TABLE);
        zelk::RegisterWEXLAUILayouts();
        zelk::WEXLA_PopupMessageManager::setHost(&mHost);
    }
    ~ProfileLoopbackTest() override
    {
        // The observer captures this and goes first. The screens are locals of the tests, already
        // gone by now, and the data manager is destroyed while its switchboard is still alive.
        fnd::NotificationCenter::defaultCenter().removeObserver(mObserver);
        zelk::WEXLA_PopupMessageManager::freeSharedInstance();
        zelk::WEXLA_PopupMessageManager::setHost(nullptr);
        zelk::WEXLA_DataManager::destroySharedInstance();
        uiTest::ResetUiState();
    }

    bool waitFor(const std::string& name)
    {
        // Looks through everything recorded so far, so a name left from an earlier step ends the
        // wait at once. A test that waits twice for the same name has to clear mPosted in between.
        return mStack.runUntil([&] { return std::count(mPosted.begin(), mPosted.end(), name) > 0; }, 60.0);
    }
    std::vector<std::string> popupTexts() const
    {
        // Title first, then message; empty when no pop-up is shown, which is why tests check for
        // that before they index the result.
        auto popup = zelk::WEXLA_PopupMessageManager::getSharedInstance().current();
        if (!popup)
            return {};
        return {popup->mTitleLblView->text(), popup->mMessageLblView->text()};
    }
    // Gives the user two different ids, 4242 and 42, so that a request shows which one it was
    // built from.
    std::shared_ptr<zelk::WEXLA_ProfileFriendViewController> otherUser()
    {
        auto screen = std::make_shared<zelk::WEXLA_ProfileFriendViewController>();
        // The result is dropped: the call is there so that the view exists before the user is set.
        screen->view();
        auto user = std::make_shared<zelk::SocialUser>();
        user->quorvexId = "4242";
        user->vymobileUserId = "42";
        user->displayname = "Bo";
        screen->setMCurrentUser(user);
        return screen;
    }
    std::shared_ptr<zelk::WEXLA_ProfileSettingsViewController> settings()
    {
        auto screen = std::make_shared<zelk::WEXLA_ProfileSettingsViewController>();
        auto profile = std::make_shared<zelk::WEXLA_MyProfile>();
        profile->vymobileUserId = "9001";
        // The profile is handed over before the screen appears and opens, so the rows have a
        // profile to show from the start.
        screen->setMMyProfile(fnd::Value(fnd::ObjectRef(profile)));
        screen->viewWillAppear(false);
        screen->openingView();
        return screen;
    }

    // Declared first and so destroyed last, because the switchboard holds pointers into it.
    OperationsHarness mStack{true};
    std::unique_ptr<zelk::WEXLA_CoreSwitchboard> mpSwitchboard;
    std::vector<std::string> mPosted;
    fnd::NotificationCenter::ObserverId mObserver = 0;
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    uiTest::FakePopupHost mHost;
};

TEST_F(ProfileLoopbackTest, ABlockReachesTheFriendsServiceAndItsAnswerShowsTheBlockedMessage)
{
    mStack.route("GET", "/friends/blockUser", {R"(<?xml version="1.0"?><result>true</result>)"});
    auto screen = otherUser();
    screen->blockFriend();
    ASSERT_TRUE(waitFor("DM_USER_BLOCKED"));
    // The friends service is addressed by quorvexId. The other id, 42, would not satisfy this
    // search, since 4242 is longer.
    EXPECT_NE(mStack.queryOf("/friends/blockUser").find("4242"), std::string::npos)
        << mStack.queryOf("/friends/blockUser");
    EXPECT_EQ(screen->popupType(), zelk::WEXLA_ProfileFriendViewController::K_POPUP_BLOCKED);
    // The answer's pop-up says the block is done, not the "Blocking..." of its sending.
    EXPECT_EQ(popupTexts(), (std::vector<std::string>{"Done", ""}));
    // The screen stops listening once answered, so a later block answer would not be handled
    // twice.
    EXPECT_FALSE(screen->isObserving("DM_USER_BLOCKED"));
}

TEST_F(ProfileLoopbackTest, AReportSendsItsTextToTheUserServiceAndAFailureShowsTheGenericError)
{
    // Answers are used in order: the first report succeeds and the second fails with -7.
    mStack.route("POST", "/user/api/core/reportUser", {R"({"resultCode":0})", R"({"resultCode":-7})"});
    // The player's country is known, so the report goes straight out.
    mStack.cache()->updateCountryCache(fnd::Value(std::string("PT")));
    auto screen = otherUser();
    screen->reportFriendWithMessage("cheats & lies");
    ASSERT_TRUE(waitFor("DM_USER_REPORTED"));
    const std::string body = mStack.bodyOf("/user/api/core/reportUser");
    // Looks for the plain word alone, which leaves open how the spaces and the "&" are encoded in
    // the body.
    EXPECT_NE(body.find("cheats"), std::string::npos) << body;
    EXPECT_EQ(popupTexts(), (std::vector<std::string>{"Done", ""}));
    // Closed so that the texts read after the second report cannot be those of the first.
    zelk::WEXLA_PopupMessageManager::getSharedInstance().closePopupErrorMessage();

    // Without this the next wait would find the first report's notification and end before the
    // second answer arrives.
    mPosted.clear();
    screen->reportFriendWithMessage("again");
    ASSERT_TRUE(waitFor("DM_USER_REPORTED"));
    ASSERT_FALSE(popupTexts().empty());
    EXPECT_EQ(popupTexts()[0], "Something went wrong");
}

TEST_F(ProfileLoopbackTest, ANewPasswordIsSavedAndKeptNowhere)
{
    const std::string secret = "Lb7secret";
    mStack.route("PUT", "/user/api/core/changeUserPassword", {R"({"resultCode":0})"});
    auto screen = settings();
    // Puts the row into editing, so that the table then gives the editing cell for it. With any
    // other cell the cast yields null and the check after it stops the test.
    screen->editSetting(uik::IndexPath{0, zelk::WEXLA_ProfileSettingsViewController::K_ROW_PASSWORD});
    // Row 6 is the password row opened above, here written as a number.
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(
        screen->cellForRow(*screen->mMainTableView, uik::IndexPath{0, 6}));
    ASSERT_TRUE(cell);
    cell->mPasswordTxtFieldView->setText(secret);
    cell->mConfirmPasswordTxtFieldView->setText(secret);
    // Called by hand once both fields are filled and before the save button is tapped, as the
    // texts were set from code and not typed.
    cell->checkPasswordValidity();
    cell->mSaveBtnView->simulateTap();
    ASSERT_TRUE(waitFor("DM_SAVE_SETTINGS_RETRIEVED"));
    // No row is being edited any more, so the successful save closed the editor.
    EXPECT_FALSE(screen->currentEditingRow());
    EXPECT_FALSE(screen->myProfile()->mPassword.has_value());
    // The service got it (the social module's request carries it in its query).
    EXPECT_NE(mStack.queryOf("/user/api/core/changeUserPassword").find(secret), std::string::npos);
    // The pop-up host's log is another place the password could end up, so each of its lines is
    // searched.
    for (const std::string& line : mHost.mLog)
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(ProfileLoopbackTest, TheNameAndPhoneRowsAreSentAsTheSignedInUsersProfileChange)
{
    using S = zelk::WEXLA_ProfileSettingsViewController;
    constexpr const char* K_CHANGE = "/user/api/core/changeUserProfile";
    struct Case {
        int row;
        std::string typed;
        std::vector<std::string> sent;
    };
    // The one name field is sent as two values: "Ann Lee" is split into the first name Ann and the
    // last name Lee. The number is checked by its key and its first digits apart, which leaves its
    // exact format open.
    const Case cases[] = {
        {S::K_ROW_REAL_NAME, "Ann Lee", {R"("firstName":"Ann")", R"("lastName":"Lee")"}},
        {S::K_ROW_MOBILE, "5551234567", {R"("mobileNumber":")", "555"}},
    };
    // One answer for each of the two cases.
    mStack.route("POST", K_CHANGE, {R"({"resultCode":0})", R"({"resultCode":0})"});
    // Replaces the source of the auth token with a fixed value that can be recognised in the body.
    mStack.sdk().requests().socialAuthToken = [] { return std::optional<std::string>("auth-7"); };
    for (const Case& c : cases) {
        // Both cases wait for the same notification, so the one from the previous case must go
        // first.
        mPosted.clear();
        auto screen = settings();
        screen->editSetting(uik::IndexPath{0, c.row});
        auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditingTextCell>(
            screen->cellForRow(*screen->mMainTableView, uik::IndexPath{0, c.row}));
        ASSERT_TRUE(cell) << c.typed;
        cell->mTextFieldView->setText(c.typed);
        cell->mSaveBtnView->simulateTap();
        ASSERT_TRUE(waitFor("DM_SAVE_SETTINGS_RETRIEVED")) << c.typed;
        EXPECT_FALSE(screen->currentEditingRow()) << c.typed;
        // The change goes as the signed-in user, with the auth token the services check.
        const std::vector<std::string> bodies = mStack.bodiesOf(K_CHANGE);
        ASSERT_FALSE(bodies.empty()) << c.typed;
        // The bodies pile up over the cases, so the last one belongs to the change just made.
        const std::string& body = bodies.back();
        for (const std::string& part : c.sent)
            EXPECT_NE(body.find(part), std::string::npos) << body;
        // The id is the signed-in user's 500, not the 9001 that settings() put into the profile.
        EXPECT_NE(body.find(R"("uid":"500")"), std::string::npos) << body;
        EXPECT_NE(body.find(R"("authToken":"auth-7")"), std::string::npos) << body;
    }
}

TEST_F(ProfileLoopbackTest, ANameTheServiceFindsTooLongShowsTheTooLongMessage)
{
    mStack.route("POST", "/user/api/core/changeUserProfile", {R"({"resultCode":-20086})"});
    auto screen = settings();
    const uik::IndexPath row{0, zelk::WEXLA_ProfileSettingsViewController::K_ROW_REAL_NAME};
    screen->editSetting(row);
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditingTextCell>(
        screen->cellForRow(*screen->mMainTableView, row));
    ASSERT_TRUE(cell);
    cell->mTextFieldView->setText("Ann Lee");
    cell->mSaveBtnView->simulateTap();
    ASSERT_TRUE(waitFor("DM_SAVE_SETTINGS_RETRIEVED"));
    // The refusal is final: the change was sent once and not tried again.
    EXPECT_EQ(mStack.countOf("/user/api/core/changeUserProfile"), 1u);
    ASSERT_FALSE(popupTexts().empty());
    // Index 1 is the message; the title is not checked here.
    EXPECT_EQ(popupTexts()[1], "Name too long");
}

TEST_F(ProfileLoopbackTest, TheFacebookSearchSettingAnsweredWithTheTakenAccountCodeSaysSo)
{
    mStack.route("PUT", "/user/api/core/changeFacebookOptinStatus", {R"({"resultCode":-20020})"});
    auto screen = settings();
    screen->editSetting(uik::IndexPath{0, zelk::WEXLA_ProfileSettingsViewController::K_ROW_FACEBOOK});
    // Row 7 is the Facebook row opened above, here written as a number.
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditingFacebookCell>(
        screen->cellForRow(*screen->mMainTableView, uik::IndexPath{0, 7}));
    ASSERT_TRUE(cell);
    // The tap only makes the choice in the cell; the request goes out with the save button.
    cell->mSearchYes->simulateTap();
    cell->mSaveBtnView->simulateTap();
    ASSERT_TRUE(waitFor("DM_SAVE_SETTINGS_RETRIEVED"));
    EXPECT_EQ(popupTexts(), (std::vector<std::string>{"Error", "That Facebook account is taken"}));
    // The editor closes on this failure too, so the pop-up is what tells the player that the
    // setting was not saved.
    EXPECT_FALSE(screen->currentEditingRow());
}

} // namespace

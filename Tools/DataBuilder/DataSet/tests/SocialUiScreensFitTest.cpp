// Every social UI screen the UI's own tests build, laid out in each language the data set has a
// table for, with the tables the data builder writes and the real font: no label or button title
// may be cut or run out of its frame unless the view asks for it (a head or middle truncation).
// Labels of several lines may wrap, as long as all the lines they need fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountScreensFixture.h"
#include "CellFixture.h"
#include "FriendsScreenFixture.h"
#include "uik/AddressBook.h"
#include "DataBuilder/SocialUiTexts.h"
#include "PopupFixture.h"
#include "ProfileFixture.h"
#include "SocialUiLanguage.h"
#include "uik/Label.h"
#include "uik/TextField.h"
#include "uik/TextMetrics.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RecoverPasswordViewController.h"
#include "zelkui/SetupAccountViewController.h"
#include "zelkui/WEXLA_NewsViewController.h"
#include "zelkui/WEXLA_ProfileFriendInfoCell.h"
#include "zelkui/WEXLA_ProfileSettingsViewController.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialUser.h"

namespace {

struct UiLanguage {
    const char* name;
    const char* code;
};

const UiLanguage K_LANGUAGES[] = {
    {"English", "en"}, {"French", "fr"}, {"German", "de"}, {"Italian", "it"}, {"Spanish", "es"},
};

// Why the label does not show its whole text in its frame, or its frame runs past the screen's
// width; empty when it shows it whole, or when it asks for the text to be cut at its head or
// middle.
std::string CutOf(const uik::Label& label, const uik::View& screen)
{
    const std::string& text = label.text();
    const uik::Size box = label.bounds().size;
    const uik::LineBreakMode mode = label.lineBreakMode();
    if (text.empty() || box.width <= 0.0 || mode == uik::LineBreakMode::TruncateHead ||
        mode == uik::LineBreakMode::TruncateMiddle)
        return std::string();
    const uik::LineBreakMode wrap =
        mode == uik::LineBreakMode::CharacterWrap ? mode : uik::LineBreakMode::WordWrap;
    const size_t needed = uik::TextMetrics::wrapLines(text, label.fontSize(), box.width, wrap).size();
    const size_t shown =
        uik::TextMetrics::linesInBox(text, label.fontSize(), box, mode, label.numberOfLines()).size();
    const std::string size = std::to_string(int(label.fontSize())) + "pt in " +
                             std::to_string(int(box.width)) + " x " + std::to_string(int(box.height));
    if (needed > shown)
        return "\"" + text + "\" needs " + std::to_string(needed) + " lines of " + size + ", shows " +
               std::to_string(shown);
    const uik::Rect onScreen = label.convertRectTo(label.textRect(), &screen);
    if (onScreen.minX() < -0.5 || onScreen.maxX() > screen.bounds().size.width + 0.5)
        return "\"" + text + "\" in " + size + " runs past the screen's edge";
    return std::string();
}

// The cut texts of the visible labels (button titles among them) under the view, laid out as
// they would be before drawing.
void CollectCuts(uik::View& view, const uik::View& screen, std::vector<std::string>* cuts)
{
    if (view.isHidden() || view.alpha() <= 0.0)
        return;
    view.layoutIfNeeded();
    if (const auto* label = dynamic_cast<const uik::Label*>(&view)) {
        const std::string cut = CutOf(*label, screen);
        if (!cut.empty())
            cuts->push_back(cut);
    }
    // An empty field's hint shows whole too.
    if (const auto* field = dynamic_cast<const uik::TextField*>(&view);
        field && field->text().empty() && !field->placeholder().empty() &&
        uik::TextMetrics::sizeOfLine(field->placeholder(), field->placeholderFontSize()).width >
            field->bounds().size.width + 0.5)
        cuts->push_back("hint \"" + field->placeholder() + "\" runs past its field's " +
                        std::to_string(int(field->bounds().size.width)) + " points");
    const std::vector<uik::ViewRef> subviews = view.subviews();
    for (const uik::ViewRef& sub : subviews)
        CollectCuts(*sub, screen, cuts);
}

std::vector<std::string> Cuts(uik::View& view)
{
    std::vector<std::string> cuts;
    CollectCuts(view, view, &cuts);
    return cuts;
}

// Expects every visible label under the view to show its whole text; where names the screen's
// state in a failure. One function for every check keeps the test bodies small.
void ExpectWhole(uik::View& view, const char* where = "")
{
    EXPECT_EQ(Cuts(view), std::vector<std::string>()) << where;
}

// The keys of the error messages: every "WEXLA_ERROR_" key but the title's and the disabled
// service's page (a document, not a message).
std::vector<int> ErrorMessageKeys()
{
    std::vector<int> keys;
    for (int key = 0; key < zelk::K_WEXLA_STRING_KEY_COUNT; ++key) {
        const std::string name = zelk::WEXLA_StringKeyName(key);
        if (name.rfind("WEXLA_ERROR_", 0) == 0 && key != zelk::WEXLA_ERROR_ERROR_TITLE_STR &&
            key != zelk::WEXLA_ERROR_PELMAR_DISABLED_WINDOW_HTML)
            keys.push_back(key);
    }
    return keys;
}

std::string Text(int key)
{
    return zelk::WEXLA_StringManager::getSharedInstance().getStringWithKey(key);
}

std::string UiLanguageName(const testing::TestParamInfo<UiLanguage>& param)
{
    return param.param.name;
}

// The account flow's screens: enter e-mail, sign in, registration, recover password, set up
// account, and the flow's alert with each error message.
class AccountScreensFitTest : public uiTest::AccountScreensFixture,
                              public testing::WithParamInterface<UiLanguage> {
protected:
    AccountScreensFitTest()
    {
        dataSetTest::UseSocialUiLanguage(mFolder, mpBundle.get(), GetParam().code);
        // The flow's first screen again, with the texts of the language.
        mFlow->start("Game");
    }
    int checkId() const { return lastRequest("isUsernameAvailable").second; }
};

TEST_P(AccountScreensFitTest, EnterEmailAndItsAlert)
{
    ExpectWhole(*mFlow, "enter e-mail");
    auto* enter = screen<zelk::EnterEmailViewController>();
    ASSERT_NE(enter, nullptr);
    enter->m_txfEmail->setText("not an address");
    enter->actionOk();
    ASSERT_NE(mFlow->errorView(), nullptr);
    ExpectWhole(*mFlow->errorView()->view(), "alert");
}

TEST_P(AccountScreensFitTest, EveryErrorMessageInTheFlowsAlert)
{
    std::vector<std::string> cuts;
    for (int key : ErrorMessageKeys()) {
        mFlow->showAlert(Text(key));
        ASSERT_NE(mFlow->errorView(), nullptr) << zelk::WEXLA_StringKeyName(key);
        for (const std::string& cut : Cuts(*mFlow->errorView()->view()))
            cuts.push_back(std::string(zelk::WEXLA_StringKeyName(key)) + ": " + cut);
        mFlow->closeErrorView();
    }
    EXPECT_EQ(cuts, std::vector<std::string>());
}

TEST_P(AccountScreensFitTest, SignIn)
{
    reachSignIn();
    ExpectWhole(*mFlow);
}

TEST_P(AccountScreensFitTest, Registration)
{
    mFlow->gotoScreen(zelk::REG_SCREEN_REGISTER, fnd::Dictionary{{"email", "ann@example.com"}});
    ASSERT_EQ(mFlow->getCurrentScreen(), zelk::REG_SCREEN_REGISTER);
    mSb.deliver(187, checkId(), Availability(true, {"ann0"}));
    mSb.deliver(236, 3, fnd::Value());
    ExpectWhole(*mFlow);
    mSb.deliver(235, 3, OptionalFields({1, 2, 3}));
    ExpectWhole(*mFlow, "optional rows");
}

TEST_P(AccountScreensFitTest, RecoverPassword)
{
    mFlow->gotoScreen(zelk::REG_SCREEN_RECOVER_PASSWORD, fnd::Dictionary{{"email", "ann@example.com"}});
    ASSERT_EQ(mFlow->getCurrentScreen(), zelk::REG_SCREEN_RECOVER_PASSWORD);
    ExpectWhole(*mFlow, "address");
    auto* recover = screen<zelk::RecoverPasswordViewController>();
    ASSERT_NE(recover, nullptr);
    // No account for the address, then the mail sent to a known one.
    recover->actionRecoverPassword();
    mSb.deliver(
        184, lastRequest("getRegisteredUsersByEmail").second,
        fnd::Value(fnd::Dictionary{{"resultCode", "0"}, {"registeredUsersData", fnd::Value(fnd::Array())}}));
    ASSERT_EQ(recover->shownPanel(), recover->m_ViewAccountDoesNotExists);
    ExpectWhole(*mFlow, "no account");
    recover->actionEnterNewEmail();
    recover->actionRecoverPassword();
    fnd::Array users{fnd::Value(fnd::ObjectRef(std::make_shared<zelk::SocialUser>()))};
    mSb.deliver(184, lastRequest("getRegisteredUsersByEmail").second,
                fnd::Value(fnd::Dictionary{{"resultCode", "0"}, {"registeredUsersData", fnd::Value(users)}}));
    mSb.deliver(250, lastRequest("forgotPassword").second, fnd::Value(fnd::Dictionary{{"resultCode", "0"}}));
    ASSERT_EQ(recover->shownPanel(), recover->m_ViewEmailSent);
    ExpectWhole(*mFlow, "mail sent");
}

TEST_P(AccountScreensFitTest, SetUpAccount)
{
    mFlow->gotoScreen(zelk::REG_SCREEN_SETUP_ACCOUNT, fnd::Dictionary{{"email", "ann.lee@example.com"},
                                                                      {"password", "Quiet-Pass-77"},
                                                                      {"quorvexId", "q77"}});
    ASSERT_EQ(mFlow->getCurrentScreen(), zelk::REG_SCREEN_SETUP_ACCOUNT);
    ExpectWhole(*mFlow);
    // The hint under the button is the language's text, not the English sentence.
    auto* setup = screen<zelk::SetupAccountViewController>();
    ASSERT_NE(setup, nullptr);
    const std::string hint = setup->m_lblSetupAccountMessageBottom->text();
    EXPECT_EQ(hint, Text(zelk::WEXLA_LOGIN_CHANGE_USERNAME_LATER_STR));
    EXPECT_FALSE(hint.empty());
    if (std::string(GetParam().code) != "en") {
        EXPECT_NE(hint, "You can change your user name later in your profile settings.");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AccountScreensFitTest, testing::ValuesIn(K_LANGUAGES), UiLanguageName);

// The profile screens over the main controller: the player's own profile, another user's with its
// block and report pop-ups, a friend's with its remove confirmation, the settings with each row
// open; the main controller's error pop-up (with each error message) and loading pop-up, its
// sign-in-required and account-created dialogs, the signed-in hint and the password reminder; and
// the category bar.
class ProfileScreensFitTest : public uiTest::ProfileFixture, public testing::WithParamInterface<UiLanguage> {
protected:
    ProfileScreensFitTest()
    {
        for (const char* name : {"game_placeholder.png", "more_games.png"})
            uik::Image::registerNamed(name, uik::Size{64, 64});
        dataSetTest::UseSocialUiLanguage(mFolder, mpBundle.get(), GetParam().code);
        // The category bar's titles, as the bar sets them when it appears.
        main().catBar()->viewWillAppear(false);
    }
    uik::View& screenView() { return *main().view(); }
};

TEST_P(ProfileScreensFitTest, OwnProfile)
{
    mSwitchboard.mLaunchableSellIds = {10, 20};
    main().goToProfile();
    postProfile(ownProfile(), {game(10, 110), game(20, 120), game(30, 130)});
    ExpectWhole(screenView());
}

TEST_P(ProfileScreensFitTest, AnotherUsersProfileAndItsBlockPopup)
{
    main().goToFriendProfile(otherProfile(false));
    postProfile(otherProfile(false), {game(10, 110)});
    ExpectWhole(screenView(), "profile");
    friendScreen().switchLayout();
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileNotFriendInfoExpandedCell>(
        friendScreen().mMainTableView->cellForRow(uik::IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    ExpectWhole(*cell, "expanded");
    cell->blockPressed();
    ExpectWhole(*cell->popupBlockUserViewController->view(), "block");
    cell->reportPressed();
    ASSERT_TRUE(cell->popupReportUserViewController);
    ExpectWhole(*cell->popupReportUserViewController->view(), "report");
}

TEST_P(ProfileScreensFitTest, AFriendsProfileAndItsRemoveConfirmation)
{
    main().goToFriendProfile(otherProfile(true));
    postProfile(otherProfile(true), {game(10, 110)});
    ExpectWhole(screenView(), "profile");
    friendScreen().switchLayout();
    auto cell = std::dynamic_pointer_cast<zelk::WEXLA_ProfileFriendInfoExpandedCell>(
        friendScreen().mMainTableView->cellForRow(uik::IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    ExpectWhole(*cell, "expanded");
    cell->removePressed();
    ASSERT_TRUE(popups().current());
    ExpectWhole(*popups().current()->view(), "remove");
}

TEST_P(ProfileScreensFitTest, Settings)
{
    main().goToProfileSettings(fnd::Value(fnd::ObjectRef(ownProfile())));
    ExpectWhole(screenView());
    // Each row open for editing.
    auto& settings = dynamic_cast<zelk::WEXLA_ProfileSettingsViewController&>(
        *main().screenController(zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS));
    std::vector<std::string> cuts;
    for (int row = 0; row < settings.mMainTableView->numberOfRows(0); ++row) {
        settings.editSetting(uik::IndexPath{0, row});
        for (const std::string& cut : Cuts(screenView()))
            cuts.push_back("row " + std::to_string(row) + ": " + cut);
    }
    EXPECT_EQ(cuts, std::vector<std::string>());
}

TEST_P(ProfileScreensFitTest, ErrorAndLoadingPopups)
{
    main().goToProfile();
    popups().showPopupErrorMessage(0);
    ASSERT_TRUE(popups().current());
    ExpectWhole(*popups().current()->view(), "error");
    popups().removeCurrentError();
    popups().showPopupLoadingMessage(zelk::WEXLA_StringManager::getSharedInstance().getStringWithKey(
        zelk::WEXLA_PROFILE_SETTINGS_LOADING_STR));
    ASSERT_TRUE(popups().popupMessageViewController());
    ExpectWhole(*popups().popupMessageViewController()->view(), "loading");
}

TEST_P(ProfileScreensFitTest, EveryErrorMessageInTheErrorPopup)
{
    main().goToProfile();
    std::vector<std::string> cuts;
    for (int key : ErrorMessageKeys()) {
        const auto popup =
            popups().showPopupErrorMessage(Text(zelk::WEXLA_ERROR_ERROR_TITLE_STR), Text(key), {},
                                           Text(zelk::WEXLA_LOGIN_OK_STR), std::nullopt, 0);
        ASSERT_TRUE(popup) << zelk::WEXLA_StringKeyName(key);
        for (const std::string& cut : Cuts(*popup->view()))
            cuts.push_back(std::string(zelk::WEXLA_StringKeyName(key)) + ": " + cut);
        popups().removeCurrentError();
    }
    EXPECT_EQ(cuts, std::vector<std::string>());
}

TEST_P(ProfileScreensFitTest, DialogsAndTheLogosMessages)
{
    main().goToProfile();
    main().showPopupRequiredSignIn();
    ASSERT_NE(main().popupRequiredSignIn(), nullptr);
    ExpectWhole(*main().popupRequiredSignIn()->view(), "sign in required");
    main().closePopupRequiredSignIn();
    main().authenticationDone(true);
    ASSERT_NE(main().popupRegSuccess(), nullptr);
    ExpectWhole(*main().popupRegSuccess()->view(), "account created");
    main().popupRegSuccess()->mButton1View->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    ASSERT_TRUE(main().isLogoMessageShowing());
    ExpectWhole(*main().logoMessageViewController()->view(), "signed-in hint");
    main().closeLogoMessage();
    main().showLogoMessageEnterPassword();
    ASSERT_TRUE(main().isLogoMessageShowing());
    ExpectWhole(*main().logoMessageViewController()->view(), "password reminder");
}

INSTANTIATE_TEST_SUITE_P(Languages, ProfileScreensFitTest, testing::ValuesIn(K_LANGUAGES), UiLanguageName);

// The vertical category bar of the game's landscape view, whose buttons are narrower than the
// upright bar's.
class LandscapeCategoryBarFitTest : public uiTest::ProfileFixture,
                                    public testing::WithParamInterface<UiLanguage> {
protected:
    LandscapeCategoryBarFitTest() : uiTest::ProfileFixture(uiTest::ProfileFixtureView::GameLandscape)
    {
        dataSetTest::UseSocialUiLanguage(mFolder, mpBundle.get(), GetParam().code);
        main().showWEXLAUI();
    }
};

TEST_P(LandscapeCategoryBarFitTest, TheTitles)
{
    ASSERT_EQ(main().layout().kind(), zelk::WexlaLayoutKind::PhoneLandscape);
    ExpectWhole(*main().catBar()->view());
}

INSTANTIATE_TEST_SUITE_P(Languages, LandscapeCategoryBarFitTest, testing::ValuesIn(K_LANGUAGES),
                         UiLanguageName);

// The game links the news screen calls, all taken.
class TakenLinks : public zelk::WEXLA_NewsGameLinks {
public:
    void clearReceivedInvites() override { }
    void exitWexlaUI() override { }
    int acceptChallenge(const std::string&, int, int, const std::string&) override { return 1; }
    int launchGame(int, int, const std::string&) override { return 1; }
    int initiateChallenge(const std::string&, const std::string&, int, int, const std::string&) override
    {
        return 1;
    }
    int initiateAppLaunch(int, int, const std::string&) override { return 1; }
    int openURLFromZelk(const std::optional<std::string>&) override { return 1; }
};

// The news screen on a pop-up host's 320 x 480 view, its rows from the data manager's answers.
class NewsScreenFitTest : public cellTest::CellTest, public testing::WithParamInterface<UiLanguage> {
protected:
    NewsScreenFitTest()
    {
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        zelk::WEXLA_PopupMessageManager::setHost(&mHost);
        for (const char* name : {"loading_progress_blue.png", "loading_progress_grey.png"})
            uik::Image::registerNamed(name, uik::Size{20, 20});
        dataSetTest::UseSocialUiLanguage(mFolder, mpBundle.get(), GetParam().code);
        zelk::WEXLA_NewsViewControllerSetup setup;
        setup.dataManager = &zelk::WEXLA_DataManager::getSharedInstance();
        setup.links = &mLinks;
        setup.loop = &mLoop;
        mpScreen = std::make_shared<zelk::WEXLA_NewsViewController>(setup);
        mHost.mView->addSubview(mpScreen->view());
        mpScreen->openingView();
    }
    ~NewsScreenFitTest() override
    {
        mpScreen.reset();
        zelk::WEXLA_PopupMessageManager::freeSharedInstance();
        zelk::WEXLA_PopupMessageManager::setHost(nullptr);
        zelk::WEXLA_DataManager::destroySharedInstance();
    }
    static std::shared_ptr<zelk::WEXLA_NewsFeed> row(int type, const std::string& id, const std::string& from)
    {
        auto feed = std::make_shared<zelk::WEXLA_NewsFeed>();
        feed->mFeedType = type;
        feed->mNewsFeedId = id;
        feed->mUserName = "Dora";
        feed->mHaldrimId = from;
        feed->mMessage = "New best time";
        feed->mCreatedTime = "Mar 05, 2026";
        feed->mSellId = "77";
        feed->mProductId = "1077";
        return feed;
    }
    static fnd::Value list(const std::vector<std::shared_ptr<zelk::WEXLA_NewsFeed>>& rows)
    {
        fnd::Array items;
        for (const auto& feed : rows)
            items.push_back(fnd::Value(fnd::ObjectRef(feed)));
        return fnd::Value(std::move(items));
    }
    static void post(const std::string& name, fnd::Dictionary info)
    {
        fnd::NotificationCenter::defaultCenter().post(name, fnd::Value(), std::move(info));
    }
    // Every row of the table expanded by selection, one after the other, and its cuts.
    std::vector<std::string> cutsOfEveryRowSelected()
    {
        std::vector<std::string> cuts = Cuts(*mHost.mView);
        uik::TableView& table = *mpScreen->mMainTableView;
        for (int r = 0; r < table.numberOfRows(0); ++r) {
            mpScreen->didSelectRow(table, {0, r});
            for (const std::string& cut : Cuts(*mHost.mView))
                cuts.push_back("row " + std::to_string(r) + ": " + cut);
        }
        return cuts;
    }

    uiTest::FakeSwitchboard mSwitchboard;
    uiTest::FakePopupHost mHost;
    TakenLinks mLinks;
    std::shared_ptr<zelk::WEXLA_NewsViewController> mpScreen;
};

TEST_P(NewsScreenFitTest, TheUpdatesTab)
{
    mpScreen->leftTabPressed();
    std::vector<std::shared_ptr<zelk::WEXLA_NewsFeed>> rows;
    for (int type : {zelk::WEXLA_NewsFeed::K_FEED_INFO, zelk::WEXLA_NewsFeed::K_FEED_SCORE,
                     zelk::WEXLA_NewsFeed::K_FEED_ACHIEVEMENT, zelk::WEXLA_NewsFeed::K_FEED_GAMEPLAY,
                     zelk::WEXLA_NewsFeed::K_FEED_NEWS, zelk::WEXLA_NewsFeed::K_FEED_PROMOTION})
        rows.push_back(row(type, std::to_string(type), "31"));
    post("DM_NEWS_UPDATES_DATA_RETRIEVED",
         {{"fetchNewsUpdates", list(rows)}, {"fetchOwnedGames", fnd::Value()}});
    ASSERT_EQ(mpScreen->mMainTableView->numberOfRows(0), int(rows.size()));
    EXPECT_EQ(cutsOfEveryRowSelected(), std::vector<std::string>());
}

TEST_P(NewsScreenFitTest, TheInvitationsTabFullAndEmpty)
{
    auto sender = std::make_shared<zelk::SocialUser>();
    sender->vymobileUserId = "31";
    sender->displayname = "Bob";
    sender->is_friend = zelk::K_FLAG_YES;
    mSwitchboard.mUsers["31"] = sender;
    mpScreen->rightTabPressed();
    post("DM_NEWS_INVITES_DATA_RETRIEVED",
         {{"fetchReceivedInvites", list({row(zelk::WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "32")})},
          {"fetchNewsChallenges", list({row(zelk::WEXLA_NewsFeed::K_FEED_CHALLENGE, "c1", "31")})},
          {"fetchMyFriends", fnd::Value(fnd::Array())}});
    ASSERT_EQ(mpScreen->mMainTableView->numberOfRows(0), 2);
    EXPECT_EQ(cutsOfEveryRowSelected(), std::vector<std::string>()) << "invitations";
    mpScreen->rightTabPressed();
    post("DM_NEWS_INVITES_DATA_RETRIEVED", {{"fetchReceivedInvites", list({})},
                                            {"fetchNewsChallenges", list({})},
                                            {"fetchMyFriends", fnd::Value(fnd::Array())}});
    ASSERT_EQ(mpScreen->mMainTableView->numberOfRows(0), 1);
    ExpectWhole(*mHost.mView, "no invitations");
}

INSTANTIATE_TEST_SUITE_P(Languages, NewsScreenFitTest, testing::ValuesIn(K_LANGUAGES), UiLanguageName);

// The friends screen over the real main controller: the my-friends tab's groups, its no-friends
// row, the add-friends tab's picker, its search results and the Gmail sign-in view.
class FriendsScreenFitTest : public uiTest::FriendsScreenFixture,
                             public testing::WithParamInterface<UiLanguage> {
protected:
    FriendsScreenFitTest()
    {
        mpBundle = std::make_unique<fnd::Bundle>(mFolder.Path().string());
        dataSetTest::UseSocialUiLanguage(mFolder, mpBundle.get(), GetParam().code);
        openScreen(zelk::WEXLA_FriendsSetup{});
    }
    uik::View& screenView() { return *main().view(); }
    // The my-friends tab, answered with the users who have the game, those who do not and those
    // invited.
    void showFriends(const fnd::Value& has, const fnd::Value& dontHave, const fnd::Value& sent)
    {
        clearRequests();
        mScreen->leftTabPressed();
        answerFriendList(has, dontHave, sent);
    }
};

TEST_P(FriendsScreenFitTest, MyFriendsInThreeGroups)
{
    showFriends(uiTest::Users({uiTest::User("1", "Ann")}), uiTest::Users({uiTest::User("2", "Bea", 1)}),
                uiTest::Users({uiTest::User("3", "Cy", 1)}));
    ASSERT_FALSE(mScreen->isEmptyFriendsList());
    ExpectWhole(screenView());
}

TEST_P(FriendsScreenFitTest, NoFriendsYetAndTheAddFriendsTab)
{
    showFriends(uiTest::Users({}), uiTest::Users({}), uiTest::Users({}));
    ASSERT_TRUE(mScreen->isEmptyFriendsList());
    ExpectWhole(screenView(), "no friends");
    mScreen->rightTabPressed();
    ExpectWhole(screenView(), "add friends");
}

// A name search on the service, with a user to add and one invited; then the address book's
// search, with a contact on the service and one to invite.
TEST_P(FriendsScreenFitTest, SearchResults)
{
    mScreen->rightTabPressed();
    clearRequests();
    searchFor("bob");
    deliver(191, idOf("searchUser"),
            fnd::Value(fnd::Dictionary{
                {"userInfo", uiTest::Users({uiTest::User("701", "Bob"), uiTest::User("702", "Bobby")})}}));
    deliver(102, idOf("getFriendList"));
    auto invitation = std::make_shared<zelk::IdentityInvite>();
    invitation->user = uiTest::User("702", "Bobby");
    deliver(169, idOf("getPendingSentInvites"),
            fnd::Value(fnd::Dictionary{{"invitations", fnd::Value(fnd::Array{uiTest::Record(invitation)})}}));
    ASSERT_EQ(mScreen->searchState(), 1);
    ExpectWhole(screenView(), "name search");

    uik::AddressBook::shared().addPerson({"Cy", "Moss", {"cy@example.com"}, {"555-0100"}, {}});
    uik::AddressBook::shared().addPerson({"Di", "", {"di@example.com"}, {}, {}});
    mScreen->rightTabPressed();
    clearRequests();
    mScreen->connectToNetwork(zelk::WEXLA_FriendsViewController::K_NETWORK_CONTACTS);
    auto cy = uiTest::User("712", "CyM");
    cy->email = "cy@example.com";
    deliver(229, idOf("searchUsersByEmail"),
            fnd::Value(fnd::Dictionary{{"registeredUsersData", uiTest::Users({cy})}}));
    deliver(102, idOf("getFriendList"));
    deliver(170, idOf("getPendingSentInvites"));
    ASSERT_EQ(mScreen->searchState(), 1);
    ExpectWhole(screenView(), "address book");
}

TEST_P(FriendsScreenFitTest, TheGmailSignInView)
{
    mScreen->rightTabPressed();
    mScreen->connectToNetwork(zelk::WEXLA_FriendsViewController::K_NETWORK_GOOGLE);
    ASSERT_NE(main().gmailLoginView(), nullptr);
    ExpectWhole(screenView());
}

INSTANTIATE_TEST_SUITE_P(Languages, FriendsScreenFitTest, testing::ValuesIn(K_LANGUAGES), UiLanguageName);

} // namespace

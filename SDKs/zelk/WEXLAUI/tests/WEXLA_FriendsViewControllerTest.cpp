// The friends screen over the real main controller (in-memory social stack) and the shared data
// manager on the recording switchboard: the three collapsible groups of the my-friends tab, the
// picker's searches and their two result groups, adding, inviting through the composers, the
// contacts sign-in view with its credential handed on once and never kept, and the golden drawing
// of the groups.

#include <gtest/gtest.h>

#include "FriendsScreenFixture.h"
#include "uik/AddressBook.h"
#include "uik/Composers.h"
#include "uik/DrawRecorder.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialPeople.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_FriendCell.h"
#include "WEXLA_FriendSectionHeaderCell.h"
#include "WEXLA_FriendsNetworkPelmarCell.h"
#include "zelkui/WEXLA_FriendsViewController.h"
#include "WEXLA_PopupMessageManager.h"

namespace {

using zelk::WEXLA_FriendsViewController;
using zelk::WEXLA_SocialUserSearchResult;
using Screen = WEXLA_FriendsViewController;

// One KEY=text entry per line. The tests compare against these exact texts, so a changed word here
// fails them, and the golden drawing too, since it holds measured widths. The three waiting texts
// "Loading...", "Looking..." and "Searching..." differ on purpose: they tell a test which wait is
// on show. %GAMENAME% is filled in by the screen, so "Playing %GAMENAME%" is drawn as "Playing
// Racer".
constexpr const char* K_FRIENDS_TEXTS =
    "WEXLA_ERROR_ERROR_TITLE_STR=Error\n"
    "WEXLA_NEWS_DISMISS_STR=Dismiss\n"
    "WEXLA_LOGIN_OK_STR=OK\n"
    "WEXLA_CAT_FRIENDS_STR=Friends\n"
    "WEXLA_FRIENDS_MY_FRIENDS_TAB_STR=My friends\n"
    "WEXLA_FRIENDS_ADD_FRIENDS_TAB_STR=Add friends\n"
    "WEXLA_FRIENDS_BACK_STR=Back\n"
    "WEXLA_FRIENDS_FRIENDS_WHO_HAVE_STR=Playing %GAMENAME%\n"
    "WEXLA_FRIENDS_FRIENDS_WHO_DONT_HAVE_STR=Not playing %GAMENAME%\n"
    "WEXLA_FRIENDS_PENDINGINVITES_STR=Invited\n"
    "WEXLA_FRIENDS_CONTACTS_IN_STR=On the service\n"
    "WEXLA_FRIENDS_CONTACTS_NOT_IN_STR=Not on the service\n"
    "WEXLA_FRIENDS_LAST_LOGIN_STR=Last seen\n"
    "WEXLA_FRIENDS_GO_STR=Go\n"
    "WEXLA_FRIENDS_ADD_STR=Add\n"
    "WEXLA_FRIENDS_INVITE_STR=Invite\n"
    "WEXLA_FRIENDS_PENDING_STR=Pending\n"
    "WEXLA_FRIENDS_NO_FRIENDS_TITLE_STR=No friends yet\n"
    "WEXLA_FRIENDS_NO_FRIENDS_DESCRIPTION_STR=Find some.\n"
    "WEXLA_FRIENDS_SEARCHING_STR=Searching...\n"
    "WEXLA_PROFILE_SETTINGS_LOADING_STR=Loading...\n"
    "WEXLA_ERROR_RESULTS_LOADING_STR=Looking...\n"
    "WEXLA_FRIENDS_SENDING_FRIEND_REQUEST_STR=Sending...\n"
    "WEXLA_FRIENDS_DELETING_FRIEND_STR=Removing...\n"
    "WEXLA_ERROR_SEARCH_STRING_RESTRICTIONS_STR=Three letters at least\n"
    "WEXLA_ERROR_USERNAME_PASSWORD_REQUIRED_STR=Both are needed\n"
    "WEXLA_STRING_GMAIL_AUTH_FAILED_STR=Contacts refused\n"
    "WEXLA_FRIENDS_DEVICE_DOESNT_SUPPORT_TEXT_MSG_STR=No text messages here\n"
    "WEXLA_FRIENDS_EMAIL_ACCOUNT_NOT_SETUP_ON_DEVICE_STR=No mail account\n"
    "WEXLA_FRIENDS_ADD_FRIENDS_PELMAR_STR=Find players\n"
    "WEXLA_STRING_TODAY_WITH_DATE_STR=today\n"
    "WEXLA_ERROR_SIGN_IN_TO_CONTINUE_STR=Sign in to continue\n"
    "WEXLA_ERROR_SIGN_IN_REQUIRED_MESSAGE_STR=This needs an account.\n"
    "WEXLA_ERROR_SIGN_IN_STR=Sign In\n";

using uiTest::Record;
using uiTest::User;
using uiTest::Users;

// Opens the screen with hooks that write one line each into mHooks, and reads back what the player
// would see through the popups and the table. A test drives the screen, checks the requests on
// mSwitchboard, then answers them by name with deliver and idOf.
class FriendsScreenTest : public uiTest::FriendsScreenFixture {
protected:
    FriendsScreenTest()
    {
        // The string manager is a shared instance that outlives a single test, so it is dropped
        // before this test's texts are put in place.
        zelk::WEXLA_StringManager::destroySharedInstance();
        mpBundle = uiTest::UseEnglishStrings(mFolder, K_FRIENDS_TEXTS);
        zelk::WEXLA_FriendsSetup setup;
        setup.clearCachedFriendsList = [this] { mHooks.push_back("clearCachedFriendsList"); };
        setup.exitWexlaUI = [this] { mHooks.push_back("exit"); };
        // Flattens the five arguments into one line, for example "challenge 500 h1 -1 -1
        // Friends_Page", so that one comparison checks the values and their order against the
        // other hooks.
        setup.initiateChallenge = [this](const std::string& from, const std::string& to, int sell,
                                         int product, const std::string& source) {
            mHooks.push_back("challenge " + from + " " + to + " " + std::to_string(sell) + " " +
                             std::to_string(product) + " " + source);
        };
        setup.sendChallenge = [this](const std::string& to) { mHooks.push_back("story " + to); };
        openScreen(setup);
        // Whatever opening the screen has recorded is dropped here, because many tests compare the
        // whole request list or expect exactly one telemetry entry.
        mSwitchboard.clear();
    }
    // The screen goes before the hooks it records into.
    ~FriendsScreenTest() override { mScreen.reset(); }

    static zelk::WEXLA_PopupMessageManager& popups()
    {
        return zelk::WEXLA_PopupMessageManager::getSharedInstance();
    }
    zelk::WEXLA_DataManager& dm() { return zelk::WEXLA_DataManager::getSharedInstance(); }
    uik::TableView& table() { return *mScreen->mMainTableView; }
    // rfind with position 0 can match only at the start, so this is a starts-with test. It serves
    // requests with further arguments that a test does not want to spell out, such as
    // "inviteFriend 701". With no requests recorded it returns false.
    bool sentPrefix(const std::string& prefix) const
    {
        for (const std::string& r : mSwitchboard.mRequests)
            if (r.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    std::string loadingText()
    {
        const auto& loading = popups().popupMessageViewController();
        return loading ? loading->mTitleLblView->text() : "<none>";
    }
    // Joins the message and the first button's title, for example "Three letters at least / OK".
    // The button matters: the search error closes with OK, the others checked here with Dismiss.
    std::string errorText()
    {
        const auto error = popups().current();
        return error ? error->mMessageLblView->text() + " / " + error->mButton1View->currentTitle()
                     : "<none>";
    }
    // The my-friends tab, answered with the three lists.
    void showFriends(fnd::Value has, fnd::Value dontHave, fnd::Value sent)
    {
        // Earlier requests must go first, since the check below compares the complete list and not
        // just its end.
        clearRequests();
        mScreen->leftTabPressed();
        EXPECT_EQ(loadingText(), "Loading...");
        // Both requests leave before either is answered, in this order. The app-user check is not
        // among them; it follows later, once the friend list has arrived.
        EXPECT_EQ(mSwitchboard.mRequests,
                  (std::vector<std::string>{"getFriendList false", "getPendingSentInvites"}));
        answerFriendList(has, dontHave, sent);
    }
    // The friends tab has six sections, a header section and a rows section for each group. {1, 2,
    // 0, 0, 1, 1} reads: header and two friends, an empty group, header and one invitation. Search
    // results have two groups and so four sections.
    std::vector<int> rowsPerSection()
    {
        std::vector<int> out;
        for (int s = 0; s < table().numberOfSections(); ++s)
            out.push_back(table().numberOfRows(s));
        return out;
    }
    // The cast gives null when the row holds another kind of cell. The tests use that to tell a
    // plain friend row from an expanded one, so check the result before reading its views.
    template <class Cell>
    std::shared_ptr<Cell> cellAt(int section, int row)
    {
        return std::dynamic_pointer_cast<Cell>(table().cellForRow(uik::IndexPath{section, row}));
    }
    // Keeps the screen's own order, so a test also checks the sorting. A result without a display
    // name appears as "?".
    std::vector<std::string> resultNames(int group)
    {
        std::vector<std::string> out;
        for (const auto& r : mScreen->searchResults(group))
            out.push_back(r->mDisplayName.value_or("?"));
        return out;
    }

    // A member of the derived class is destroyed before the members of the base fixture, where
    // mScreen lives. That is why the destructor resets the screen itself: a hook called later
    // would write into a vector that is gone.
    std::vector<std::string> mHooks;
};

// An empty group keeps its two sections with zero rows, so group g has its header at section 2g
// and its people at 2g + 1 whatever the lists hold. Here the invitations stay at sections 4 and 5
// although the middle group is empty.
TEST_F(FriendsScreenTest, ThreeGroupsKeepTheirSectionsAndHeadersCollapseAndExpand)
{
    showFriends(Users({User("1", "Ann"), User("2", "Bea")}), Users({}), Users({User("3", "Cy", 1)}));
    EXPECT_EQ(loadingText(), "<none>");
    ASSERT_FALSE(mScreen->isEmptyFriendsList());
    EXPECT_EQ(rowsPerSection(), (std::vector<int>{1, 2, 0, 0, 1, 1})) << "the empty group has no header";
    auto header = cellAt<zelk::WEXLA_FriendSectionHeaderCell>(0, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->mTitleLblView->text(), "Playing Racer");
    EXPECT_EQ(cellAt<zelk::WEXLA_FriendSectionHeaderCell>(4, 0)->mTitleLblView->text(), "Invited");
    EXPECT_EQ(cellAt<zelk::WEXLA_FriendCell>(1, 1)->mNameLblView->text(), "Bea");
    // Header rows are 30 high and friend rows 65. The golden drawing at the end of the tests rests
    // on the same heights.
    EXPECT_EQ(table().rectForRow(uik::IndexPath{0, 0}).size.height, 30.0);
    EXPECT_EQ(table().rectForRow(uik::IndexPath{1, 0}).size.height, 65.0);

    mScreen->didSelectRow(table(), uik::IndexPath{1, 0});
    EXPECT_NE(cellAt<zelk::WEXLA_FriendActionCell>(1, 0), nullptr) << "the touched friend expands";
    // Section 5 holds the sent invitations. The touch must neither expand that row nor close
    // Ann's, which is why the selected row is checked and not only the touched cell.
    mScreen->didSelectRow(table(), uik::IndexPath{5, 0});
    EXPECT_EQ(mScreen->currSelRow(), (uik::IndexPath{1, 0})) << "a sent invitation does nothing";
    // One row is expanded at a time: touching Bea turns Ann's row back into a plain friend cell.
    mScreen->didSelectRow(table(), uik::IndexPath{1, 1});
    EXPECT_NE(cellAt<zelk::WEXLA_FriendCell>(1, 0), nullptr);
    EXPECT_NE(cellAt<zelk::WEXLA_FriendActionCell>(1, 1), nullptr) << "the expanded row moves";

    // Touching a header empties the section after it but leaves the header's own row, so it can be
    // touched again. Bea's expanded row is closed as well, because its index path would point at a
    // row that no longer exists.
    mScreen->didSelectRow(table(), uik::IndexPath{0, 0});
    EXPECT_EQ(rowsPerSection(), (std::vector<int>{1, 0, 0, 0, 1, 1}));
    EXPECT_FALSE(mScreen->currSelRow()) << "collapsing closes the expanded row";
    // The index is that of the people's section, 1, and not that of the header touched, 0.
    EXPECT_TRUE(mScreen->isSectionCollapsed(1));
    mScreen->didSelectRow(table(), uik::IndexPath{0, 0});
    EXPECT_EQ(rowsPerSection(), (std::vector<int>{1, 2, 0, 0, 1, 1}));
    // Each group folds by itself: section 5 goes to zero rows while the first group keeps its two.
    mScreen->didSelectRow(table(), uik::IndexPath{4, 0});
    EXPECT_EQ(rowsPerSection(), (std::vector<int>{1, 2, 0, 0, 1, 0}));
}

// The platform's back folds a friend's expanded row back into its group, once; with no row open,
// or on the add-friends tab, it leaves the screen to the main controller.
TEST_F(FriendsScreenTest, BackFoldsAnExpandedFriendOnce)
{
    showFriends(Users({User("1", "Ann"), User("2", "Bea")}), Users({}), Users({}));
    // The call must report false before anything is expanded; a true here would swallow a back
    // press that belongs to the main controller.
    EXPECT_FALSE(mScreen->closeOpenRow()) << "no row open";
    mScreen->didSelectRow(table(), uik::IndexPath{1, 1});
    ASSERT_NE(cellAt<zelk::WEXLA_FriendActionCell>(1, 1), nullptr);
    EXPECT_TRUE(mScreen->closeOpenRow());
    EXPECT_FALSE(mScreen->currSelRow());
    EXPECT_NE(cellAt<zelk::WEXLA_FriendCell>(1, 1), nullptr) << "the row is a friend's row again";
    // Folding a row is not folding its group: section 1 still counts two rows.
    EXPECT_EQ(rowsPerSection(), (std::vector<int>{1, 2, 0, 0, 0, 0})) << "the groups stay as they were";
    EXPECT_FALSE(mScreen->closeOpenRow());
    // Changing the tab must not leave a row that closeOpenRow could still act on.
    mScreen->rightTabPressed();
    EXPECT_FALSE(mScreen->closeOpenRow()) << "the add-friends tab has no expanded row";
}

TEST_F(FriendsScreenTest, ThreeEmptyGroupsShowOneRowWhoseButtonGoesToTheAddFriendsTab)
{
    showFriends(Users({}), Users({}), Users({}));
    EXPECT_TRUE(mScreen->isEmptyFriendsList());
    // With all three lists empty the table drops from six sections to a single one with a single
    // row, so the index paths of the groups do not apply in this state.
    EXPECT_EQ(rowsPerSection(), std::vector<int>{1});
    EXPECT_EQ(table().rectForRow(uik::IndexPath{0, 0}).size.height, 30.0);
    auto blank = cellAt<zelk::WEXLA_FriendsBlankCell>(0, 0);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->mNameLblView->text(), "No friends yet");
    EXPECT_EQ(blank->mGoBtnView->currentTitle(), "Go");
    // The row and its button are separate ways in: selecting the row leaves the tab alone, and
    // only the button's action changes it.
    mScreen->didSelectRow(table(), uik::IndexPath{0, 0});
    EXPECT_EQ(mScreen->currentTab(), Screen::K_TAB_MY_FRIENDS) << "touching the row does nothing";
    blank->mGoBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_EQ(mScreen->currentTab(), Screen::K_TAB_ADD_FRIENDS);
    // State 0 is the picker. Its view is placed inside the content view and the friends table is
    // hidden, not removed, so the same table serves both tabs.
    EXPECT_EQ(mScreen->searchState(), 0);
    EXPECT_EQ(mScreen->networkView()->view()->superview(), mScreen->mContentView.get());
    EXPECT_TRUE(mScreen->mMainTableView->isHidden());
}

// The data manager answers a friend list it could not read with an empty dictionary: after an
// error reply, after a network failure (event 36, turned into the list's own failure) and after a
// failed app-user check. None of them is told as "No friends yet", even on a screen that showed
// an empty list before; the player is told and a pull-down asks again.
TEST_F(FriendsScreenTest, AFriendListThatCouldNotBeReadIsAnErrorAndAPullDownAsksAgain)
{
    // afterAppUserCheck tells which request the failing event answers: false for the friend list
    // itself, true for the check that follows a list read without trouble.
    struct Failure {
        const char* what;
        int event;
        bool afterAppUserCheck;
    };
    for (const Failure& failure : {Failure{"error reply", 102, false}, Failure{"network failure", 36, false},
                                   Failure{"app-user check failed", 107, true}}) {
        SCOPED_TRACE(failure.what);
        // Each round starts from a list that really is empty, so isEmptyFriendsList is true
        // beforehand. Without this step the later false could be a leftover and would not show
        // that a failed read resets it.
        showFriends(Users({}), Users({}), Users({}));
        ASSERT_TRUE(mScreen->isEmptyFriendsList());
        clearRequests();
        mScreen->leftTabPressed();
        if (failure.afterAppUserCheck) {
            // The list must be answered first: the isAppUser request goes out only in reaction to
            // it, so its id does not exist before this call.
            deliver(103, idOf("getFriendList"),
                    fnd::Value(fnd::Dictionary{{"friendsList", Users({User("1", "Ann", 0)})}}));
            deliver(failure.event, idOf("isAppUser"));
        } else {
            deliver(failure.event, idOf("getFriendList"));
        }
        // The invitations are answered normally, with an empty array, so the friend list is the
        // one part that fails in each round.
        deliver(169, idOf("getPendingSentInvites"),
                fnd::Value(fnd::Dictionary{{"invitations", fnd::Value(fnd::Array())}}));
        EXPECT_EQ(loadingText(), "<none>");
        EXPECT_FALSE(mScreen->isEmptyFriendsList());
        EXPECT_EQ(cellAt<zelk::WEXLA_FriendsBlankCell>(0, 0), nullptr) << "no \"No friends yet\" row";
        ASSERT_NE(popups().current(), nullptr) << "the player is told";
        // A failed read must also remove the observer; one left behind would react again to the
        // answer of the next request.
        EXPECT_FALSE(mScreen->isObserving("DM_MY_FRIENDS_DATA_RETRIEVED"));
        popups().closePopupErrorMessage();

        mHooks.clear();
        clearRequests();
        table().beginDrag();
        // Adding the present offset makes the pull end 70 points past the top wherever the table
        // stands: at offset 20 the drag is 90.
        table().dragBy(0.0, table().contentOffset().y + 70.0);
        table().endDrag();
        // The cache is cleared exactly once for the pull, before the new lists arrive.
        EXPECT_EQ(mHooks, std::vector<std::string>{"clearCachedFriendsList"});
        // These answers go to the requests the pull has sent, as the earlier ones were cleared.
        // The rows below prove that the screen recovers from the failure and shows its groups
        // again.
        answerFriendList(Users({User("1", "Ann")}), Users({}), Users({}));
        EXPECT_EQ(rowsPerSection(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    }
}

TEST_F(FriendsScreenTest, ASignedOutPlayerIsAskedToSignInAndNothingElseChanges)
{
    mSwitchboard.mbLoggedIn = false;
    mScreen->leftTabPressed();
    EXPECT_NE(main().popupRequiredSignIn(), nullptr);
    EXPECT_TRUE(mSwitchboard.mRequests.empty());
    // The first popup has to go, or the next check would find it and prove nothing about
    // addFriend.
    main().closePopupRequiredSignIn();
    // An empty result is enough, because the signed-out player is stopped before any request or
    // telemetry is sent.
    mScreen->addFriend(uik::IndexPath{1, 0}, std::make_shared<WEXLA_SocialUserSearchResult>());
    EXPECT_NE(main().popupRequiredSignIn(), nullptr);
    EXPECT_TRUE(mSwitchboard.mRequests.empty());
    EXPECT_TRUE(mSwitchboard.mTelemetry.empty());
}

TEST_F(FriendsScreenTest, ANameSearchFillsOnlyTheServiceGroupAndASentInvitationShowsPending)
{
    mScreen->rightTabPressed();
    // The spaces are trimmed before the search: "  bob " is sent as "bob".
    searchFor("  bob ");
    EXPECT_EQ(loadingText(), "Looking...");
    EXPECT_TRUE(mSwitchboard.sent("searchUser bob 1"));
    ASSERT_EQ(mSwitchboard.mTelemetry.size(), 1u);
    EXPECT_EQ(mSwitchboard.mTelemetry[0].type, 80043);
    EXPECT_EQ(mSwitchboard.mTelemetry[0].value1, "Manual Input");
    auto invited = User("702", "Bobby");
    auto nameless = User("", "Bob X");
    deliver(191, idOf("searchUser"),
            fnd::Value(fnd::Dictionary{{"userInfo", Users({User("701", "Bob"), invited, nameless})}}));
    // The friend list is answered with an error, and the results still appear. A search does not
    // depend on that list being readable.
    deliver(102, idOf("getFriendList"));
    auto invite = std::make_shared<zelk::IdentityInvite>();
    invite->user = User("702", "Bobby");
    // This invitation and the result "Bob X" both have an empty id. Comparing ids alone would
    // match the two and mark a stranger as pending.
    auto sameBlank = std::make_shared<zelk::IdentityInvite>();
    sameBlank->user = User("", "Someone");
    deliver(169, idOf("getPendingSentInvites"),
            fnd::Value(
                fnd::Dictionary{{"invitations", fnd::Value(fnd::Array{Record(invite), Record(sameBlank)})}}));
    // The answer came as Bob, Bobby, Bob X and is sorted by name: a space sorts before a letter,
    // so "Bob X" stands ahead of "Bobby". The indexes below follow this order, with 2 meaning
    // Bobby.
    EXPECT_EQ(resultNames(0), (std::vector<std::string>{"Bob", "Bob X", "Bobby"}));
    EXPECT_TRUE(resultNames(1).empty());
    EXPECT_EQ(mScreen->searchResults(0)[2]->mFriendStatus, 2) << "a sent invitation shows as pending";
    EXPECT_EQ(mScreen->searchResults(0)[1]->mFriendStatus, 0) << "no Quorvex id never becomes pending";
    EXPECT_EQ(mScreen->searchResults(0)[0]->mFriendStatus, 0);
    EXPECT_EQ(mScreen->searchState(), 1);
    EXPECT_EQ(mScreen->editBackTabState(), 2);
    EXPECT_FALSE(mScreen->mMainTableView->isHidden());
    EXPECT_EQ(loadingText(), "<none>");
    // One header and three results for the service group, while the second group has neither
    // header nor rows.
    EXPECT_EQ(rowsPerSection(), (std::vector<int>{1, 3, 0, 0}));
    auto pending = cellAt<zelk::WEXLA_FriendAddInviteCell>(1, 2);
    ASSERT_NE(pending, nullptr);
    // The cell holds both buttons and shows one of them according to the friend status, so the two
    // hidden flags are checked together.
    EXPECT_FALSE(pending->mPendingBtnView->isHidden());
    EXPECT_TRUE(pending->mAddInviteBtnView->isHidden());
    EXPECT_EQ(cellAt<zelk::WEXLA_FriendSectionHeaderCell>(0, 0)->mTitleLblView->text(), "On the service");

    // The back button returns to the picker.
    mScreen->editBackTabPressed();
    EXPECT_EQ(mScreen->searchState(), 0);
    EXPECT_TRUE(mScreen->mMainTableView->isHidden());
}

TEST_F(FriendsScreenTest, SearchTextsOfTwoLettersAreRefusedWithTheSearchError)
{
    mScreen->rightTabPressed();
    // The text is four characters long with its spaces but two without them, so the limit of three
    // counts the trimmed text.
    searchFor(" ab ");
    EXPECT_EQ(errorText(), "Three letters at least / OK");
    EXPECT_EQ(mScreen->searchNetwork(), Screen::K_NETWORK_SERVICE);
    EXPECT_TRUE(mSwitchboard.mRequests.empty());
    // Its button leaves the picker as it was.
    popups().current()->mButton1View->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_EQ(popups().current(), nullptr);
    EXPECT_EQ(mScreen->searchState(), 0);
    EXPECT_TRUE(uik::ComposerRegistry::shared().messageComposers().empty());
}

TEST_F(FriendsScreenTest, AnAddressBookSearchFillsBothGroupsAndAnEmptyOneShowsTheNoResultsRow)
{
    uik::AddressBook& book = uik::AddressBook::shared();
    // The two people are there to be split: the answer below contains Cy's address but not Di's.
    book.addPerson({"Cy", "Moss", {"cy@example.com"}, {"555-0100"}, {}});
    book.addPerson({"Di", "", {"di@example.com"}, {}, {}});
    mScreen->rightTabPressed();
    mScreen->connectToNetwork(Screen::K_NETWORK_CONTACTS);
    auto cy = User("712", "CyM");
    cy->email = "cy@example.com";
    cy->is_friend = 1;
    deliver(229, idOf("searchUsersByEmail"),
            fnd::Value(fnd::Dictionary{{"registeredUsersData", Users({cy})}}));
    deliver(102, idOf("getFriendList"));
    deliver(170, idOf("getPendingSentInvites"));
    // A person found on the service is listed under the service's name, "CyM", and no longer as
    // the contact Cy. Di, whom the answer lacks, keeps the address book's name and goes to the
    // second group.
    EXPECT_EQ(resultNames(0), std::vector<std::string>{"CyM"});
    EXPECT_EQ(resultNames(1), std::vector<std::string>{"Di"});
    const auto header = cellAt<zelk::WEXLA_FriendSectionHeaderCell>(2, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->mTitleLblView->text(), "Not on the service");
    ASSERT_NE(header->mIconImgView->image(), nullptr);
    EXPECT_EQ(header->mIconImgView->image()->name(), "icon_mini_contact.png");
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value1, "Contacts");

    // An address book without anyone: the picker stays with its no-results row.
    book.reset();
    // This entry has neither an address nor a number. The book is not empty, yet it gives the
    // search nobody to look up.
    book.addPerson({"Nobody", "", {}, {}, {}});
    mScreen->rightTabPressed();
    mScreen->connectToNetwork(Screen::K_NETWORK_CONTACTS);
    // The first search's requests are still on record, so the two newest ids are addressed by
    // number: the last but one is the friend list, the last the invitations.
    deliver(102, mSwitchboard.miLastId - 1);
    deliver(170, mSwitchboard.miLastId);
    EXPECT_EQ(mScreen->searchState(), 0);
    EXPECT_TRUE(mScreen->networkView()->isShowingNoResults());
    EXPECT_TRUE(mScreen->mMainTableView->isHidden());
    // Finding nobody is a normal outcome, shown in the picker's own row and not as an error popup.
    EXPECT_EQ(popups().current(), nullptr);
}

TEST_F(FriendsScreenTest, AddGivesTheAddAnswerAndTurnsTheButtonPendingWithoutANewSearch)
{
    mScreen->rightTabPressed();
    searchFor("bob");
    deliver(191, idOf("searchUser"), fnd::Value(fnd::Dictionary{{"userInfo", Users({User("701", "Bob")})}}));
    deliver(102, idOf("getFriendList"));
    deliver(170, idOf("getPendingSentInvites"));
    auto cell = cellAt<zelk::WEXLA_FriendAddInviteCell>(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->mAddInviteBtnView->currentTitle(), "Add");
    clearRequests();
    std::vector<std::string> posted;
    // The block holds a reference to the local vector, so the observer is removed below, before
    // the vector goes out of scope.
    const auto observer = fnd::NotificationCenter::defaultCenter().addObserver(
        "DM_ADD_FRIEND_FETCHED", [&posted](const fnd::Notification& n) { posted.push_back(n.name); });
    cell->mAddInviteBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_EQ(loadingText(), "Sending...");
    EXPECT_TRUE(sentPrefix("inviteFriend 701")) << mSwitchboard.mRequests.front();
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value2, "Pelmar User Invite");
    deliver(100, idOf("inviteFriend"));
    fnd::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(posted, std::vector<std::string>{"DM_ADD_FRIEND_FETCHED"});
    // The record was cleared just before the touch, so a size of one means the invitation alone; a
    // repeated search would be the second entry.
    EXPECT_EQ(mSwitchboard.mRequests.size(), 1u) << "no new search";
    // The cell is fetched anew because the row may have been rebuilt since; the earlier pointer
    // could still show the old buttons.
    auto after = cellAt<zelk::WEXLA_FriendAddInviteCell>(1, 0);
    EXPECT_TRUE(after->mAddInviteBtnView->isHidden());
    EXPECT_FALSE(after->mPendingBtnView->isHidden());
    EXPECT_EQ(after->mPendingBtnView->currentTitle(), "Pending");
    // The observer is there for one answer only. If it stayed, a second add would be handled
    // twice.
    EXPECT_FALSE(mScreen->isObserving("DM_ADD_FRIEND_FETCHED"));

    // A refused add shows the generic error and keeps the list.
    clearRequests();
    // The status is put back by hand so that the second add starts from the same state as the
    // first.
    mScreen->searchResults(0)[0]->mFriendStatus = 0;
    mScreen->addFriend(uik::IndexPath{1, 0}, mScreen->searchResults(0)[0]);
    deliver(101, idOf("inviteFriend"));
    EXPECT_NE(popups().current(), nullptr);
    EXPECT_EQ(resultNames(0), std::vector<std::string>{"Bob"});
}

TEST_F(FriendsScreenTest, ATextMessageInvitationOpensTheComposerWithTheTemplateText)
{
    mScreen->rightTabPressed();
    // Goes in through the picker's own callback, row 4 with selection "1", so the choice of
    // network is covered as well as the invitation itself.
    mScreen->networkView()->networkSelectionPressed(uik::IndexPath{0, 4},
                                                    fnd::Dictionary{{"selection", fnd::Value("1")}});
    EXPECT_EQ(mScreen->searchNetwork(), Screen::K_NETWORK_INVITE);
    EXPECT_EQ(loadingText(), "Loading...") << "the searching text, then the loading text";
    ASSERT_EQ(mSwitchboard.mRequests.size(), 1u);
    EXPECT_TRUE(sentPrefix("getMessageTemplate pelmar_invite_sms")) << mSwitchboard.mRequests[0];
    // Both names travel in the request. The test looks for them anywhere in it and so does not fix
    // the order of the arguments.
    EXPECT_NE(mSwitchboard.mRequests[0].find("Ann"), std::string::npos);
    EXPECT_NE(mSwitchboard.mRequests[0].find("Racer"), std::string::npos);
    deliver(95, idOf("getMessageTemplate"),
            fnd::Value(fnd::Dictionary{{"message", fnd::Value("Play Racer with Ann")}}));
    EXPECT_EQ(loadingText(), "<none>");
    ASSERT_EQ(uik::ComposerRegistry::shared().messageComposers().size(), 1u);
    const auto& composer = uik::ComposerRegistry::shared().messageComposers()[0];
    EXPECT_EQ(composer->body(), "Play Racer with Ann");
    // Without a chosen person the text message has a list with one blank entry, whereas the email
    // invitation has an empty list. Code that counts recipients must not treat the two alike.
    EXPECT_EQ(composer->recipients(), std::vector<std::string>{""}) << "no chosen person";

    // An empty template opens nothing.
    composer->finish(uik::ComposeResult::Sent);
    clearRequests();
    mScreen->inviteBySMS(nullptr);
    deliver(96, idOf("getMessageTemplate"));
    // The registry still counts the finished composer, so a size of one means that no second one
    // was opened. The loading popup must close all the same, or the player would be left waiting.
    EXPECT_EQ(uik::ComposerRegistry::shared().messageComposers().size(), 1u);
    EXPECT_EQ(loadingText(), "<none>");
}

TEST_F(FriendsScreenTest, WithoutAComposerTheInvitationShowsTheErrorPopup)
{
    uik::ComposerRegistry::shared().setMessageAvailable(false);
    mScreen->inviteBySMS(nullptr);
    EXPECT_EQ(errorText(), "No text messages here / Dismiss");
    // The device is asked before the template is: without a composer no request leaves.
    EXPECT_TRUE(mSwitchboard.mRequests.empty());
    // The first error is closed so that the next text read is that of the email case.
    popups().closePopupErrorMessage();
    uik::ComposerRegistry::shared().setCanSendMail(false);
    mScreen->inviteByEmail(nullptr);
    EXPECT_EQ(errorText(), "No mail account / Dismiss");
    EXPECT_TRUE(mSwitchboard.mRequests.empty());
}

TEST_F(FriendsScreenTest, AContactWithBothAnAddressAndANumberIsInvitedByEmail)
{
    struct Case {
        int network;
        const char* email;
        const char* phone;
        const char* request;
    };
    // Networks 0 and 3 prefer the address and fall back on the number: with both, the email
    // template is requested; with only "555", the text message one. Network 1 invites nobody this
    // way, even with both at hand.
    for (const Case& c : {Case{0, "cy@example.com", "555", "getMessageTemplate pelmar_invite_email"},
                          Case{3, "cy@example.com", "555", "getMessageTemplate pelmar_invite_email"},
                          Case{0, "", "555", "getMessageTemplate pelmar_invite_sms"}, Case{0, "", "", ""},
                          Case{1, "cy@example.com", "555", ""}}) {
        clearRequests();
        mSwitchboard.mTelemetry.clear();
        mScreen->setSearchNetworkType(c.network);
        auto contact = std::make_shared<WEXLA_SocialUserSearchResult>();
        contact->mEmail = c.email;
        contact->mMobileNo = c.phone;
        contact->mFriendStatus = 1;
        mScreen->inviteFriend(uik::IndexPath{3, 0}, contact);
        // The telemetry entry is sent in all five cases, including the two in which no invitation
        // follows.
        ASSERT_EQ(mSwitchboard.mTelemetry.size(), 1u);
        EXPECT_EQ(mSwitchboard.mTelemetry[0].value2, "Other User Invite");
        if (*c.request) {
            ASSERT_EQ(mSwitchboard.mRequests.size(), 1u) << c.network;
            EXPECT_TRUE(sentPrefix(c.request)) << mSwitchboard.mRequests[0];
            // The answer is what opens the composer, so it is needed for the totals counted after
            // the loop.
            deliver(95, idOf("getMessageTemplate"),
                    fnd::Value(fnd::Dictionary{{"message", fnd::Value("Hi")}}));
        } else {
            EXPECT_TRUE(mSwitchboard.mRequests.empty()) << c.network;
        }
        // Closes what the case may have left open, so the next one starts without a popup.
        popups().closePopupMessage();
    }
    const auto& mails = uik::ComposerRegistry::shared().mailComposers();
    // Of the five cases two end in a mail, one in a text message and two in nothing.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0]->toRecipients(), std::vector<std::string>{"cy@example.com"});
    ASSERT_EQ(uik::ComposerRegistry::shared().messageComposers().size(), 1u);
    EXPECT_EQ(uik::ComposerRegistry::shared().messageComposers()[0]->recipients(),
              std::vector<std::string>{"555"});
}

TEST_F(FriendsScreenTest, TheContactsCredentialGoesOnceAndARefreshAsksForItAgain)
{
    mScreen->rightTabPressed();
    mScreen->connectToNetwork(Screen::K_NETWORK_GOOGLE);
    auto login = main().gmailLoginView();
    ASSERT_NE(login, nullptr);
    // Choosing the network opens the sign-in view only; the contacts are requested after Done.
    EXPECT_TRUE(mSwitchboard.mRequests.empty());

    // Done with empty fields: the error, and the view stays.
    login->mDoneBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_EQ(errorText(), "Both are needed / Dismiss");
    EXPECT_EQ(main().gmailLoginView(), login);
    popups().closePopupErrorMessage();

    login->mUsernameTxfView->setText("anna");
    login->mPasswordTxfView->setText("opaque-token-7");
    login->mDoneBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_EQ(main().gmailLoginView(), nullptr);
    EXPECT_TRUE(mSwitchboard.sent("getGoogleContacts anna@gmail.com opaque-token-7"));
    // The kept parameters hold the user name alone. A refresh therefore cannot repeat the search
    // by itself and has to open the sign-in view.
    ASSERT_TRUE(mScreen->previousSearchParameters());
    EXPECT_EQ(*mScreen->previousSearchParameters(),
              (fnd::Dictionary{{"username", fnd::Value("anna@gmail.com")}}))
        << "the credential is not kept";
    auto contact = std::make_shared<zelk::GoogleUser>();
    contact->title = "Eve";
    contact->email = "eve@example.com";
    deliver(231, idOf("getGoogleContacts"),
            fnd::Value(fnd::Dictionary{{"contactsList", fnd::Value(fnd::Array{Record(contact)})}}));
    deliver(102, idOf("getFriendList"));
    deliver(170, idOf("getPendingSentInvites"));
    // Eve has no account in the answer, so she lands in the second group. The first group is empty
    // and has no header row, which is why the next lookup gives null.
    EXPECT_EQ(resultNames(1), std::vector<std::string>{"Eve"});
    EXPECT_EQ(cellAt<zelk::WEXLA_FriendSectionHeaderCell>(0, 0), nullptr);
    const auto header = cellAt<zelk::WEXLA_FriendSectionHeaderCell>(2, 0);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->mIconImgView->image(), nullptr);
    EXPECT_EQ(header->mIconImgView->image()->name(), "btn_gmail.png");

    // A refresh of the result list asks for the credential again and searches nothing.
    clearRequests();
    mScreen->resumingView();
    EXPECT_NE(main().gmailLoginView(), nullptr);
    EXPECT_FALSE(sentPrefix("getGoogleContacts"));
    // Looks through the whole log, not only the requests, so a credential written out on any
    // recorded path fails the test.
    for (const std::string& line : mSwitchboard.mLog)
        EXPECT_EQ(line.find("opaque-token-7"), std::string::npos) << line;
    // find returns npos on a miss, and two misses add up to the same wrapped value as 2 * npos. A
    // hit at position 0 in one of the strings gives npos instead, which differs.
    for (const auto& t : mSwitchboard.mTelemetry)
        EXPECT_EQ(t.value1.find("opaque-token-7") + t.value2.find("opaque-token-7"), 2 * std::string::npos);
}

TEST_F(FriendsScreenTest, RefusedContactsGiveTheAuthenticationPopupAndReopenTheSignInView)
{
    mScreen->rightTabPressed();
    mScreen->connectToNetwork(Screen::K_NETWORK_GOOGLE);
    // Hands over the account directly and so skips the fields and their check for blanks.
    mScreen->gmailLoginDoneSelected("anna@gmail.com", "bad-token");
    deliver(232, idOf("getGoogleContacts"));
    deliver(102, idOf("getFriendList"));
    deliver(170, idOf("getPendingSentInvites"));
    // The popup is read after all three requests have been answered, the two other lists included.
    EXPECT_EQ(errorText(), "Contacts refused / Dismiss");
    EXPECT_EQ(mScreen->searchState(), 0);
    // A refusal is kept apart from an empty answer: the no-results row would tell the player that
    // there are no contacts.
    EXPECT_FALSE(mScreen->networkView()->isShowingNoResults());
    // The popup's button does more than close it: it leads back to the sign-in view so that the
    // player can try again.
    popups().current()->mButton1View->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_EQ(popups().current(), nullptr);
    EXPECT_NE(main().gmailLoginView(), nullptr) << "the sign-in view opens again";
    EXPECT_EQ(mScreen->currentTab(), Screen::K_TAB_ADD_FRIENDS);

    // Cancel closes it and falls back to the service's own search.
    main().gmailLoginView()->mCancelBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_EQ(main().gmailLoginView(), nullptr);
    EXPECT_EQ(mScreen->searchNetwork(), Screen::K_NETWORK_SERVICE);
}

TEST_F(FriendsScreenTest, CancellingTheWaitDropsTheSearchAndItsRequests)
{
    mScreen->rightTabPressed();
    searchFor("bob");
    // Shows that the observer was there, so that its absence after the cancel means something.
    ASSERT_TRUE(mScreen->isObserving("DM_FRIENDS_SEARCH_RETRIEVED"));
    mScreen->resultsLoadingCancelled();
    EXPECT_EQ(mScreen->searchState(), 0);
    EXPECT_FALSE(mScreen->isObserving("DM_FRIENDS_SEARCH_RETRIEVED"));
    // Two things have to happen: the requests are cancelled, and the observer is dropped so that
    // an answer already on its way finds nobody to fill the results.
    EXPECT_TRUE(sentPrefix("cancel"));
    EXPECT_EQ(loadingText(), "<none>");
}

TEST_F(FriendsScreenTest, ChallengesGoThroughTheGameOnlyWhenItsRecordSaysSo)
{
    showFriends(Users({User("1", "Ann")}), Users({}), Users({}));
    // No game record is set yet, so the challenge goes through the story hook. The same row is
    // pressed again below with a record that allows challenges.
    mScreen->challengePressed(uik::IndexPath{1, 0});
    auto info = std::make_shared<zelk::GameInfo>();
    info->m_isChallengeable = true;
    mSwitchboard.mGameInfo = Record(info);
    mScreen->challengePressed(uik::IndexPath{1, 0});
    // With the record the screen exits first and hands over the challenge afterwards. The game is
    // passed -1 for both the sell and the product value, as no item is involved.
    EXPECT_EQ(mHooks, (std::vector<std::string>{"story h1", "exit", "challenge 500 h1 -1 -1 Friends_Page"}));
}

TEST_F(FriendsScreenTest, RemovingAFriendFetchesTheListAgain)
{
    showFriends(Users({User("1", "Ann")}), Users({}), Users({}));
    // Without this the list request from opening the tab would satisfy the last check, and a
    // missing refresh would go unnoticed.
    clearRequests();
    mScreen->dismissPressed(uik::IndexPath{1, 0});
    EXPECT_EQ(loadingText(), "Removing...");
    EXPECT_TRUE(mSwitchboard.sent("deleteFriend 1"));
    deliver(203, idOf("deleteFriend"));
    EXPECT_TRUE(sentPrefix("getFriendList"));
}

TEST_F(FriendsScreenTest, TheEmailInvitationKeepsTheSearchingText)
{
    // The text message invitation replaces "Searching..." with "Loading..."; the email one leaves
    // the first text in place.
    mScreen->inviteByEmail(nullptr);
    EXPECT_EQ(loadingText(), "Searching...");
    EXPECT_TRUE(sentPrefix("getMessageTemplate pelmar_invite_email"));
    deliver(95, idOf("getMessageTemplate"),
            fnd::Value(fnd::Dictionary{{"message", fnd::Value("<p>Join</p>")}}));
    ASSERT_EQ(uik::ComposerRegistry::shared().mailComposers().size(), 1u);
    EXPECT_TRUE(uik::ComposerRegistry::shared().mailComposers()[0]->toRecipients().empty());
    EXPECT_EQ(uik::ComposerRegistry::shared().mailComposers()[0]->body(), "<p>Join</p>");
}

TEST_F(FriendsScreenTest, EveryEndOfADragOnTheFriendsListClearsTheCachedListFirst)
{
    showFriends(Users({User("1", "Ann")}), Users({}), Users({}));
    // Calls the delegate method directly, with no pull at all, so the clearing does not depend on
    // how far the table was dragged.
    mScreen->scrollViewDidEndDragging(table(), false);
    EXPECT_EQ(mHooks, std::vector<std::string>{"clearCachedFriendsList"});
    mScreen->rightTabPressed();
    mScreen->scrollViewDidEndDragging(table(), false);
    // The count stays at one from the first drag, so the second call has added nothing.
    EXPECT_EQ(mHooks.size(), 1u) << "the add-friends tab has no pull-to-refresh";
}

TEST_F(FriendsScreenTest, ATurnInTheFollowingModeClosesTheSignInViewAndPlacesTheViews)
{
    main().setWEXLAUIMode(3);
    mScreen->rightTabPressed();
    mScreen->connectToNetwork(Screen::K_NETWORK_GOOGLE);
    // The view must be open before the turn, or finding it closed afterwards would prove nothing.
    ASSERT_NE(main().gmailLoginView(), nullptr);
    mScreen->orientationChanged();
    EXPECT_EQ(main().gmailLoginView(), nullptr);
    EXPECT_EQ(mScreen->searchNetwork(), Screen::K_NETWORK_SERVICE);
    // The second frame is relative to the first: the picker starts at the top of the content view
    // and is 339 high of its 354, which leaves 15 points free below.
    EXPECT_EQ(mScreen->mContentView->frame(), uik::Rect(0, 53, 320, 354));
    EXPECT_EQ(mScreen->networkView()->view()->frame(), uik::Rect(0, 0, 320, 339));
}

using uiTest::Drawn;

TEST_F(FriendsScreenTest, GoldenLayoutOfTheThreeGroups)
{
    auto ann = User("1", "Ann");
    // Uses the switchboard's own clock, so the date comes out as "today" on whatever day the test
    // runs. Bea and Cy get no date.
    ann->lastLogin = mSwitchboard.mNow;
    showFriends(Users({ann}), Users({User("2", "Bea", 1)}), Users({User("3", "Cy", 1)}));
    // Drawn from the bottom row up: each group's header (title and count) above its friends; under
    // the sign-in label, the date alone, and nothing for a date the list does not know.
    const std::vector<std::string> golden = {
        "text 66,226.77 19.3438x18.4609 Cy 15pt",
        "text 66,251.516 57.4531x14.9688 Last seen 12pt",
        "text 40,196.352 48.1562x17.2969 Invited 14pt",
        "text 258.18,197.516 7.64062x14.9688 1 12pt",
        "text 66,131.77 28.7188x18.4609 Bea 15pt",
        "text 66,156.516 57.4531x14.9688 Last seen 12pt",
        "text 40,101.352 125.094x17.2969 Not playing Racer 14pt",
        "text 258.18,102.516 7.64062x14.9688 1 12pt",
        "text 66,36.7695 29.2656x18.4609 Ann 15pt",
        "text 66,61.5156 57.4531x14.9688 Last seen 12pt",
        "text 66,78.6797 28.4375x12.6406 today 10pt",
        "text 40,6.35156 95.6719x17.2969 Playing Racer 14pt",
        "text 258.18,7.51562 7.64062x14.9688 1 12pt",
    };
    // Compares the full list in drawing order, so an extra, missing or reordered text fails as
    // surely as a moved one.
    EXPECT_EQ(Drawn(*mScreen->mMainTableView), golden);
}

} // namespace

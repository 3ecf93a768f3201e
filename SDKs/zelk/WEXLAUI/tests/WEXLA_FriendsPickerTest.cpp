// The add-friends picker and the contacts sign-in view on their own: the picker's rows with and
// without the no-results row, the search text's check, each row's choice, the no-results row going
// at the first touch, a language change; the sign-in view's account name, its lift for the
// keyboard and what it hands to its delegate; and the golden drawings of both.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "uik/DrawRecorder.h"
#include "zelkui/WEXLAUILayouts.h"
#include "WEXLA_FriendsNetworkNoResultsCell.h"
#include "WEXLA_FriendsNetworkPelmarCell.h"
#include "WEXLA_FriendsNetworkPelmarInviteCell.h"
#include "zelkui/WEXLA_FriendsNetworkSelectionTableView.h"
#include "zelkui/WEXLA_GmailLoginViewController.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"

namespace {

using zelk::WEXLA_FriendsNetworkCell;
using zelk::WEXLA_FriendsNetworkNoResultsCell;
using zelk::WEXLA_FriendsNetworkPelmarCell;
using zelk::WEXLA_FriendsNetworkPelmarInviteCell;
using zelk::WEXLA_FriendsNetworkSelectionTableView;
using zelk::WEXLA_GmailLoginViewController;

// One "key=text" pair per line, loaded by both fixtures. The golden lists record the measured
// widths of these texts, such as 125.906 for "Friends from Facebook" at 11 points, so changing a
// text here also changes the drawings expected below.
constexpr const char* K_PICKER_TEXTS = "WEXLA_FRIENDS_ADD_FRIENDS_PELMAR_STR=Find players\n"
                                       "WEXLA_FRIENDS_CONNECT_FB_STR=Facebook\n"
                                       "WEXLA_FRIENDS_ADD_FRIENDS_FACEBOOK_STR=Friends from Facebook\n"
                                       "WEXLA_FRIENDS_CONNECT_GOOGLE_STR=Gmail\n"
                                       "WEXLA_FRIENDS_ADD_FRIENDS_GMAIL_STR=Friends from Gmail\n"
                                       "WEXLA_FRIENDS_CONTACTS_STR=Contacts\n"
                                       "WEXLA_FRIENDS_ADD_FRIENDS_CONTACTS_STR=Friends in your phone\n"
                                       "WEXLA_FRIENDS_CHOOSE_SMS_EMAIL_STR=Invite\n"
                                       "WEXLA_FRIENDS_GO_STR=Go\n"
                                       "WEXLA_FRIENDS_SEARCH_FORM_FILL_TEXT_STR=Name or e-mail\n"
                                       "WEXLA_FRIENDS_INVITE_FRIENDS_PELMAR_STR=Send an invitation\n"
                                       "WEXLA_FRIENDS_SMS_STR=SMS\n"
                                       "WEXLA_INVITE_EMAIL_STR=E-mail\n"
                                       "WEXLA_ERROR_NO_RESULTS_FOUND_STR=Nobody found\n"
                                       "WEXLA_GMAIL_ENTERGMAILDATA_STR=Enter your account\n"
                                       "WEXLA_GMAIL_USERNAME_STR=Account\n"
                                       "WEXLA_GMAIL_PASSWORD_STR=Access code\n"
                                       "WEXLA_GMAIL_GMAILPLACEHOLDER_STR=you@gmail.com\n"
                                       "WEXLA_GMAIL_CANCEL_STR=Cancel\n"
                                       "WEXLA_GMAIL_DONE_STR=Done\n";

// Logs the picker's calls in order as short texts. For the two invitations it records only whether
// a search result came with the call, since the picker on its own has nobody selected and passes
// null.
class RecordingPickerDelegate final : public zelk::WEXLA_FriendsNetworkSelectionViewDelegate {
public:
    std::vector<std::string> mCalls;
    void searchFriend(const std::string& text) override { mCalls.push_back("search " + text); }
    void connectToNetwork(int network) override { mCalls.push_back("connect " + std::to_string(network)); }
    void setSearchNetworkType(int network) override
    {
        mCalls.push_back("network " + std::to_string(network));
    }
    void inviteBySMS(const std::shared_ptr<zelk::WEXLA_SocialUserSearchResult>& r) override
    {
        mCalls.push_back(r ? "sms someone" : "sms nobody");
    }
    void inviteByEmail(const std::shared_ptr<zelk::WEXLA_SocialUserSearchResult>& r) override
    {
        mCalls.push_back(r ? "email someone" : "email nobody");
    }
    void networkSearchPelmarError() override { mCalls.push_back("search error"); }
};

using uiTest::Drawn;

// Sends the touch-up-inside action straight to the button, without hit testing. The assertion
// returns from this helper only, so after a null button the test is marked as failed but its body
// carries on.
void Tap(const std::shared_ptr<uik::Button>& button)
{
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
}

class FriendsPickerTest : public testing::Test {
protected:
    FriendsPickerTest()
    {
        // Strings, layouts and pictures are set up before the picker is built, because its rows
        // take their texts, views and images from them.
        mpBundle = uiTest::UseEnglishStrings(mFolder, K_PICKER_TEXTS);
        zelk::RegisterWEXLAUILayouts();
        for (const char* picture : {"btn_facebook.png", "alert.png", "logo_back_to_game_btn.png",
                                    "btn_gmail.png", "btn_contacts.png", "btn_sms.png"})
            uik::Image::registerNamed(picture, uik::Size{44, 44});
        mPicker = std::make_shared<WEXLA_FriendsNetworkSelectionTableView>();
        mPicker->initialize();
        // The picker is given the address of a fixture member, so it must not outlive the fixture.
        mPicker->setMDelegate(&mDelegate);
        // Brings the picker to the state a user would see. The language test relies on the same
        // call to refresh the row texts.
        mPicker->viewWillAppear(false);
    }
    ~FriendsPickerTest() override
    {
        // Released by hand because members are destroyed only after the destructor body, and the
        // picker should be gone before the shared UI state is reset.
        mPicker.reset();
        uiTest::ResetUiState();
    }

    uik::TableView& table() { return *mPicker->tableView(); }
    // Returns null when the row has no cell or holds another kind of cell, so tests also use it to
    // check which type sits in a row.
    template <class Cell>
    std::shared_ptr<Cell> cellAt(int row)
    {
        return std::dynamic_pointer_cast<Cell>(table().cellForRow(uik::IndexPath{0, row}));
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const uik::TableViewCellRef& cell : table().visibleCells()) {
            // The search and invite rows pass this cast too, as their names appear in the expected
            // lists. The no-results row is a separate type and is put in brackets to tell it from
            // a network's name. Any other cell would be left out silently.
            if (auto row = std::dynamic_pointer_cast<WEXLA_FriendsNetworkCell>(cell))
                out.push_back(row->mNetworkNameLblView->text());
            else if (auto none = std::dynamic_pointer_cast<WEXLA_FriendsNetworkNoResultsCell>(cell))
                out.push_back("[" + none->mNoResultsTextLabelView->text() + "]");
        }
        return out;
    }
    // Types the text in the search row and presses its go button.
    void search(const std::string& text)
    {
        // Asks the picker for its search cell instead of counting rows, as the row number depends
        // on whether the no-results row is on top.
        auto cell = mPicker->pelmarSearchCell();
        ASSERT_NE(cell, nullptr);
        cell->mSearchTextView->setText(text);
        Tap(cell->mSearchBtnView);
    }

    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    RecordingPickerDelegate mDelegate;
    std::shared_ptr<WEXLA_FriendsNetworkSelectionTableView> mPicker;
};

TEST_F(FriendsPickerTest, FiveRowsWithTheSearchFirstAndSixWithTheNoResultsRowOnTop)
{
    EXPECT_EQ(table().numberOfRows(0), 5);
    EXPECT_EQ(names(), (std::vector<std::string>{"Find players", "Facebook", "Gmail", "Contacts", "Invite"}));
    ASSERT_NE(cellAt<WEXLA_FriendsNetworkPelmarCell>(0), nullptr);
    EXPECT_EQ(cellAt<WEXLA_FriendsNetworkPelmarCell>(0)->mSearchTextView->placeholder(), "Name or e-mail");
    EXPECT_NE(cellAt<WEXLA_FriendsNetworkPelmarInviteCell>(4), nullptr);
    auto facebook = cellAt<WEXLA_FriendsNetworkCell>(1);
    EXPECT_EQ(facebook->mNetworkDescriptionLblView->text(), "Friends from Facebook");
    // The layout reserves 190 x 36 for the description, and the label shrinks to the one line that
    // its text needs while keeping the full width.
    EXPECT_EQ(facebook->mNetworkDescriptionLblView->frame(),
              uik::Rect(64, 30, 190, uik::TextMetrics::lineHeight(11)))
        << "one line of 11 pt within the recorded 190 x 36";
    ASSERT_NE(facebook->mIconImgView->image(), nullptr);
    EXPECT_EQ(facebook->mIconImgView->image()->name(), "btn_facebook.png");
    EXPECT_TRUE(facebook->mMoreIconImgView->isHidden());
    EXPECT_EQ(facebook->mNetworkBtnView->currentTitle(), "Go");
    // The invite row has no use for a description, so either a missing label or a hidden one is
    // accepted.
    EXPECT_TRUE(cellAt<WEXLA_FriendsNetworkPelmarInviteCell>(4)->mNetworkDescriptionLblView == nullptr ||
                cellAt<WEXLA_FriendsNetworkPelmarInviteCell>(4)->mNetworkDescriptionLblView->isHidden());

    // The colour is set before the no-results row exists, so the row has to pick it up when it is
    // created.
    mPicker->setCustomTextColor(uik::Color{1, 0, 0, 1});
    mPicker->showNoResultsFound(true);
    EXPECT_EQ(table().numberOfRows(0), 6);
    EXPECT_EQ(names(), (std::vector<std::string>{"[Nobody found]", "Find players", "Facebook", "Gmail",
                                                 "Contacts", "Invite"}));
    // Every other row moves down by one while the no-results row shows, so the search row goes
    // from 0 to 1 and the invite row from 4 to 5.
    EXPECT_NE(cellAt<WEXLA_FriendsNetworkPelmarCell>(1), nullptr) << "the search row is row 1";
    EXPECT_EQ(cellAt<WEXLA_FriendsNetworkNoResultsCell>(0)->mNoResultsTextLabelView->textColor(),
              (uik::Color{1, 0, 0, 1}));
    mPicker->resetTableView();
    EXPECT_EQ(table().numberOfRows(0), 5);
}

TEST_F(FriendsPickerTest, TheSearchTextIsTrimmedAndMustKeepThreeCharacters)
{
    struct Case {
        const char* typed;
        const char* call;
    };
    // Whitespace is trimmed at both ends first, then at least three characters must remain: " ab "
    // leaves two and fails, " abc" leaves three and passes. Characters are counted, not bytes:
    // "éü" takes four bytes in UTF-8 but is only two characters, so it is refused. The inner space
    // of "é ü" is kept and counts as the third character.
    for (const Case& c : {Case{" ab ", "search error"}, Case{"ab", "search error"}, Case{"", "search error"},
                          Case{"\n\t  \r", "search error"}, Case{" abc", "search abc"},
                          Case{"bob@example.com\n", "search bob@example.com"}, Case{"  é ü  ", "search é ü"},
                          Case{"éü", "search error"}}) {
        // Each case expects exactly one call, so the log has to start empty.
        mDelegate.mCalls.clear();
        search(c.typed);
        EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{c.call}) << "'" << c.typed << "'";
    }
}

TEST_F(FriendsPickerTest, EachRowMakesItsOwnChoiceAndTheInvitationFollowsTheTwoWaySwitch)
{
    // The number handed over is the network's, not the row's: row 1 (Facebook) gives 2, row 2
    // (Gmail) gives 3 and row 3 (Contacts) gives 0. The same numbers select these networks' icons
    // in the section header cell.
    Tap(cellAt<WEXLA_FriendsNetworkCell>(1)->mNetworkBtnView);
    Tap(cellAt<WEXLA_FriendsNetworkCell>(2)->mNetworkBtnView);
    Tap(cellAt<WEXLA_FriendsNetworkCell>(3)->mNetworkBtnView);
    auto invite = cellAt<WEXLA_FriendsNetworkPelmarInviteCell>(4);
    EXPECT_TRUE(invite->mSMSBtnView->isSelected()) << "the layout starts on the text message";
    // One press makes two calls: the search network is set to 5 first, then the invitation is sent
    // by the selected way.
    Tap(invite->mInviteBtnView);
    // Choosing e-mail or SMS only changes the selection and calls nothing on the delegate. That is
    // why the log below holds seven entries: three connections and two for each of the two
    // invitations.
    Tap(invite->mEmailBtnView);
    EXPECT_FALSE(invite->mSMSBtnView->isSelected());
    EXPECT_TRUE(invite->mEmailBtnView->isSelected());
    Tap(invite->mInviteBtnView);
    Tap(invite->mSMSBtnView);
    EXPECT_TRUE(invite->mSMSBtnView->isSelected());
    EXPECT_FALSE(invite->mEmailBtnView->isSelected());
    EXPECT_EQ(mDelegate.mCalls, (std::vector<std::string>{"connect 2", "connect 3", "connect 0", "network 5",
                                                          "sms nobody", "network 5", "email nobody"}));
    EXPECT_EQ(invite->mPelmarInviteLblView->text(), "Send an invitation");
    EXPECT_EQ(invite->mSMSLabelView->text(), "SMS");
    EXPECT_EQ(invite->mEmailLabelView->text(), "E-mail");
}

TEST_F(FriendsPickerTest, TheFirstTouchTakesTheNoResultsRowAwayAndTheRowsKeepTheirChoices)
{
    mPicker->showNoResultsFound(true);
    // Starting to edit the search text counts as a touch. It removes the row and also records the
    // removal, which isNoResultsRowDeleted reports.
    cellAt<WEXLA_FriendsNetworkPelmarCell>(1)->searchEditingStarted();
    EXPECT_FALSE(mPicker->isShowingNoResults());
    EXPECT_TRUE(mPicker->isNoResultsRowDeleted());
    EXPECT_EQ(table().numberOfRows(0), 5);
    // With the top row gone, the indices are back to their usual places, so row 1 is Facebook
    // again and row 3 is Contacts.
    Tap(cellAt<WEXLA_FriendsNetworkCell>(1)->mNetworkBtnView);
    Tap(cellAt<WEXLA_FriendsNetworkCell>(3)->mNetworkBtnView);
    search("carol");
    EXPECT_EQ(mDelegate.mCalls, (std::vector<std::string>{"connect 2", "connect 0", "search carol"}));

    // A press while the row shows acts on the pressed row and takes the row away at once.
    mDelegate.mCalls.clear();
    mPicker->showNoResultsFound(true);
    // Showing the row again clears the record of the earlier removal, so the cycle can repeat.
    EXPECT_FALSE(mPicker->isNoResultsRowDeleted());
    // The same index means another network while the extra row shows: row 3 is now Gmail, so the
    // call is "connect 3". Without the extra row it gave "connect 0" a few lines above. The choice
    // has to be worked out before the row is taken away, or the press would act on the wrong
    // network.
    Tap(cellAt<WEXLA_FriendsNetworkCell>(3)->mNetworkBtnView);
    EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{"connect 3"});
    EXPECT_EQ(table().numberOfRows(0), 5);

    // A touch on a row (not a button) only takes the row away.
    mDelegate.mCalls.clear();
    mPicker->showNoResultsFound(true);
    // Row 2 is Facebook at this moment, yet no connection is made, because only the row's button
    // makes the choice.
    mPicker->didSelectRow(table(), uik::IndexPath{0, 2});
    EXPECT_FALSE(mPicker->isShowingNoResults());
    // This path hides the row without setting the removal record, unlike the start of editing
    // above. Code that reads the two flags cannot treat one as the opposite of the other.
    EXPECT_FALSE(mPicker->isNoResultsRowDeleted());
    EXPECT_TRUE(mDelegate.mCalls.empty());
}

TEST_F(FriendsPickerTest, ALanguageChangeShowsTheNewNamesAtTheNextAppearance)
{
    // Drops the string manager that holds the first set of texts, so that the next lookup reads
    // the new bundle.
    zelk::WEXLA_StringManager::destroySharedInstance();
    TestSupport::TempDir other;
    auto bundle = uiTest::UseEnglishStrings(other, "WEXLA_FRIENDS_ADD_FRIENDS_PELMAR_STR=Chercher\n"
                                                   "WEXLA_FRIENDS_CONNECT_FB_STR=FB\n"
                                                   "WEXLA_FRIENDS_ADD_FRIENDS_FACEBOOK_STR=Amis\n");
    // The picker is the same object as before; appearing again is enough to give its rows the new
    // texts.
    mPicker->viewWillAppear(false);
    // The second set defines only three keys. A key without a text gives an empty name, not the
    // key itself and not the text of the earlier language.
    EXPECT_EQ(names(), (std::vector<std::string>{"Chercher", "FB", "", "", ""}));
    EXPECT_EQ(cellAt<WEXLA_FriendsNetworkCell>(1)->mNetworkDescriptionLblView->text(), "Amis");
    // Done while the local bundle still exists, so later lookups start from a new manager and not
    // from one set up for this test.
    zelk::WEXLA_StringManager::destroySharedInstance();
}

TEST_F(FriendsPickerTest, ThePrivacyResetEmptiesTheSearchField)
{
    // The text is placed in the field without a search, so the reset has to clear the field
    // itself.
    mPicker->pelmarSearchCell()->mSearchTextView->setText("someone");
    mPicker->resetInfoForPrivacy();
    EXPECT_EQ(mPicker->pelmarSearchCell()->mSearchTextView->text(), "");
}

// Each entry gives position, size, content and font size. The row pictures stand 70 points apart,
// from 363 up to 83. "Go" is centred at x 287 in the network rows (276.602 plus half of 20.7969)
// and at 283 in the search row. The alert picture is drawn at 30x30 although it was registered at
// 44x44, so its size comes from the layout.
TEST_F(FriendsPickerTest, GoldenLayoutOfThePicker)
{
    mPicker->showNoResultsFound(true);
    // Drawn from the bottom row up; the no-results row on top, the search row under it.
    const std::vector<std::string> golden = {
        "image 10,363 44x44 btn_sms.png",
        "text 64,354.77 42.0781x18.4609 Invite 15pt",
        "text 64,373.098 100.141x13.8047 Send an invitation 11pt",
        "text 92,396.516 25.6094x14.9688 SMS 12pt",
        "text 178,396.516 37.6094x14.9688 E-mail 12pt",
        "text 276.602,375.77 20.7969x18.4609 Go 15pt",
        "image 10,293 44x44 btn_contacts.png",
        "text 64,288.77 66.1406x18.4609 Contacts 15pt",
        "text 64,310 120.047x13.8047 Friends in your phone 11pt",
        "text 276.602,305.77 20.7969x18.4609 Go 15pt",
        "image 10,223 44x44 btn_gmail.png",
        "text 64,218.77 43.7656x18.4609 Gmail 15pt",
        "text 64,240 105.312x13.8047 Friends from Gmail 11pt",
        "text 276.602,235.77 20.7969x18.4609 Go 15pt",
        "image 10,153 44x44 btn_facebook.png",
        "text 64,148.77 71.8438x18.4609 Facebook 15pt",
        "text 64,170 125.906x13.8047 Friends from Facebook 11pt",
        "text 276.602,165.77 20.7969x18.4609 Go 15pt",
        "image 10,83 44x44 logo_back_to_game_btn.png",
        "text 64,76.7695 91.5469x18.4609 Find players 15pt",
        "fill 64,102 180x30",
        "text 64,108.352 108.172x17.2969 Name or e-mail 14pt",
        "text 272.602,107.77 20.7969x18.4609 Go 15pt",
        "image 10,20 30x30 alert.png",
        "text 50,26.3516 98.2344x17.2969 Nobody found 14pt",
    };
    // The comparison covers order as well as content, so a change in the order in which rows or
    // their subviews are drawn fails here even if nothing moves.
    EXPECT_EQ(Drawn(*mPicker->view()), golden);
}

// The sign-in view.

class RecordingLoginDelegate : public zelk::WEXLA_GmailLoginViewControllerDelegate {
public:
    std::vector<std::string> mCalls;
    bool gmailLoginDoneSelected(const std::string& user, const std::string& token) override
    {
        // User and token are joined with single spaces, so two empty fields log as "done" followed
        // by two spaces.
        mCalls.push_back("done " + user + " " + token);
        return true;
    }
    bool gmailLoginCancelSelected() override
    {
        mCalls.push_back("cancel");
        return true;
    }
};

class GmailLoginViewTest : public testing::Test {
protected:
    GmailLoginViewTest()
    {
        mpBundle = uiTest::UseEnglishStrings(mFolder, K_PICKER_TEXTS);
        zelk::RegisterWEXLAUILayouts();
        mView = std::make_shared<WEXLA_GmailLoginViewController>();
        // The fixture keeps the delegate's strong reference. The view does not keep it alive,
        // which the cancel test depends on.
        mView->setDelegate(mpDelegate);
        // Gives the view a known place, since the keyboard test measures its lift from the top
        // edge at 145.
        mView->view()->setFrame(uik::Rect(20, 145, 280, 190));
    }
    ~GmailLoginViewTest() override
    {
        // The view goes before the shared UI state is reset, in the same order as in the picker's
        // fixture.
        mView.reset();
        uiTest::ResetUiState();
    }
    // Fills both fields and presses Done, so the text goes through the view's own handling before
    // it reaches the delegate.
    void done(const std::string& user, const std::string& token)
    {
        mView->mUsernameTxfView->setText(user);
        mView->mPasswordTxfView->setText(token);
        Tap(mView->mDoneBtnView);
    }

    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    // Created by its initializer, so it already exists when the constructor body hands it to the
    // view.
    std::shared_ptr<RecordingLoginDelegate> mpDelegate = std::make_shared<RecordingLoginDelegate>();
    std::shared_ptr<WEXLA_GmailLoginViewController> mView;
};

TEST_F(GmailLoginViewTest, ABareAccountNameLongerThanThreeCharactersGetsTheSuffix)
{
    struct Case {
        const char* typed;
        const char* handed;
    };
    // "anna" has four characters and no @, so it gets the suffix, while "ann" with three is handed
    // over as typed. Every name here that contains an @ stays unchanged, whatever follows it, so
    // an address at another host is not altered.
    for (const Case& c :
         {Case{"anna", "anna@gmail.com"}, Case{"ann", "ann"}, Case{"", ""},
          Case{"ann@gmail.com", "ann@gmail.com"}, Case{"x@gmail.com.example", "x@gmail.com.example"},
          Case{"bo@example.com", "bo@example.com"}, Case{"a@b", "a@b"}}) {
        mpDelegate->mCalls.clear();
        done(c.typed, "tok-1");
        EXPECT_EQ(mpDelegate->mCalls, std::vector<std::string>{std::string("done ") + c.handed + " tok-1"})
            << c.typed;
    }
    mpDelegate->mCalls.clear();
    // The view does not check for empty input, so a delegate has to be ready for an empty user and
    // an empty token.
    done("", "");
    EXPECT_EQ(mpDelegate->mCalls, std::vector<std::string>{"done  "})
        << "empty fields still reach the delegate";
}

TEST_F(GmailLoginViewTest, TheViewLiftsOnceForTheKeyboardAndComesBackDown)
{
    EXPECT_EQ(mView->mMessageLblView->text(), "Enter your account");
    EXPECT_EQ(mView->mPasswordLblView->text(), "Access code");
    EXPECT_EQ(mView->mUsernameTxfView->placeholder(), "you@gmail.com");
    EXPECT_TRUE(mView->mPasswordTxfView->isSecureTextEntry());
    EXPECT_EQ(mView->mDoneBtnView->currentTitle(), "Done");
    EXPECT_EQ(mView->mCancelBtnView->currentTitle(), "Cancel");

    // The lift is 55 points, from 145 to 90. The call also returns true, which lets the editing
    // begin.
    EXPECT_TRUE(mView->textFieldShouldBeginEditing(*mView->mUsernameTxfView));
    EXPECT_EQ(mView->view()->frame().minY(), 90.0);
    // The view is already lifted, so the second field must not lift it again; another 55 points
    // would put it at 35.
    EXPECT_TRUE(mView->textFieldShouldBeginEditing(*mView->mPasswordTxfView));
    EXPECT_EQ(mView->view()->frame().minY(), 90.0) << "moving to the other field lifts no further";
    // Return on the keyboard lowers the view and restores the whole frame, not just its top edge.
    EXPECT_TRUE(mView->textFieldShouldReturn(*mView->mPasswordTxfView));
    EXPECT_EQ(mView->view()->frame(), uik::Rect(20, 145, 280, 190));
    // The view is down already. Lowering it without checking would move it on to 200.
    mView->moveDown();
    EXPECT_EQ(mView->view()->frame().minY(), 145.0) << "lowered only when lifted";
    // A second round shows that the lifted state was cleared properly: the view can rise again and
    // moveDown brings it back to the same place.
    mView->textFieldShouldBeginEditing(*mView->mUsernameTxfView);
    mView->moveDown();
    EXPECT_EQ(mView->view()->frame().minY(), 145.0);
    EXPECT_FALSE(mView->isMovedUp());
}

TEST_F(GmailLoginViewTest, CancelReachesALiveDelegateOnly)
{
    Tap(mView->mCancelBtnView);
    EXPECT_EQ(mpDelegate->mCalls, std::vector<std::string>{"cancel"});
    // Drops the last strong reference while the view still exists. The log goes with the delegate,
    // so for the two presses that follow the test can only show that they do not crash.
    mpDelegate.reset();
    Tap(mView->mCancelBtnView);
    // Repeats the check for Done, which reaches the delegate through a different call than Cancel.
    done("anna", "tok");
}

TEST_F(GmailLoginViewTest, GoldenLayoutOfTheSignInView)
{
    // The field shows "anna" as typed in the drawing below, because the suffix is added only to
    // what Done hands over.
    mView->mUsernameTxfView->setText("anna");
    // Twelve characters, drawn as twelve bullets. The drawing therefore reveals the length of the
    // text but none of its characters.
    mView->mPasswordTxfView->setText("secret-token");
    // The credential is drawn hidden.
    const std::vector<std::string> golden = {
        "fill 0,0 280x190",
        "text 10,17.9336 124.125x16.1328 Enter your account 13pt",
        "text 10,53.9336 52.6875x16.1328 Account 13pt",
        "fill 100,48 170x28",
        "text 100,53.9336 32.4062x16.1328 anna 13pt",
        "text 10,91.9336 80.1719x16.1328 Access code 13pt",
        "fill 100,86 170x28",
        "text 100,91.9336 92.0625x16.1328 •••••••••••• 13pt",
        "text 49.5938,148.77 50.8125x18.4609 Cancel 15pt",
        "text 185.273,148.77 39.4531x18.4609 Done 15pt",
    };
    // Positions are in the view's own coordinates: the background starts at 0,0 although the
    // view's frame was placed at 20,145. Texts are centred vertically in their fields, as 53.9336
    // plus half of 16.1328 is 62, the middle of the field from 48 to 76.
    EXPECT_EQ(Drawn(*mView->view()), golden);
}

} // namespace

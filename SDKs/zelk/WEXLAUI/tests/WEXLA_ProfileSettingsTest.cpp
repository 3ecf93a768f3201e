// The profile settings screen over the real main controller: one open row at a time, the real
// name's split and checks, the password marks and what becomes of a password, the Facebook row's
// checks and answers, the avatar grid, the text limits and Back.

#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "uik/DrawRecorder.h"
#include "zelksocial/IdentityRecords.h"
#include "WEXLA_ProfileSettingsEditImageCell.h"
#include "WEXLA_ProfileSettingsEditingFacebookCell.h"
#include "WEXLA_ProfileSettingsEditingPasswordCell.h"
#include "WEXLA_ProfileSettingsEditingTextCell.h"

namespace {

using uiTest::ProfileFixture;
using zelk::WEXLA_ProfileSettingsViewController;
using S = zelk::WEXLA_ProfileSettingsViewController;

class ProfileSettingsTest : public ProfileFixture {
protected:
    ProfileSettingsTest()
    {
        mpProfile = ownProfile();
        // The profile record drives the names.
        auto record = std::make_shared<zelk::IdentityUserProfile>();
        record->first_name = "Ann";
        record->last_name = "Lee";
        record->mobileNumber = "555";
        record->gender = 1;
        mpProfile->setProfile(record);
    }
    void openSettings()
    {
        main().goToProfileSettings(fnd::Value(fnd::ObjectRef(mpProfile)));
        ASSERT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS);
    }
    S& screen()
    {
        return dynamic_cast<S&>(
            *main().screenController(zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS));
    }
    template <class Cell>
    std::shared_ptr<Cell> open(int row)
    {
        screen().editSetting(uik::IndexPath{0, row});
        return std::dynamic_pointer_cast<Cell>(screen().mMainTableView->cellForRow(uik::IndexPath{0, row}));
    }
    std::shared_ptr<zelk::WEXLA_ProfileSettingsEditCell> closed(int row)
    {
        return std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditCell>(
            screen().cellForRow(*screen().mMainTableView, uik::IndexPath{0, row}));
    }
    // Types into the field as the player would: it takes the keyboard, the text goes through the
    // screen's limit, and the field gives the keyboard up.
    static void type(uik::TextField& field, const std::string& text)
    {
        field.becomeFirstResponder();
        field.setText(std::string());
        for (char c : text)
            field.typeText(std::string(1, c));
        field.resignFirstResponder();
    }
    double rowHeight(int row)
    {
        return screen().mMainTableView->rectForRow(uik::IndexPath{0, row}).size.height;
    }
    size_t requestsStartingWith(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& r : mSwitchboard.mRequests)
            n += r.rfind(prefix, 0) == 0;
        return n;
    }

    std::shared_ptr<zelk::WEXLA_MyProfile> mpProfile;
};

TEST_F(ProfileSettingsTest, OnlyOneRowIsOpenAndEditOnASecondDropsTheFirstsChanges)
{
    openSettings();
    EXPECT_EQ(rowHeight(S::K_ROW_REAL_NAME), 45);
    EXPECT_EQ(rowHeight(S::K_ROW_AVATAR), 63);
    auto name = open<zelk::WEXLA_ProfileSettingsEditingTextCell>(S::K_ROW_REAL_NAME);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->mTextFieldView->text(), "Ann Lee");
    EXPECT_EQ(rowHeight(S::K_ROW_REAL_NAME), 95);
    type(*name->mTextFieldView, "Zed Zulu");
    name->hideKeyboard(nullptr);
    EXPECT_EQ(screen().workingProfile()->first_name, "Zed");

    auto gender = open<zelk::WEXLA_ProfileSettingsEditingCell>(S::K_ROW_GENDER);
    EXPECT_EQ(screen().currentEditingRow()->row, S::K_ROW_GENDER);
    EXPECT_EQ(rowHeight(S::K_ROW_REAL_NAME), 45);
    EXPECT_EQ(rowHeight(S::K_ROW_GENDER), 83);
    EXPECT_EQ(screen().workingProfile()->first_name, "Ann");
    EXPECT_EQ(closed(S::K_ROW_REAL_NAME)->mValueLblView->text(), "Ann Lee");
    EXPECT_EQ(requestsStartingWith("changeUserProfile"), 0u);

    // Back closes the open row without sending; a second Back leaves the screen.
    screen().backBtnPressed();
    EXPECT_FALSE(screen().currentEditingRow());
    EXPECT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS);
    screen().backBtnPressed();
    EXPECT_NE(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS);
}

TEST_F(ProfileSettingsTest, ARealNameIsTrimmedSplitAtItsFirstSpaceAndCheckedBeforeSending)
{
    openSettings();
    struct Case {
        std::string typed;
        std::string request; // "" nothing sent
        std::string popup;
    };
    const std::string n64(64, 'a'), n65(65, 'b');
    const Case cases[] = {
        {"  ab  cd ", "changeUserProfile ab  cd", ""},
        {"Solo", "changeUserProfile Solo ", ""},
        {n65 + " x", "", "Name too long"},
        {"x " + n65, "", "Name too long"},
        {n64 + " " + n64, "changeUserProfile " + n64 + " " + n64, ""},
        {"Ann{ Lee", "", "Name has odd characters"},
    };
    for (const Case& c : cases) {
        mSwitchboard.clear();
        auto cell = open<zelk::WEXLA_ProfileSettingsEditingTextCell>(S::K_ROW_REAL_NAME);
        ASSERT_TRUE(cell);
        cell->mTextFieldView->setText(c.typed);
        cell->mSaveBtnView->simulateTap();
        if (c.request.empty()) {
            EXPECT_EQ(requestsStartingWith("changeUserProfile"), 0u) << c.typed;
            EXPECT_EQ(currentPopup().at(1), c.popup) << c.typed;
            EXPECT_TRUE(screen().currentEditingRow()) << c.typed;
            popups().current()->mButton1View->simulateTap();
            continue;
        }
        ASSERT_EQ(requestsStartingWith("changeUserProfile"), 1u) << c.typed;
        EXPECT_EQ(mSwitchboard.mRequests.back().rfind(c.request, 0), 0u) << mSwitchboard.mRequests.back();
        EXPECT_TRUE(screen().isSaving());
        deliver(243);
        EXPECT_FALSE(screen().isSaving());
        EXPECT_FALSE(screen().currentEditingRow());
    }
    EXPECT_GE(posted("DM_SAVE_SETTINGS_RETRIEVED"), 3u);
    // A single word is saved with no last name in the values.
    bool logged = false;
    for (const std::string& line : mSwitchboard.mLog)
        logged |= line == "Last Name: ''";
    EXPECT_TRUE(logged);
}

TEST_F(ProfileSettingsTest, PasswordMarksFollowTheTextsAndSaveWaitsForBothToBePlain)
{
    uik::Image::registerNamed("password_invalid.png", uik::Size{20, 20});
    uik::Image::registerNamed("password_valid.png", uik::Size{20, 20});
    openSettings();
    auto cell = open<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(S::K_ROW_PASSWORD);
    ASSERT_TRUE(cell);
    EXPECT_EQ(rowHeight(S::K_ROW_PASSWORD), 170);
    EXPECT_EQ(screen().currentTextFieldType(), 3);
    // A new cell: both marks invalid, so Save does nothing.
    EXPECT_TRUE(cell->isPasswordMarkHighlighted());
    cell->mSaveBtnView->simulateTap();
    EXPECT_EQ(requestsStartingWith("changePassword"), 0u);

    struct Case {
        std::string password, confirmation;
        bool passwordMark, confirmMark;
        std::string description, matching;
    };
    const Case cases[] = {
        {"abc", "abc", true, true, "4 to 16 characters", "4 to 16 characters"},
        {"ab cd", "ab cd", true, false, "No spaces", ""},
        {"abcd", "abce", false, true, "", "Passwords differ"},
        {"abcd\"e", "abcd\"e", true, false, "Invalid password", ""},
        {"abcdefghijklmnop", "abcdefghijklmnop", false, false, "", ""},
    };
    for (const Case& c : cases) {
        type(*cell->mPasswordTxtFieldView, c.password);
        type(*cell->mConfirmPasswordTxtFieldView, c.confirmation);
        EXPECT_EQ(cell->isPasswordMarkHighlighted(), c.passwordMark) << c.password;
        EXPECT_EQ(cell->isConfirmMarkHighlighted(), c.confirmMark) << c.password;
        EXPECT_EQ(cell->mPasswordDescLblView->text(), c.description) << c.password;
        if (c.confirmMark) {
            EXPECT_EQ(cell->mPasswordMatchingLblView->text(), c.matching) << c.password;
        }
        EXPECT_EQ(cell->mPasswordMatchingLblView->isHidden(), !c.confirmMark) << c.password;
    }
    // The field stops at sixteen characters.
    type(*cell->mPasswordTxtFieldView, "abcdefghijklmnopqrs");
    EXPECT_EQ(cell->mPasswordTxtFieldView->text(), "abcdefghijklmnop");

    // The screen's redraw of the marks: 4 to 16 with a space gives 2, three characters 1.
    cell->mPasswordTxtFieldView->setText("ab cd");
    cell->mConfirmPasswordTxtFieldView->setText("ab cd");
    screen().reloadData();
    auto redrawn = std::dynamic_pointer_cast<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(
        screen().mMainTableView->cellForRow(uik::IndexPath{0, S::K_ROW_PASSWORD}));
    ASSERT_EQ(redrawn, cell);
    EXPECT_EQ(cell->mPasswordDescLblView->text(), "No spaces");
    cell->mPasswordTxtFieldView->setText("abc");
    cell->mConfirmPasswordTxtFieldView->setText("abc");
    screen().reloadData();
    EXPECT_EQ(cell->mPasswordDescLblView->text(), "4 to 16 characters");
    EXPECT_TRUE(cell->isConfirmMarkHighlighted());
    cell->mPasswordTxtFieldView->setText("");
    screen().reloadData();
    EXPECT_TRUE(cell->mPasswordValidImgView->isHidden());
    EXPECT_TRUE(cell->mPasswordDescLblView->isHidden());
}

TEST_F(ProfileSettingsTest, ASavedPasswordIsNeitherLoggedNorKeptNorShownAgain)
{
    const std::string secret = "Zq9pass!";
    // The settings edit the data manager's own record, as from a landing link.
    dm().setUser(*mpProfile);
    main().goToProfileSettings(std::nullopt);
    ASSERT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE_SETTINGS);
    ASSERT_EQ(screen().myProfile(), dm().mMyProfile());
    auto cell = open<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(S::K_ROW_PASSWORD);
    ASSERT_TRUE(cell);
    type(*cell->mPasswordTxtFieldView, secret);
    type(*cell->mConfirmPasswordTxtFieldView, secret);
    cell->mSaveBtnView->simulateTap();
    EXPECT_TRUE(mSwitchboard.sent("changePassword " + secret));
    EXPECT_TRUE(popups().popupMessageViewController());
    deliver(196);
    EXPECT_EQ(posted("DM_SAVE_SETTINGS_RETRIEVED"), 1u);
    EXPECT_FALSE(screen().currentEditingRow());
    EXPECT_FALSE(popups().popupMessageViewController());
    EXPECT_EQ(closed(S::K_ROW_PASSWORD)->mValueLblView->text(), "******");
    EXPECT_FALSE(screen().myProfile()->mPassword.has_value());
    EXPECT_FALSE(screen().workingProfile()->mPassword.has_value());
    EXPECT_FALSE(dm().mMyProfile()->mPassword.has_value());

    // Reopened, the row is empty, and nothing drawn or logged holds the password.
    auto again = open<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(S::K_ROW_PASSWORD);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->password(), "");
    EXPECT_EQ(again->confirmation(), "");
    type(*again->mPasswordTxtFieldView, secret);
    uik::DrawRecorder recorder;
    main().view()->drawHierarchy(recorder);
    for (const uik::DrawCommand& command : recorder.commands())
        EXPECT_EQ(command.text.find(secret), std::string::npos) << command.text;
    for (const std::string& line : mSwitchboard.mLog)
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(ProfileSettingsTest, TheFacebookRowNeedsASignInAndAChoiceAndShowsTheTakenAccountAnswer)
{
    openSettings();
    auto cell = open<zelk::WEXLA_ProfileSettingsEditingFacebookCell>(S::K_ROW_FACEBOOK);
    ASSERT_TRUE(cell);
    cell->mSaveBtnView->simulateTap();
    EXPECT_EQ(currentPopup().at(1), "Sign in to Facebook first");
    EXPECT_EQ(requestsStartingWith("changeDiscoverableByFacebookStatus"), 0u);
    popups().current()->mButton1View->simulateTap();

    mSwitchboard.mbFBLoggedIn = true;
    cell = open<zelk::WEXLA_ProfileSettingsEditingFacebookCell>(S::K_ROW_FACEBOOK);
    EXPECT_EQ(cell->getSearchable(), 0);
    cell->mSaveBtnView->simulateTap();
    EXPECT_EQ(currentPopup().at(1), "Choose yes or no");
    popups().current()->mButton1View->simulateTap();

    cell->mSearchYes->simulateTap();
    EXPECT_EQ(screen().workingProfile()->facebookDiscoverable, 2);
    cell->mSaveBtnView->simulateTap();
    EXPECT_TRUE(mSwitchboard.sent("changeDiscoverableByFacebookStatus true"));
    deliver(218, fnd::Value(fnd::Dictionary{{"errorCode", fnd::Value(-20020)}}));
    EXPECT_EQ(posted("DM_SAVE_SETTINGS_RETRIEVED"), 1u);
    EXPECT_EQ(currentPopup(), (std::vector<std::string>{"Error", "That Facebook account is taken", "OK"}));
    EXPECT_FALSE(screen().currentEditingRow());
}

TEST_F(ProfileSettingsTest, AvatarRowsGrowFiveToALineAndTheLastTouchedAvatarIsSaved)
{
    openSettings();
    for (const auto& [count, height] : std::vector<std::pair<int, double>>{{0, 55}, {5, 118}, {6, 181}}) {
        auto gallery = std::make_shared<zelk::IdentityAvatarGallery>();
        for (int i = 0; i < count; ++i) {
            auto avatar = std::make_shared<zelk::IdentityAvatar>();
            avatar->avatarId = 100 + i;
            avatar->imageUrl = "https://pics.example/av" + std::to_string(i) + ".png";
            gallery->avatars.push_back(avatar);
        }
        // The gallery's answer reaches the data manager; the screen takes it each time it is shown.
        deliver(219, fnd::Value(fnd::Dictionary{{"gallery", fnd::Value(fnd::ObjectRef(gallery))}}));
        screen().viewWillAppear(false);
        auto cell = open<zelk::WEXLA_ProfileSettingsEditingImageCell>(S::K_ROW_AVATAR);
        ASSERT_TRUE(cell) << count;
        EXPECT_EQ(rowHeight(S::K_ROW_AVATAR), height) << count;
        EXPECT_EQ(cell->mNumAvatars, count);
        if (count != 6)
            continue;
        const auto views = cell->avatarViews();
        ASSERT_EQ(views.size(), 6u);
        const double w = views[0]->frame().size.width;
        EXPECT_EQ(views[0]->frame().origin.x + views[0]->mAvatarImg->frame().origin.x,
                  cell->mIconImgView->frame().origin.x);
        EXPECT_EQ(views[4]->frame().origin.x, views[0]->frame().origin.x + 4 * (w + 4));
        EXPECT_EQ(views[5]->frame().origin.x, views[0]->frame().origin.x);
        EXPECT_EQ(views[5]->frame().origin.y, 55 + views[0]->frame().size.height + 4);
        // A failed picture keeps the layout's; a loaded one replaces it.
        const uik::ImageRef before = views[1]->mAvatarImg->imageForState(uik::K_CONTROL_STATE_NORMAL);
        mServices.answer("https://pics.example/av1.png", nullptr);
        EXPECT_EQ(views[1]->mAvatarImg->imageForState(uik::K_CONTROL_STATE_NORMAL), before);
        auto picture = std::make_shared<uik::Image>("av2", uik::Size{45, 45});
        mServices.answer("https://pics.example/av2.png", picture);

        views[1]->mAvatarImg->simulateTap();
        views[2]->mAvatarImg->simulateTap();
        EXPECT_FALSE(views[1]->isSelected());
        EXPECT_TRUE(views[2]->isSelected());
        EXPECT_EQ(cell->mIconImgView->image(), picture);
        EXPECT_EQ(cell->getSelectedAvatar()->avatarId, 102);
        cell->mSaveBtnView->simulateTap();
        EXPECT_TRUE(mSwitchboard.sent("setUserAvatar 102"));
        deliver(237);
        EXPECT_FALSE(screen().currentEditingRow());
        EXPECT_EQ(screen().myProfile()->avatar->avatarId, 102);
    }
}

TEST_F(ProfileSettingsTest, TextFieldsStopAtTheirLimitsAndPhoneNumbersAreFormatted)
{
    openSettings();
    auto mobile = open<zelk::WEXLA_ProfileSettingsEditingTextCell>(S::K_ROW_MOBILE);
    ASSERT_TRUE(mobile);
    EXPECT_EQ(screen().currentTextFieldType(), 0);
    type(*mobile->mTextFieldView, std::string(25, '1'));
    EXPECT_EQ(mobile->mTextFieldView->text().size(), 21u);
    mobile->mTextFieldView->setText("5551234567");
    mobile->mSaveBtnView->simulateTap();
    EXPECT_EQ(screen().workingProfile()->mobileNumber, "(555) 123-4567");
    EXPECT_EQ(S::trimPhoneNumber("(555) 123-4567"), "5551234567");

    auto name = open<zelk::WEXLA_ProfileSettingsEditingTextCell>(S::K_ROW_REAL_NAME);
    EXPECT_EQ(screen().currentTextFieldType(), 4);
    type(*name->mTextFieldView, std::string(160, 'a'));
    EXPECT_EQ(name->mTextFieldView->text().size(), 150u);

    // The limits count characters: an accented letter is two bytes but one character.
    name->mTextFieldView->becomeFirstResponder();
    name->mTextFieldView->setText(std::string());
    for (int i = 0; i < 160; ++i)
        name->mTextFieldView->typeText("\xC3\xA9");
    name->mTextFieldView->resignFirstResponder();
    EXPECT_EQ(name->mTextFieldView->text().size(), 300u) << "150 characters";
}

TEST_F(ProfileSettingsTest, TheTypedFieldIsLiftedAboveTheKeyboardAndATouchOnARowLetsItGo)
{
    openSettings();
    auto name = open<zelk::WEXLA_ProfileSettingsEditingTextCell>(S::K_ROW_REAL_NAME);
    ASSERT_TRUE(name);
    const uik::Point before = screen().mMainTableView->contentOffset();
    name->mTextFieldView->becomeFirstResponder();
    EXPECT_FALSE(screen().mMainTableView->isScrollEnabled());
    const double lift = screen().mMainTableView->contentOffset().y - before.y;
    EXPECT_GT(lift, 0.0);
    EXPECT_LE(lift, 165.0);
    // A second field's start keeps the first lift.
    name->mTextFieldView->becomeFirstResponder();
    EXPECT_EQ(screen().mMainTableView->contentOffset().y - before.y, lift);

    screen().didSelectRow(*screen().mMainTableView, uik::IndexPath{0, S::K_ROW_GENDER});
    EXPECT_TRUE(screen().mMainTableView->isScrollEnabled());
    EXPECT_EQ(screen().mMainTableView->contentOffset(), before);
    EXPECT_FALSE(name->mTextFieldView->isEditing());
    EXPECT_EQ(screen().currentEditingRow()->row, S::K_ROW_REAL_NAME);
}

} // namespace

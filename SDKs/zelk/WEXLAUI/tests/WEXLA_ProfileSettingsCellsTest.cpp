// The settings cells on their own, with a recording screen as their delegate: the closed row's
// layout, the text cell's first value, the two-way choices, the gender's cancel, the Facebook
// cell's sign-in and sign-out, the news-post toggles and the password cell's Save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "WEXLA_ProfileSettingsEditingAutoPostingCell.h"
#include "WEXLA_ProfileSettingsEditingFacebookCell.h"
#include "WEXLA_ProfileSettingsEditingGenderCell.h"
#include "WEXLA_ProfileSettingsEditingPasswordCell.h"
#include "WEXLA_ProfileSettingsEditingPrivacyCell.h"
#include "WEXLA_ProfileSettingsEditingTextCell.h"

namespace {

class RecordingSettingsScreen : public zelk::WEXLAUIViewController,
                                public zelk::WEXLA_ProfileSettingsCellDelegate {
public:
    void editSetting(uik::IndexPath path) override { mCalls.push_back("edit " + std::to_string(path.row)); }
    void hideKeyboard() override { mCalls.push_back("hideKeyboard"); }
    void cellModified(zelk::WEXLA_ProfileSettingsEditingCell&) override { mCalls.push_back("modified"); }
    void saveCell(uik::IndexPath path) override { mCalls.push_back("save " + std::to_string(path.row)); }
    std::vector<std::string> mCalls;
};

class ProfileSettingsCellsTest : public uiTest::ProfileFixture {
protected:
    template <class Cell>
    std::shared_ptr<Cell> make(int row)
    {
        auto cell = zelk::WEXLA_TableViewCell::createCell<Cell>();
        cell->mDelegate = &mScreen;
        cell->mIndexPath = uik::IndexPath{0, row};
        return cell;
    }
    RecordingSettingsScreen mScreen;
};

TEST_F(ProfileSettingsCellsTest, ALongerTitlePushesTheValueRightAndKeepsItsRightEdge)
{
    auto cell = make<zelk::WEXLA_ProfileSettingsEditCell>(3);
    const uik::Rect value = cell->mValueLblView->frame();
    const double gap = value.minX() - cell->mTitleLblView->frame().maxX();
    cell->setTitle("A much longer row title");
    EXPECT_DOUBLE_EQ(cell->mValueLblView->frame().maxX(), value.maxX());
    // The gap stays (to a whole point).
    EXPECT_NEAR(cell->mValueLblView->frame().minX() - cell->mTitleLblView->frame().maxX(), gap, 1.0);
    EXPECT_GT(cell->mValueLblView->frame().minX(), value.minX());
    EXPECT_EQ(cell->mEditBtnView->titleForState(uik::K_CONTROL_STATE_NORMAL), "Edit");
    cell->mEditBtnView->simulateTap();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"edit 3"}));
}

TEST_F(ProfileSettingsCellsTest, ATextCellKeepsItsFirstTextForCancel)
{
    auto cell = make<zelk::WEXLA_ProfileSettingsEditingTextCell>(5);
    EXPECT_FALSE(cell->mIsSelectable);
    EXPECT_EQ(cell->mSaveBtnView->titleForState(uik::K_CONTROL_STATE_NORMAL), "Save");
    cell->setValue(std::string("555"));
    cell->setValue(std::nullopt);
    EXPECT_EQ(cell->getValue(), "555");
    cell->mTextFieldView->setText("777");
    cell->cancelEditingCell();
    EXPECT_EQ(cell->getValue(), "555");
    cell->mSaveBtnView->simulateTap();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"modified", "modified", "save 5"}));
}

TEST_F(ProfileSettingsCellsTest, TwoWayChoicesSelectByCodeAndReport)
{
    auto privacy = make<zelk::WEXLA_ProfileSettingsEditingPrivacyCell>(0);
    privacy->setPrivacy(1);
    EXPECT_FALSE(privacy->mPublicBtn->isSelected());
    EXPECT_FALSE(privacy->mPrivateBtn->isSelected());
    EXPECT_EQ(privacy->getPrivacy(), 1);
    privacy->mPrivateBtn->simulateTap();
    EXPECT_TRUE(privacy->mPrivateBtn->isSelected());
    EXPECT_EQ(privacy->getPrivacy(), 2);
    EXPECT_EQ(mScreen.mCalls.size(), 2u);

    auto gender = make<zelk::WEXLA_ProfileSettingsEditingGenderCell>(4);
    mScreen.mCalls.clear();
    gender->setGender(1);
    EXPECT_EQ(gender->getGender(), 1);
    gender->mMaleBtnView->simulateTap();
    EXPECT_EQ(gender->getGender(), 0);
    EXPECT_FALSE(gender->mFemaleBtnView->isSelected());
    gender->cancelEditingCell();
    EXPECT_EQ(gender->getGender(), 1);
    gender->setGender(2);
    EXPECT_EQ(gender->getGender(), 2);
    EXPECT_TRUE(mScreen.mCalls.empty());

    auto posts = make<zelk::WEXLA_ProfileSettingsEditingAutoPostingCell>(8);
    posts->mButAchievements->simulateTap();
    posts->mButAchievements->simulateTap();
    posts->mButScores->simulateTap();
    EXPECT_TRUE(posts->mButScores->isSelected());
    EXPECT_FALSE(posts->mButAchievements->isSelected());
    EXPECT_EQ(mScreen.mCalls.size(), 3u);
}

TEST_F(ProfileSettingsCellsTest, SigningInToFacebookFromTheCellSelectsTheFetchedChoiceOrYes)
{
    auto cell = make<zelk::WEXLA_ProfileSettingsEditingFacebookCell>(7);
    cell->setSearchableFetched(0);
    EXPECT_EQ(cell->mSearchableFetched, 2);
    cell->checkLogInState();
    EXPECT_FALSE(cell->mLoggedIn);
    cell->loginBtnPressed();
    EXPECT_TRUE(mSwitchboard.mRequests.size() > 0);
    // A failed sign-in changes nothing but ends the wait.
    fnd::NotificationCenter::defaultCenter().post("DM_FB_LOGIN", fnd::Value(),
                                                  fnd::Dictionary{{"fbLogin", fnd::Value(false)}});
    EXPECT_FALSE(cell->mLoggedIn);
    fnd::NotificationCenter::defaultCenter().post("DM_FB_LOGIN", fnd::Value(),
                                                  fnd::Dictionary{{"fbLogin", fnd::Value(true)}});
    EXPECT_FALSE(cell->mLoggedIn);
    cell->loginBtnPressed();
    fnd::NotificationCenter::defaultCenter().post("DM_FB_LOGIN", fnd::Value(),
                                                  fnd::Dictionary{{"fbLogin", fnd::Value(true)}});
    EXPECT_TRUE(cell->mLoggedIn);
    EXPECT_EQ(cell->getSearchable(), 2);
    cell->mSearchNo->simulateTap();
    EXPECT_EQ(cell->getSearchable(), 1);
    EXPECT_FALSE(cell->mSearchYes->isSelected());

    cell->loginBtnPressed();
    fnd::NotificationCenter::defaultCenter().post("DM_FB_LOGOUT", fnd::Value(),
                                                  fnd::Dictionary{{"fbLogout", fnd::Value(true)}});
    EXPECT_FALSE(cell->mLoggedIn);
    EXPECT_EQ(cell->getSearchable(), 0);
}

TEST_F(ProfileSettingsCellsTest, APasswordCellSavesOnlyWithBothMarksPlain)
{
    auto cell = make<zelk::WEXLA_ProfileSettingsEditingPasswordCell>(6);
    EXPECT_TRUE(cell->isPasswordMarkHighlighted());
    EXPECT_TRUE(cell->isConfirmMarkHighlighted());
    EXPECT_FALSE(cell->hasPasswordBeenEdited());
    cell->mPasswordTxtFieldView->setText("abcd");
    cell->mConfirmPasswordTxtFieldView->setText("abcd");
    cell->mSaveBtnView->simulateTap();
    // The password's own mark is still the new cell's.
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"hideKeyboard"}));
    cell->checkPasswordValidity();
    cell->mSaveBtnView->simulateTap();
    EXPECT_EQ(mScreen.mCalls,
              (std::vector<std::string>{"hideKeyboard", "modified", "save 6", "hideKeyboard"}));
    cell->resetCell();
    EXPECT_EQ(cell->password(), "");
    EXPECT_TRUE(cell->mPasswordValidImgView->isHidden());
}

} // namespace

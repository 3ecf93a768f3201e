#pragma once
// The profile settings screen (screen 5): nine rows (privacy, e-mail visibility, avatar, real
// name, gender, mobile number, password, Facebook search, automatic news posts), each closed until
// its Edit opens it; one row is open at a time, and opening another drops the first's unsaved
// changes (the working copy is taken anew from the own profile). Save checks the row's value,
// sends that one change through the data manager under a saving pop-up, and closes the row when
// the answer comes; the own profile then takes the working copy. Text fields have length limits,
// the password's marks follow the typed texts, and the table lifts the typed field above the
// keyboard. A password is never logged, and after a save it is dropped from both profiles and
// the password row starts empty. Made from the layout "WEXLA_ProfileSettingsViewController".
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "fnd/Value.h"
#include "uik/Label.h"
#include "uik/TableView.h"
#include "uik/TextField.h"
#include "zelkui/WEXLAUIViewController.h"
#include "zelkui/WEXLA_MyProfile.h"
#include "zelkui/WEXLA_Observers.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"
#include "zelkui/WEXLA_ProfileSettingsCellDelegate.h"
#include "zelkui/WEXLA_ScreenHooks.h"

namespace zelk {

class WEXLA_ProfileSettingsEditCell;
class WEXLA_ProfileSettingsEditingCell;

class WEXLA_ProfileSettingsViewController : public WEXLAUIViewController,
                                            public WEXLA_SettingsScreenHooks,
                                            public uik::TableViewDataSource,
                                            public uik::TableViewDelegate,
                                            public uik::TextFieldDelegate,
                                            public WEXLA_ProfileSettingsCellDelegate,
                                            public WEXLA_PopupResultsLoadingDelegate,
                                            public WEXLA_PopupErrorMessageDelegate {
public:
    // Rows.
    static constexpr int K_ROW_PRIVACY = 0;
    static constexpr int K_ROW_EMAIL = 1;
    static constexpr int K_ROW_AVATAR = 2;
    static constexpr int K_ROW_REAL_NAME = 3;
    static constexpr int K_ROW_GENDER = 4;
    static constexpr int K_ROW_MOBILE = 5;
    static constexpr int K_ROW_PASSWORD = 6;
    static constexpr int K_ROW_FACEBOOK = 7;
    static constexpr int K_ROW_NEWS_POSTS = 8;
    static constexpr int K_ROWS = 9;

    static const char* getNibName() { return "WEXLA_ProfileSettingsViewController"; }
    WEXLA_ProfileSettingsViewController();
    ~WEXLA_ProfileSettingsViewController() override;

    // WEXLA_SettingsScreenHooks: the own profile (a WEXLA_MyProfile; anything else is none).
    void setMMyProfile(fnd::Value profile) override;
    bool hasProfile() const override { return mMyProfile != nullptr; }

    // Framework.
    void viewWillAppear(bool animated) override;
    void openingView() override;
    void closingView() override;
    void resumingView() override { hideKeyboard(); }
    void orientationChanged() override { resetFrames(); }
    void reloadData() override;
    std::string getNavTitle() override;
    void resetFrames();

    // Table.
    int numberOfRows(uik::TableView&, int) override { return K_ROWS; }
    uik::TableViewCellRef cellForRow(uik::TableView& table, uik::IndexPath path) override;
    std::optional<double> heightForRow(uik::TableView&, uik::IndexPath path) override;
    // Selecting a row does nothing; while the table is held for the keyboard a touch on a row only
    // makes the open cell give up the keyboard.
    void didSelectRow(uik::TableView& table, uik::IndexPath path) override;

    // Cells.
    void editSetting(uik::IndexPath path) override;
    void hideKeyboard() override;
    void cellModified(WEXLA_ProfileSettingsEditingCell& cell) override;
    void saveCell(uik::IndexPath path) override;

    // Text fields.
    void textFieldDidBeginEditing(uik::TextField& field) override;
    bool shouldChangeCharacters(uik::TextField& field, size_t location, size_t length,
                                const std::string& replacement) override;
    bool textFieldShouldReturn(uik::TextField&) override { return true; }
    void textFieldDidEndEditing(uik::TextField& field) override;

    // The save's answer and the pop-ups.
    void handleSaveProfileRetrieved(const fnd::Notification& notification);
    void resultsLoadingCancelled() override;
    bool errorPopupClickedButtonAtIndex(int index) override;
    void removeDataManagerObservers() { mObservers.stop("DM_SAVE_SETTINGS_RETRIEVED"); }

    // Back button.
    void backTouchDown() { rebuildBackButton(true); }
    void backTouchUp() { rebuildBackButton(false); }
    void backBtnPressed();

    // The keyboard's height the content would need, and adding it to the table's content.
    float keyboardOffsetSize() const;
    void keyboardOffsetScrollViewContent(bool add);
    // The controller's own phone helpers: exactly ten digits give "(ddd) ddd-dddd"; the trim drops
    // spaces, dashes and brackets.
    std::optional<std::string> formatPhoneNumber(const std::string& text) const;
    static std::string trimPhoneNumber(const std::string& text);

    // State, for the main controller and tests.
    const std::optional<uik::IndexPath>& currentEditingRow() const { return mCurrentEditingRow; }
    WEXLA_ProfileSettingsEditingCell* currentEditingCell() const { return mCurrentEditingCell; }
    const std::shared_ptr<WEXLA_MyProfile>& workingProfile() const { return mTempModificationProfile; }
    const std::shared_ptr<WEXLA_MyProfile>& myProfile() const { return mMyProfile; }
    int currentTextFieldType() const { return mCurrentTextFieldType; }
    bool isSaving() const { return mObservers.isObserving("DM_SAVE_SETTINGS_RETRIEVED"); }

    // Outlets of the layout.
    std::shared_ptr<uik::TableView> mMainTableView;
    std::shared_ptr<uik::View> mContentView;
    std::shared_ptr<uik::View> m_BackView;
    std::shared_ptr<uik::Label> m_PageTitle;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<WEXLA_ProfileSettingsViewController> self();
    int uiMode() const;
    void rebuildBackButton(bool pressed);
    // The open row closes without saving (Back, a turn in mode 3).
    void closeOpenRow(bool keepLift);
    void showCheckError(int messageKey);
    void showAnswerError(int messageKey);
    void startSave(int type, const fnd::Dictionary& values);
    std::shared_ptr<WEXLA_ProfileSettingsEditCell> makeCell(uik::TableView& table, int row, bool open);
    void setUpCell(WEXLA_ProfileSettingsEditCell& cell, int row, bool open);
    // The open password row's marks for what is typed (or none, after a save).
    void showPasswordMarks(WEXLA_ProfileSettingsEditCell& cell);
    // What each row shows of the profile being edited (WEXLA_ProfileSettingsViewController.cpp).
    struct RowValues;

    std::optional<uik::IndexPath> mCurrentEditingRow;
    int mCurrentTextFieldType = 2;
    uik::Point mContentOffset;
    bool mJumpToContentOffset = false;
    WEXLA_ProfileSettingsEditingCell* mCurrentEditingCell = nullptr;
    std::shared_ptr<WEXLA_MyProfile> mMyProfile;
    std::shared_ptr<WEXLA_MyProfile> mTempModificationProfile;
    fnd::Value mAvatarGallery;
    bool resetPassword = false;
    float mKeyboardScrollViewOffset = 0.0f;
    bool mAddedKeyboardScrollViewOffset = false;
    WEXLA_Observers mObservers;
};

} // namespace zelk

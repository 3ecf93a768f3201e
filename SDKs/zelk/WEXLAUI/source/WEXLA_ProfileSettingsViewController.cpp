/*
 * Runs a table of profile settings in which at most one row is open for editing.
 * mCurrentEditingRow decides which row is open, and the table is built from it, so each change to
 * it is followed by reloadData. Edits go through cellModified into mTempModificationProfile, a
 * working copy of mMyProfile. saveCell checks the open row's value in that copy and sends it
 * through the data manager; the answer arrives as a notification, after which
 * handleSaveProfileRetrieved copies the working copy into mMyProfile and closes the row. The text
 * field callbacks lift the table above the keyboard and put it back, sharing mJumpToContentOffset
 * and mContentOffset.
 */
#include "zelkui/WEXLA_ProfileSettingsViewController.h"

#include <algorithm>

#include "WEXLA_ProfileScreenParts.h"
#include "WEXLA_ProfileText.h"
#include "fnd/Conversions.h"
#include "uik/Window.h"
#include "zelksocial/IdentityRecords.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_PopupMessageManager.h"
#include "WEXLA_ProfileRules.h"
#include "WEXLA_ProfileSettingsEditImageCell.h"
#include "WEXLA_ProfileSettingsEditingAutoPostingCell.h"
#include "WEXLA_ProfileSettingsEditingFacebookCell.h"
#include "WEXLA_ProfileSettingsEditingGenderCell.h"
#include "WEXLA_ProfileSettingsEditingPasswordCell.h"
#include "WEXLA_ProfileSettingsEditingPrivacyCell.h"
#include "WEXLA_ProfileSettingsEditingTextCell.h"
#include "WEXLA_UniversalUtilities.h"
#include "WEXLA_Utilities.h"

namespace zelk {

namespace {

// Notification that startSave observes; its arrival runs handleSaveProfileRetrieved.
constexpr const char* kSaved = "DM_SAVE_SETTINGS_RETRIEVED";

// Title and open height of one row. Closed heights are not kept here but chosen in heightForRow.
struct RowInfo {
    int titleKey;
    double openHeight; // the avatar row's comes from its grid
};

// Indexed directly by row number, so the entries must stay in the order of the K_ROW_ constants.
// The email row, for example, grows from 45 closed to the 111 given here.
constexpr RowInfo kRows[WEXLA_ProfileSettingsViewController::K_ROWS] = {
    {WEXLA_PROFILE_PROFILE_PRIVACY_STR, 106},       {WEXLA_PROFILE_SETTINGS_EMAIL_STR, 111},
    {WEXLA_PROFILE_SETTINGS_MY_IMAGE_STR, 0},       {WEXLA_PROFILE_SETTINGS_REAL_NAME_STR, 95},
    {WEXLA_PROFILE_SETTINGS_GENDER_STR, 83},        {WEXLA_PROFILE_SETTINGS_MOBILE_STR, 95},
    {WEXLA_PROFILE_SETTINGS_PASSWORD_STR, 170},     {WEXLA_PROFILE_SETTINGS_FACEBOOKSETTINGS_STR, 136},
    {WEXLA_PROFILE_SETTINGS_NEWSSETTINGS_STR, 136},
};

// Numbers and flags are sent to the data manager as decimal text, so a true flag leaves saveCell
// as "1".
std::string Decimal(int value)
{
    return std::to_string(value);
}

// The cast gives null both when the table has no cell to reuse and when the reused cell is of
// another class. Either way a new cell of the wanted class is created.
template <class Cell>
std::shared_ptr<Cell> Dequeue(uik::TableView& table, const char* identifier)
{
    std::shared_ptr<Cell> cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(identifier));
    return cell ? cell : WEXLA_TableViewCell::createCell<Cell>();
}

} // namespace

WEXLA_ProfileSettingsViewController::WEXLA_ProfileSettingsViewController()
    : WEXLAUIViewController(getNibName())
{
}

WEXLA_ProfileSettingsViewController::~WEXLA_ProfileSettingsViewController() = default;

// Needs a shared_ptr that already owns the controller, so it must not be called from the
// constructor.
std::shared_ptr<WEXLA_ProfileSettingsViewController> WEXLA_ProfileSettingsViewController::self()
{
    return std::static_pointer_cast<WEXLA_ProfileSettingsViewController>(shared_from_this());
}

// Without a root controller the portrait phone layout is assumed, so callers need no null test of
// their own.
int WEXLA_ProfileSettingsViewController::uiMode() const
{
    return mRootControllerDelegate ? mRootControllerDelegate->getWEXLAUIMode() : K_PELMAR_UI_MODE_PORTRAIT;
}

// Takes the profile and makes the working copy that the rows show and change. If the value yields
// no profile, both pointers are null: setUpCell then fills in titles alone, and cellModified and
// saveCell return at once.
void WEXLA_ProfileSettingsViewController::setMMyProfile(fnd::Value profile)
{
    mMyProfile = profile.asObjectOf<WEXLA_MyProfile>();
    mTempModificationProfile = mMyProfile ? WEXLA_MyProfile::initFromOtherProfile(*mMyProfile) : nullptr;
}

void WEXLA_ProfileSettingsViewController::viewDidLoad()
{
    WEXLAUIViewController::viewDidLoad();
    // The table calls back into this object for its cells, heights and selections, so nothing
    // shows until both links are set.
    if (mMainTableView) {
        mMainTableView->setDataSource(self());
        mMainTableView->setDelegate(self());
    }
    ShortenTableInPhoneLandscape(mMainTableView.get(), uiMode());
}

std::string WEXLA_ProfileSettingsViewController::getNavTitle()
{
    return ProfileText(WEXLA_CAT_PROFILE_STR);
}

void WEXLA_ProfileSettingsViewController::rebuildBackButton(bool pressed)
{
    if (!m_BackView)
        return;
    // Walks a copy of the list, because removing a view changes the subviews being walked.
    for (const uik::ViewRef& old : std::vector<uik::ViewRef>(m_BackView->subviews()))
        old->removeFromSuperview();
    // The button lies inside m_BackView, so its frame starts at 0, 0 and takes just the size from
    // that view.
    const uik::Rect frame(0, 0, m_BackView->frame().size.width, m_BackView->frame().size.height);
    m_BackView->addSubview(WEXLA_Utilities::sharedInstance().getBackButton(
        ProfileText(WEXLA_PROFILE_SETTINGS_BACK_STR), frame, pressed));
}

// Puts the keyboard and password state back to its starting values before the frames are worked
// out. The flags are cleared without scrolling the table, so an earlier lift is forgotten, not
// undone.
void WEXLA_ProfileSettingsViewController::viewWillAppear(bool animated)
{
    view();
    if (mMainTableView)
        mMainTableView->setScrollEnabled(true);
    if (m_PageTitle)
        m_PageTitle->setText(ProfileText(WEXLA_PROFILE_SETTINGS_TAB_STR));
    if (mMainTableView)
        for (const uik::TableViewCellRef& cell : mMainTableView->visibleCells())
            if (auto* own = dynamic_cast<WEXLA_TableViewCell*>(cell.get()))
                own->viewWillAppear(true);
    rebuildBackButton(false);
    // Makes the next opened password row start empty; showPasswordMarks uses the flag up once.
    resetPassword = true;
    mJumpToContentOffset = false;
    mAddedKeyboardScrollViewOffset = false;
    mKeyboardScrollViewOffset = 0.0f;
    mCurrentTextFieldType = WEXLA_ProfileRules::K_TEXT_NONE;
    // The gallery is read once per appearance and kept, so that heightForRow and the avatar step
    // work from the same avatars and the open row's height fits its grid.
    mAvatarGallery = WEXLA_DataManager::getSharedInstance().avatarGallery();
    WEXLAUIViewController::viewWillAppear(animated);
    // Comes last because in universal mode it may close the open row and reload, which uses the
    // state set above.
    resetFrames();
}

// Starts with all rows closed. The row is reset before the reload, since cellForRow and
// heightForRow read it during the reload.
void WEXLA_ProfileSettingsViewController::openingView()
{
    WEXLAUIViewController::openingView();
    mCurrentEditingRow.reset();
    reloadData();
    // A table that was scrolled down returns to the top with a gap of 6 points above the first
    // row; one already at the top is left alone.
    if (mMainTableView && mMainTableView->contentOffset().y > 0)
        mMainTableView->setContentOffset(uik::Point{0, -6}, false);
}

// Removing the observers means that an answer to a save still under way no longer changes this
// controller.
void WEXLA_ProfileSettingsViewController::closingView()
{
    WEXLAUIViewController::closingView();
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    removeDataManagerObservers();
}

// Closes the open row without saving, and does nothing when no row is open. With keepLift true,
// the keyboard and the scroll state are left as they are.
void WEXLA_ProfileSettingsViewController::closeOpenRow(bool keepLift)
{
    if (!mCurrentEditingRow)
        return;
    if (mCurrentEditingCell) {
        mCurrentEditingCell->cancelEditingCell();
        if (!keepLift) {
            // Cleared before the keyboard goes, so that this controller's hideKeyboard turns
            // scrolling on again but does not move the table back to the saved offset.
            mJumpToContentOffset = false;
            if (mMainTableView)
                mCurrentEditingCell->hideKeyboard(mMainTableView.get());
        }
    }
    // The reload needs the row already reset; cellForRow then builds closed cells and drops
    // mCurrentEditingCell.
    mCurrentEditingRow.reset();
    reloadData();
}

// Changes the layout in universal mode alone: the table gets one of two fixed sizes and any open
// row is closed, so a call there ends an edit in progress. In the other modes it just logs the
// table's frame.
void WEXLA_ProfileSettingsViewController::resetFrames()
{
    if (uiMode() == K_PELMAR_UI_MODE_UNIVERSAL && mMainTableView) {
        mMainTableView->setFrame(WEXLA_UniversalUtilities::sharedInstance().isLandscape()
                                     ? uik::Rect(0, 0, 320, 281)
                                     : uik::Rect(0, 0, 320, 339));
        closeOpenRow(false);
    }
    if (mMainTableView) {
        const uik::Rect f = mMainTableView->frame();
        WEXLA_Switchboard& sb = WEXLA_DataManager::getSharedInstance().switchboard();
        sb.printLog("==============================");
        sb.printLog("Table frame: " + fnd::describe(fnd::Value(f.origin.x)) + ", " +
                    fnd::describe(fnd::Value(f.origin.y)) + ", " + fnd::describe(fnd::Value(f.size.width)) +
                    ", " + fnd::describe(fnd::Value(f.size.height)));
        sb.printLog("==============================");
    }
}

// Use this instead of the table's own reloadData whenever a row opens or closes: on the tablet the
// page height has to follow the height of the table's content.
void WEXLA_ProfileSettingsViewController::reloadData()
{
    if (!mMainTableView)
        return;
    mMainTableView->reloadData();
    if (uiMode() != K_PELMAR_UI_MODE_IPAD || !mRootControllerDelegate || !mContentView)
        return;
    // Must come after the reload above, as contentSize has to reflect the row that is now open.
    // The resulting height goes to the content view and the table alike.
    const double height = FitTabletPage(*mRootControllerDelegate, *view(), mContentView->frame().origin.y,
                                        mMainTableView->contentSize().height);
    uik::Rect content = mContentView->frame();
    content.size.height = height;
    mContentView->setFrame(content);
    mMainTableView->setFrame(uik::Rect(content.origin.x, 0, content.size.width, height));
}

// Chooses the cell class for a row. Each class has its own reuse identifier, so that a reused cell
// normally has the class asked for; Dequeue covers the case where it has not.
std::shared_ptr<WEXLA_ProfileSettingsEditCell>
WEXLA_ProfileSettingsViewController::makeCell(uik::TableView& table, int row, bool open)
{
    // Closed rows share one plain class, except the avatar row, which shows an icon. The cast
    // gives both branches of the conditional one type.
    if (!open)
        return row == K_ROW_AVATAR
                   ? std::shared_ptr<WEXLA_ProfileSettingsEditCell>(
                         Dequeue<WEXLA_ProfileSettingsEditImageCell>(table, "CellProfileImageEdit"))
                   : Dequeue<WEXLA_ProfileSettingsEditCell>(table, "CellProfileEdit");
    switch (row) {
    case K_ROW_PRIVACY:
        return Dequeue<WEXLA_ProfileSettingsEditingPrivacyCell>(table, "CellEditPrivacy");
    case K_ROW_EMAIL:
        return Dequeue<WEXLA_ProfileSettingsEditingEmailCell>(table, "CellEditEmail");
    case K_ROW_AVATAR:
        return Dequeue<WEXLA_ProfileSettingsEditingImageCell>(table, "CellEditImage");
    case K_ROW_GENDER:
        return Dequeue<WEXLA_ProfileSettingsEditingGenderCell>(table, "CellEditGender");
    case K_ROW_PASSWORD:
        return Dequeue<WEXLA_ProfileSettingsEditingPasswordCell>(table, "CellEditPassword");
    case K_ROW_FACEBOOK:
        return Dequeue<WEXLA_ProfileSettingsEditingFacebookCell>(table, "CellEditFacebook");
    case K_ROW_NEWS_POSTS:
        return Dequeue<WEXLA_ProfileSettingsEditingAutoPostingCell>(table, "CellEditAutoPost");
    // The real name and mobile rows share the text cell, as do rows that have no case of their
    // own.
    default:
        return Dequeue<WEXLA_ProfileSettingsEditingTextCell>(table, "CellEditText");
    }
}

// Builds the cell for a row, fills it from the working copy, then links it to this controller. For
// the open row it also records the cell, which the keyboard, back and save code reach through
// mCurrentEditingCell.
uik::TableViewCellRef WEXLA_ProfileSettingsViewController::cellForRow(uik::TableView& table,
                                                                      uik::IndexPath path)
{
    const bool open = mCurrentEditingRow && mCurrentEditingRow->row == path.row;
    // With no row open, the pointer to the last editing cell must not outlive the reload.
    if (!mCurrentEditingRow)
        mCurrentEditingCell = nullptr;
    std::shared_ptr<WEXLA_ProfileSettingsEditCell> cell = makeCell(table, path.row, open);
    if (!cell)
        return nullptr;
    setUpCell(*cell, path.row, open);
    // The cell gets a plain pointer to the controller, while its text fields get a weak one.
    // Neither keeps the controller alive.
    cell->mDelegate = this;
    cell->setTextFieldDelegate(std::weak_ptr<uik::TextFieldDelegate>(self()));
    // cellModified finds out from this path which setting a cell edits, and ignores a cell without
    // one.
    cell->mIndexPath = path;
    cell->viewWillAppear(false);
    // A plain pointer that does not own the cell. It becomes null if the open row's cell is not an
    // editing cell, so users test it first.
    if (open)
        mCurrentEditingCell = dynamic_cast<WEXLA_ProfileSettingsEditingCell*>(cell.get());
    return cell;
}

// Redraws the validity marks whenever the open password row is built. There are three cases: a
// pending reset empties the cell, typed text is marked again, and an empty password shows no
// marks.
void WEXLA_ProfileSettingsViewController::showPasswordMarks(WEXLA_ProfileSettingsEditCell& cell)
{
    auto* password = dynamic_cast<WEXLA_ProfileSettingsEditingPasswordCell*>(&cell);
    if (!password)
        return;
    // The flag is cleared here so that later reloads of the same open row keep what has been
    // typed.
    if (resetPassword) {
        resetPassword = false;
        password->resetCell();
    } else if (!password->password().empty()) {
        password->setPasswordValidity(WEXLA_ProfileRules::redrawPasswordValidity(password->password()));
        const std::string confirmation = password->confirmation();
        // Counts characters, not bytes, so an accented letter counts once. Lengths from 4 to 16
        // are accepted, both ends included.
        const size_t length = WEXLA_ProfileRules::characterCount(confirmation);
        int mark =
            length < 4 || length > 16 ? WEXLA_ProfileRules::K_MARK_LENGTH : WEXLA_ProfileRules::K_MARK_PLAIN;
        // A mismatch outranks the length mark. With "abcd" as the password, a confirmation of
        // "abc" is marked as different, not as too short; if both are "abc", the length mark
        // stays.
        if (confirmation != password->password())
            mark = WEXLA_ProfileRules::K_MARK_DIFFERENT;
        password->setConfirmPasswordValidImage(mark);
    } else {
        password->hideValidImages();
    }
}

// Fills each row's cell from the profile, one function per row. Being nested, it can reach the
// controller's private members. It is the counterpart of cellModified, which reads the same cells
// back into the profile.
struct WEXLA_ProfileSettingsViewController::RowValues {
    using Controller = WEXLA_ProfileSettingsViewController;
    using Step = void (*)(Controller& c, WEXLA_ProfileSettingsEditCell& cell, bool open,
                          WEXLA_MyProfile& profile);

    struct Row {
        int row;
        Step step;
    };

    // A closed privacy row has no such cell, so it keeps the empty value set by setUpCell.
    static void privacy(Controller&, WEXLA_ProfileSettingsEditCell& cell, bool, WEXLA_MyProfile& profile)
    {
        if (auto* privacy = dynamic_cast<WEXLA_ProfileSettingsEditingPrivacyCell*>(&cell))
            privacy->setPrivacy(profile.getPrivacy());
    }

    static void email(Controller&, WEXLA_ProfileSettingsEditCell& cell, bool, WEXLA_MyProfile& profile)
    {
        cell.setValue(profile.email);
        // The cell is given 0 for discoverable and 2 for not. On the way back cellModified takes 0
        // alone as discoverable, so any other choice turns the setting off.
        if (auto* email = dynamic_cast<WEXLA_ProfileSettingsEditingEmailCell*>(&cell))
            email->setEmailPrivacy(profile.emailDiscoverable ? 0 : 2);
    }

    // The avatar's icon once fetched; the open row's grid holds the gallery's avatars.
    static void avatar(Controller& c, WEXLA_ProfileSettingsEditCell& cell, bool, WEXLA_MyProfile& profile)
    {
        // Stays empty until the avatar has been fetched, and then no icon is set below.
        const std::optional<std::string> url =
            profile.isAvatarFetched() ? profile.avatar->imageUrl : std::optional<std::string>();
        if (auto* closed = dynamic_cast<WEXLA_ProfileSettingsEditImageCell*>(&cell); closed && url)
            closed->setIcon(url);
        auto* grid = dynamic_cast<WEXLA_ProfileSettingsEditingImageCell*>(&cell);
        if (!grid)
            return;
        if (url)
            grid->setIcon(url);
        // A reused grid may still hold avatars from an earlier build; without this they would show
        // twice.
        grid->removeAvatars();
        if (auto gallery = c.mAvatarGallery.asObjectOf<IdentityAvatarGallery>())
            for (const std::shared_ptr<IdentityAvatar>& avatar : gallery->avatars)
                grid->addAvatar(avatar);
    }

    // The first and last names that are not blank, a space between.
    static void realName(Controller& c, WEXLA_ProfileSettingsEditCell& cell, bool open,
                         WEXLA_MyProfile& profile)
    {
        // Trimming serves just to test for blanks; the name itself is shown as stored. "Ann" and
        // "Lee" give "Ann Lee", while "Ann" with a last name of two spaces gives "Ann" with no
        // space after it.
        const std::string first = WEXLA_ProfileRules::trimmed(profile.first_name.value_or("")).empty()
                                      ? std::string()
                                      : profile.first_name.value_or("");
        std::string shown = first;
        if (!WEXLA_ProfileRules::trimmed(profile.last_name.value_or("")).empty()) {
            shown.push_back(' ');
            shown.append(*profile.last_name);
        }
        cell.setValue(shown);
        // shouldChangeCharacters chooses its limits by this type, so an open text row has to set
        // it before the user types.
        if (open)
            c.mCurrentTextFieldType = WEXLA_ProfileRules::K_TEXT_REAL_NAME;
    }

    // The open cell takes the number, the closed one a word: 0 is male and 1 is female. Any other
    // number shows as empty, and saveCell does not send it.
    static void gender(Controller&, WEXLA_ProfileSettingsEditCell& cell, bool, WEXLA_MyProfile& profile)
    {
        if (auto* gender = dynamic_cast<WEXLA_ProfileSettingsEditingGenderCell*>(&cell))
            gender->setGender(profile.gender);
        else
            cell.setValue(profile.gender == 0   ? ProfileText(WEXLA_PROFILE_SETTINGS_MALE_STR)
                          : profile.gender == 1 ? ProfileText(WEXLA_PROFILE_SETTINGS_FEMALE_STR)
                                                : std::string());
    }

    static void mobile(Controller& c, WEXLA_ProfileSettingsEditCell& cell, bool open,
                       WEXLA_MyProfile& profile)
    {
        cell.setValue(profile.mobileNumber);
        if (open)
            c.mCurrentTextFieldType = WEXLA_ProfileRules::K_TEXT_MOBILE;
    }

    static void password(Controller& c, WEXLA_ProfileSettingsEditCell& cell, bool open, WEXLA_MyProfile&)
    {
        // The same six asterisks whatever the password is. The profile is not read, so not even
        // the length of a password shows.
        cell.setValue(std::string("******"));
        if (open)
            c.mCurrentTextFieldType = WEXLA_ProfileRules::K_TEXT_PASSWORD;
    }

    // Searchable by Facebook shows only while signed in to Facebook.
    static void facebook(Controller&, WEXLA_ProfileSettingsEditCell& cell, bool, WEXLA_MyProfile& profile)
    {
        auto* facebook = dynamic_cast<WEXLA_ProfileSettingsEditingFacebookCell*>(&cell);
        if (!facebook)
            return;
        facebook->checkLogInState();
        // The cell gets the stored setting even while signed out, when the value shown by
        // setSearchable is 0.
        facebook->setSearchableFetched(profile.facebookDiscoverable);
        facebook->setSearchable(
            WEXLA_DataManager::getSharedInstance().isFBLoggedIn() ? profile.facebookDiscoverable : 0);
    }

    // A button may be absent from the layout, so each is tested. cellModified counts an absent
    // button as off.
    static void newsPosts(Controller&, WEXLA_ProfileSettingsEditCell& cell, bool, WEXLA_MyProfile& profile)
    {
        auto* posts = dynamic_cast<WEXLA_ProfileSettingsEditingAutoPostingCell*>(&cell);
        if (!posts)
            return;
        if (posts->mButScores)
            posts->mButScores->setSelected(profile.scoresNewsEnabled);
        if (posts->mButAchievements)
            posts->mButAchievements->setSelected(profile.achievementsNewsEnabled);
        if (posts->mButGamesPlayed)
            posts->mButGamesPlayed->setSelected(profile.gamesPlayedNewsEnabled);
    }

    static const Row kRowValues[];
};

// Entries are found by their row field, so unlike kRows their order does not matter. A row without
// an entry would show its title and no value.
const WEXLA_ProfileSettingsViewController::RowValues::Row
    WEXLA_ProfileSettingsViewController::RowValues::kRowValues[] = {
        {K_ROW_PRIVACY, privacy},    {K_ROW_EMAIL, email},       {K_ROW_AVATAR, avatar},
        {K_ROW_REAL_NAME, realName}, {K_ROW_GENDER, gender},     {K_ROW_MOBILE, mobile},
        {K_ROW_PASSWORD, password},  {K_ROW_FACEBOOK, facebook}, {K_ROW_NEWS_POSTS, newsPosts},
};

// Fills a new or reused cell with the title and value of its row. The row must lie within kRows,
// as it is used as an index without a test.
void WEXLA_ProfileSettingsViewController::setUpCell(WEXLA_ProfileSettingsEditCell& cell, int row, bool open)
{
    if (open && row == K_ROW_PASSWORD)
        showPasswordMarks(cell);
    // Clears what a reused cell showed for another row. This matters for rows whose step sets no
    // value on a closed cell, such as privacy and Facebook.
    cell.setValue(std::nullopt);
    cell.setTitle(ProfileText(kRows[row].titleKey));
    WEXLA_MyProfile* profile = mTempModificationProfile.get();
    if (!profile)
        return;
    for (const RowValues::Row& values : RowValues::kRowValues)
        if (values.row == row) {
            values.step(*this, cell, open, *profile);
            return;
        }
}

// Must agree with cellForRow on which row is open, or a cell would be built for a height it does
// not get; both therefore make the same comparison with mCurrentEditingRow.
std::optional<double> WEXLA_ProfileSettingsViewController::heightForRow(uik::TableView&, uik::IndexPath path)
{
    if (path.row < 0 || path.row >= K_ROWS)
        return 0.0;
    const bool open = mCurrentEditingRow && mCurrentEditingRow->row == path.row;
    if (!open)
        return path.row == K_ROW_AVATAR ? 63.0 : 45.0;
    // Handled before the table lookup, because the avatar entry in kRows holds 0. Without a
    // gallery the height is that of a grid with no avatars.
    if (path.row == K_ROW_AVATAR) {
        const auto gallery = mAvatarGallery.asObjectOf<IdentityAvatarGallery>();
        return WEXLA_ProfileSettingsEditingImageCell::getNewHeight(gallery ? int(gallery->avatars.size())
                                                                           : 0);
    }
    return kRows[path.row].openHeight;
}

// Scrolling is off from textFieldDidBeginEditing until hideKeyboard, so here it tells whether a
// field is being edited. A tap on a row then puts the keyboard away; at other times it does
// nothing, and rows are opened through editSetting.
void WEXLA_ProfileSettingsViewController::didSelectRow(uik::TableView& table, uik::IndexPath path)
{
    if (table.isScrollEnabled())
        return;
    table.deselectRow(path);
    if (mCurrentEditingCell)
        mCurrentEditingCell->hideKeyboard(&table);
}

// Opens one row, closing any other, since there is a single mCurrentEditingRow.
void WEXLA_ProfileSettingsViewController::editSetting(uik::IndexPath path)
{
    mCurrentEditingRow = path;
    // A fresh copy drops unsaved edits from the row that was open before. If gender was changed
    // but not saved and mobile is opened next, the copy again has the stored gender.
    if (mMyProfile)
        mTempModificationProfile = WEXLA_MyProfile::initFromOtherProfile(*mMyProfile);
    reloadData();
    // Scrolls after the reload, when the row has its open height.
    if (mMainTableView)
        mMainTableView->scrollToRow(path, false);
}

// Reads the cell's controls into the working copy and nothing else: mMyProfile stays as it was and
// nothing is sent until saveCell runs.
void WEXLA_ProfileSettingsViewController::cellModified(WEXLA_ProfileSettingsEditingCell& cell)
{
    WEXLA_MyProfile* profile = mTempModificationProfile.get();
    if (!profile || !cell.mIndexPath)
        return;
    const int row = cell.mIndexPath->row;
    // A mismatch is logged but does not stop the update; the cell's own row decides which setting
    // is written.
    if (!mCurrentEditingRow || mCurrentEditingRow->row != row)
        WEXLA_DataManager::getSharedInstance().switchboard().printLog(
            "ProfileSettingsViewController::cellModified, currentEditingRow does not match cellRow!");
    switch (row) {
    case K_ROW_PRIVACY:
        if (auto* privacy = dynamic_cast<WEXLA_ProfileSettingsEditingPrivacyCell*>(&cell))
            profile->setPrivacy(privacy->getPrivacy());
        break;
    case K_ROW_EMAIL:
        if (auto* email = dynamic_cast<WEXLA_ProfileSettingsEditingEmailCell*>(&cell))
            profile->emailDiscoverable = email->getEmailPrivacy() == 0;
        break;
    case K_ROW_AVATAR:
        if (auto* grid = dynamic_cast<WEXLA_ProfileSettingsEditingImageCell*>(&cell))
            if (std::shared_ptr<IdentityAvatar> avatar = grid->getSelectedAvatar())
                profile->avatar = avatar;
        break;
    case K_ROW_REAL_NAME:
        if (auto* text = dynamic_cast<WEXLA_ProfileSettingsEditingTextCell*>(&cell)) {
            const WEXLA_ProfileRules::RealName name = WEXLA_ProfileRules::splitRealName(text->getValue());
            profile->first_name = name.first;
            profile->last_name = name.last;
        }
        break;
    case K_ROW_GENDER:
        if (auto* gender = dynamic_cast<WEXLA_ProfileSettingsEditingGenderCell*>(&cell))
            profile->gender = gender->getGender();
        break;
    case K_ROW_MOBILE:
        // If the formatter gives no result, the number is kept as typed.
        if (auto* text = dynamic_cast<WEXLA_ProfileSettingsEditingTextCell*>(&cell))
            profile->mobileNumber = WEXLA_Utilities::sharedInstance()
                                        .formatPhoneNumber(text->getValue())
                                        .value_or(text->getValue());
        break;
    case K_ROW_PASSWORD:
        if (auto* password = dynamic_cast<WEXLA_ProfileSettingsEditingPasswordCell*>(&cell))
            profile->mPassword = password->password();
        break;
    case K_ROW_FACEBOOK:
        if (auto* facebook = dynamic_cast<WEXLA_ProfileSettingsEditingFacebookCell*>(&cell))
            profile->facebookDiscoverable = facebook->getSearchable();
        break;
    case K_ROW_NEWS_POSTS:
        if (auto* posts = dynamic_cast<WEXLA_ProfileSettingsEditingAutoPostingCell*>(&cell)) {
            // Reads all three buttons on each change, so the flags match the cell whichever button
            // was pressed.
            profile->scoresNewsEnabled = posts->mButScores && posts->mButScores->isSelected();
            profile->achievementsNewsEnabled =
                posts->mButAchievements && posts->mButAchievements->isSelected();
            profile->gamesPlayedNewsEnabled = posts->mButGamesPlayed && posts->mButGamesPlayed->isSelected();
        }
        break;
    default:
        break;
    }
}

// For checks that fail before anything is sent. This controller is the popup's delegate, so the
// button press reaches errorPopupClickedButtonAtIndex, and the row stays open for correction.
void WEXLA_ProfileSettingsViewController::showCheckError(int messageKey)
{
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
        ProfileText(WEXLA_ERROR_ERROR_TITLE_STR), ProfileText(messageKey),
        std::weak_ptr<WEXLA_PopupErrorMessageDelegate>(self()), ProfileText(WEXLA_LOGIN_OK_STR), std::nullopt,
        1);
}

// For errors reported in the answer to a save. The empty weak pointer means the popup has no
// delegate, so this controller is not told of the button press.
void WEXLA_ProfileSettingsViewController::showAnswerError(int messageKey)
{
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
        ProfileText(WEXLA_ERROR_ERROR_TITLE_STR), ProfileText(messageKey),
        std::weak_ptr<WEXLA_PopupErrorMessageDelegate>(), ProfileText(WEXLA_LOGIN_OK_STR), std::nullopt, 1);
}

// Common path of all saves: listen, send, then show the loading popup. The popup's delegate is
// this controller, so cancelling it leads to resultsLoadingCancelled.
void WEXLA_ProfileSettingsViewController::startSave(int type, const fnd::Dictionary& values)
{
    // Observing comes before the request so that even an immediate answer is caught. The lambda
    // holds a plain this, which does not keep the controller alive.
    mObservers.observe(kSaved, weak_from_this(),
                       [this](const fnd::Notification& n) { handleSaveProfileRetrieved(n); });
    WEXLA_DataManager::getSharedInstance().saveProfileSettings(type, values);
    WEXLA_PopupMessageManager::getSharedInstance().showPopupLoadingMessage(
        ProfileText(WEXLA_PROFILE_SETTINGS_SAVING_STR),
        std::weak_ptr<WEXLA_PopupResultsLoadingDelegate>(self()));
}

// Sends the open row's setting and no other; a call for a row that is not open is ignored. A value
// that fails its check returns early, leaving the row open and the loading popup unshown.
void WEXLA_ProfileSettingsViewController::saveCell(uik::IndexPath path)
{
    WEXLA_MyProfile* profile = mTempModificationProfile.get();
    if (!profile || !mCurrentEditingRow || mCurrentEditingRow->row != path.row)
        return;
    switch (path.row) {
    case K_ROW_PRIVACY:
        startSave(WEXLA_DataManager::K_SETTING_PRIVACY,
                  fnd::Dictionary{{"privacy", fnd::Value(Decimal(profile->getPrivacy()))}});
        break;
    case K_ROW_EMAIL:
        startSave(
            WEXLA_DataManager::K_SETTING_EMAIL_DISCOVERABLE,
            fnd::Dictionary{{"emailDiscoverable", fnd::Value(Decimal(profile->emailDiscoverable ? 1 : 0))}});
        break;
    case K_ROW_AVATAR:
        startSave(WEXLA_DataManager::K_SETTING_AVATAR,
                  fnd::Dictionary{{"avatar", profile->avatar ? fnd::Value(fnd::ObjectRef(profile->avatar))
                                                             : fnd::Value()}});
        break;
    case K_ROW_REAL_NAME: {
        const std::string first = profile->first_name.value_or("");
        const std::string last = profile->last_name.value_or("");
        // The result is the key of the message to show, or nothing when both names pass.
        if (std::optional<int> error = WEXLA_ProfileRules::realNameError(first, last)) {
            showCheckError(*error);
            return;
        }
        fnd::Dictionary values;
        // The two names are treated differently: the first is sent whenever it is set, the last
        // when it is not empty. "Ann" with no last name sends firstnameType alone.
        if (profile->first_name)
            values.set("firstnameType", fnd::Value(first));
        if (!last.empty())
            values.set("lastnameType", fnd::Value(last));
        WEXLA_DataManager::getSharedInstance().switchboard().printLog("Last Name: '" + last + "'");
        startSave(WEXLA_DataManager::K_SETTING_NAMES, values);
        break;
    }
    case K_ROW_GENDER:
        // A gender that is neither 0 nor 1 has not been chosen, so nothing is sent and no message
        // appears.
        if (profile->gender != 0 && profile->gender != 1)
            return;
        startSave(WEXLA_DataManager::K_SETTING_GENDER,
                  fnd::Dictionary{{"gender", fnd::Value(Decimal(profile->gender))}});
        break;
    case K_ROW_MOBILE:
        startSave(WEXLA_DataManager::K_SETTING_MOBILE_NUMBER,
                  fnd::Dictionary{{"mobile", fnd::Value(profile->mobileNumber.value_or(""))}});
        break;
    case K_ROW_PASSWORD:
        // An empty password ends here without a message, and the row stays open.
        if (profile->mPassword.value_or("").empty())
            return;
        startSave(WEXLA_DataManager::K_SETTING_PASSWORD,
                  fnd::Dictionary{{"password", fnd::Value(*profile->mPassword)}});
        break;
    case K_ROW_FACEBOOK:
        // Tested before the value, because the cell shows 0 while signed out; in the other order a
        // signed-out user would get the second message instead of being asked to log in.
        if (!WEXLA_DataManager::getSharedInstance().isFBLoggedIn()) {
            showCheckError(WEXLA_ERROR_LOG_INTO_FACEBOOK_STR);
            return;
        }
        if (profile->facebookDiscoverable == 0) {
            showCheckError(WEXLA_PROFILE_ERROR_FACEBOOK_ALREADY_TIED_STR);
            return;
        }
        startSave(WEXLA_DataManager::K_SETTING_FACEBOOK_DISCOVERABLE,
                  fnd::Dictionary{{"fbDiscoverable", fnd::Value(Decimal(profile->facebookDiscoverable))}});
        break;
    case K_ROW_NEWS_POSTS:
        // The three flags go out together, even if one alone was changed.
        startSave(WEXLA_DataManager::K_SETTING_NEWS_AUTOPOST,
                  fnd::Dictionary{
                      {"scoresPosting", fnd::Value(Decimal(profile->scoresNewsEnabled ? 1 : 0))},
                      {"achievementsPosting", fnd::Value(Decimal(profile->achievementsNewsEnabled ? 1 : 0))},
                      {"gamesPlayedPosting", fnd::Value(Decimal(profile->gamesPlayedNewsEnabled ? 1 : 0))}});
        break;
    default:
        break;
    }
}

// Handles the answer to any save. Which setting it concerns is taken from the open row, so the row
// is read first and reset near the end.
void WEXLA_ProfileSettingsViewController::handleSaveProfileRetrieved(const fnd::Notification& notification)
{
    const int row = mCurrentEditingRow ? mCurrentEditingRow->row : -1;
    const fnd::Array* results = notification.userInfo["saveProfileSettings:values:"].asArray();
    // A missing or empty result list becomes a null value, which matches none of the error cases
    // below.
    const fnd::Value first = results && !results->empty() ? results->front() : fnd::Value();
    const std::string* text = first.asString();
    // Each error is tied to its own row: -20020, for example, brings up the Facebook message when
    // that row is open and none for the gender row.
    if (row == K_ROW_PASSWORD && text && *text == "passwordFailure")
        showAnswerError(WEXLA_ERROR_PASSWORD_INVALID_STR);
    else if (row == K_ROW_FACEBOOK && !first.isNull() && fnd::intValue(first) == -20020)
        showAnswerError(WEXLA_ERROR_FACEBOOK_ACCOUNT_ALREADY_MAPPED_STR);
    else if (row == K_ROW_REAL_NAME && !first.isNull() && fnd::intValue(first) == -20086)
        showAnswerError(WEXLA_ERROR_REAL_NAME_TOO_LONG);
    // The new password has been sent: no profile keeps it (the data manager's record held it while
    // it was saved), and its row starts empty.
    if (mTempModificationProfile)
        mTempModificationProfile->mPassword.reset();
    if (const std::shared_ptr<WEXLA_MyProfile>& record = WEXLA_DataManager::getSharedInstance().mMyProfile())
        record->mPassword.reset();
    // Runs after the password has been cleared above, so the copy does not carry it along. The
    // values are assigned into the existing object, so anyone else holding the same profile sees
    // them too.
    if (mMyProfile && mTempModificationProfile) {
        const std::shared_ptr<WEXLA_MyProfile> saved =
            WEXLA_MyProfile::initFromOtherProfile(*mTempModificationProfile);
        *mMyProfile = *saved;
    }
    if (row == K_ROW_PASSWORD)
        resetPassword = true;
    // Closes the loading popup; an error popup is closed separately, in
    // errorPopupClickedButtonAtIndex.
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    // Needs the editing cell, so it comes before the reset and the reload, which drop it. Unlike
    // in closeOpenRow, mJumpToContentOffset is left alone, so hideKeyboard can still scroll the
    // table back.
    if (mCurrentEditingCell && mMainTableView)
        mCurrentEditingCell->hideKeyboard(mMainTableView.get());
    mCurrentEditingRow.reset();
    reloadData();
    // The observer serves a single answer; the next startSave registers again.
    removeDataManagerObservers();
}

// The observers go first, so that nothing triggered by cancelling the requests is taken for an
// answer. The row stays open with its edits and can be saved again.
void WEXLA_ProfileSettingsViewController::resultsLoadingCancelled()
{
    removeDataManagerObservers();
    WEXLA_DataManager::getSharedInstance().cancelAllPendingNetworkRequests();
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
}

// Closes the popup whichever button was pressed.
bool WEXLA_ProfileSettingsViewController::errorPopupClickedButtonAtIndex(int)
{
    WEXLA_PopupMessageManager::getSharedInstance().closePopupErrorMessage();
    return true;
}

// Goes back in two stages: with a row open, a press closes that row and stays on the screen; with
// none open, it leaves the screen.
void WEXLA_ProfileSettingsViewController::backBtnPressed()
{
    if (mCurrentEditingRow) {
        if (mCurrentEditingCell) {
            mCurrentEditingCell->cancelEditingCell();
            // On the tablet the keyboard and the lift are left alone here, as with keepLift in
            // closeOpenRow.
            if (uiMode() != K_PELMAR_UI_MODE_IPAD) {
                mJumpToContentOffset = false;
                if (mMainTableView)
                    mCurrentEditingCell->hideKeyboard(mMainTableView.get());
            }
        }
        mCurrentEditingRow.reset();
        reloadData();
    } else if (mRootControllerDelegate) {
        mRootControllerDelegate->goBackToPreviousScreen();
    }
    // Draws the button unpressed again after the press has been handled.
    rebuildBackButton(false);
}

bool WEXLA_ProfileSettingsViewController::shouldChangeCharacters(uik::TextField& field, size_t location,
                                                                 size_t length,
                                                                 const std::string& replacement)
{
    // The field gives a byte range of its UTF-8 text; the limits count characters.
    const std::string_view text = field.text();
    // The start is tested because substr throws when it lies past the end; a length that is too
    // long is simply cut. In "Zoë", which has 4 bytes, location 2 and length 2 give "ë", which
    // counts as one character.
    const std::string_view replaced =
        location <= text.size() ? text.substr(location, length) : std::string_view();
    return WEXLA_ProfileRules::acceptsChange(mCurrentTextFieldType, WEXLA_ProfileRules::characterCount(text),
                                             WEXLA_ProfileRules::characterCount(replaced), replacement);
}

// Marks the password fields once the user leaves them; other text rows have nothing to check here.
void WEXLA_ProfileSettingsViewController::textFieldDidEndEditing(uik::TextField& field)
{
    if (mCurrentTextFieldType != WEXLA_ProfileRules::K_TEXT_PASSWORD)
        return;
    // Casting a null pointer gives null, so this also covers the case of no open editing cell.
    auto* cell = dynamic_cast<WEXLA_ProfileSettingsEditingPasswordCell*>(mCurrentEditingCell);
    if (!cell)
        return;
    // The cell has two fields, so one that is not the password field is taken to be the
    // confirmation.
    if (&field == cell->mPasswordTxtFieldView.get())
        cell->setPasswordEdited();
    else
        cell->setConfirmEdited();
    // A field is checked once it has been edited, so the confirmation gets no mark before the user
    // has been there. After that, leaving either field checks both, as a change in one can make
    // them differ.
    if (cell->hasPasswordBeenEdited())
        cell->checkPasswordValidity();
    if (cell->hasConfirmBeenEdited())
        cell->checkConfirmValidity();
}

// Works out how far the table must move up to keep the edited field clear of the keyboard, in
// window coordinates, then scrolls by that amount and stops further scrolling by hand.
void WEXLA_ProfileSettingsViewController::textFieldDidBeginEditing(uik::TextField& field)
{
    if (!mMainTableView || !mContentView)
        return;
    const int mode = uiMode();
    const int orientation = WEXLA_UniversalUtilities::sharedInstance().getOrientation();
    uik::View* parent = field.superview();
    // Frame of the view that holds the field, in window coordinates; an empty rectangle if the
    // field is not nested deeply enough.
    const uik::Rect R = parent && parent->superview()
                            ? parent->superview()->convertRectTo(parent->frame(), nullptr)
                            : uik::Rect();
    double lift = 0.0;
    if (mode == K_PELMAR_UI_MODE_IPAD) {
        // With the tablet on its side the window's x runs along the screen's height, so x is
        // compared with the keyboard's 352 points. For orientation 3 an x of 300 lifts by 52 and
        // one of 400 by nothing; for 4, an x of 300 and a width of 100 lift by 48. Upright there
        // is no lift.
        if (orientation == 3)
            lift = R.origin.x < 352 ? 352 - R.origin.x : 0.0;
        else if (orientation == 4)
            lift = std::max(0.0, R.origin.x + R.size.width - 352);
    } else if (IsPhoneLandscape(mode)) {
        // The window is not turned with the device: its y runs down the landscape screen. Turned
        // right, the row's lower edge is brought 165 points above the screen's bottom when it lies
        // lower; turned left, the field is brought 15 points below the top of the content. Either
        // way the row's title and Save stay below the screen's title row.
        if (orientation == 3) {
            const double bottom = field.window() ? field.window()->bounds().size.height : R.maxY();
            // With a window height of 480 and the row's lower edge at 400, the edge is 80 points
            // above the bottom, so the lift is 165 - 80 = 85.
            lift = std::max(0.0, 165 - (bottom - R.maxY()));
        } else if (orientation == 4) {
            lift =
                std::max(0.0, field.convertRectTo(field.bounds(), nullptr).origin.y -
                                  mContentView->convertRectTo(mContentView->bounds(), nullptr).origin.y - 15);
        }
    } else if (mode == K_PELMAR_UI_MODE_PORTRAIT || mode == K_PELMAR_UI_MODE_UNIVERSAL) {
        const double y = parent ? parent->convertRectTo(parent->bounds(), nullptr).origin.y : 0.0;
        // Moves the row towards the top of the content, but by no more than 165 points: a row 150
        // points below the top is lifted by 150, one 200 points below by 165.
        lift = std::min(165.0, y - mContentView->convertRectTo(mContentView->bounds(), nullptr).origin.y);
    }
    // Lifts once per keyboard session. When the user goes from the password to its confirmation, a
    // second lift would add to the first, and mContentOffset would lose the position to return to.
    if (!mJumpToContentOffset) {
        mContentOffset = mMainTableView->contentOffset();
        mMainTableView->setContentOffset(uik::Point{mContentOffset.x, mContentOffset.y + lift}, true);
        mJumpToContentOffset = true;
    }
    // Also serves as the sign, read by didSelectRow, that a field is being edited.
    mMainTableView->setScrollEnabled(false);
}

// Undoes textFieldDidBeginEditing. The table scrolls back only if the lift is still recorded; the
// tablet returns to the top, the other modes to the offset saved before the lift.
void WEXLA_ProfileSettingsViewController::hideKeyboard()
{
    if (!mMainTableView)
        return;
    mMainTableView->setScrollEnabled(true);
    if (mJumpToContentOffset)
        mMainTableView->setContentOffset(
            uiMode() == K_PELMAR_UI_MODE_IPAD ? uik::Point{0, 0} : mContentOffset, true);
    mJumpToContentOffset = false;
}

// Height to add below the table's content so that its last rows can be scrolled clear of the
// keyboard.
float WEXLA_ProfileSettingsViewController::keyboardOffsetSize() const
{
    const int mode = uiMode();
    if (mode == K_PELMAR_UI_MODE_IPAD) {
        const int orientation = WEXLA_UniversalUtilities::sharedInstance().getOrientation();
        if (orientation != 3 && orientation != 4)
            return 352.0f;
        if (!mMainTableView || !mMainTableView->superview() || !mRootControllerDelegate)
            return 0.0f;
        const uik::View* parent = mMainTableView->superview();
        const uik::Rect S = parent->convertRectTo(parent->bounds(), nullptr);
        // Measures how far the table's parent reaches into the last 352 points of the main width.
        // With a right edge at 700 and a main width of 768, the limit is 416 and the result 284; a
        // parent that ends before the limit gives 0.
        const double value =
            S.origin.x + S.size.width - (mRootControllerDelegate->getMainRect().size.width - 352);
        return value > 0 ? float(value) : 0.0f;
    }
    if (mode == K_PELMAR_UI_MODE_PORTRAIT || mode == K_PELMAR_UI_MODE_LANDSCAPE ||
        mode == K_PELMAR_UI_MODE_UNIVERSAL)
        return 165.0f;
    return 0.0f;
}

// Adds or removes the extra height once: a repeated call with the same argument changes nothing,
// so the content cannot grow twice.
void WEXLA_ProfileSettingsViewController::keyboardOffsetScrollViewContent(bool add)
{
    if (!mMainTableView || add == mAddedKeyboardScrollViewOffset)
        return;
    uik::Size size = mMainTableView->contentSize();
    if (add) {
        // The amount is stored so that removal takes off exactly what was added, even if the
        // device has been turned in between and keyboardOffsetSize would now differ.
        mKeyboardScrollViewOffset = keyboardOffsetSize();
        size.height += mKeyboardScrollViewOffset;
    } else {
        size.height -= mKeyboardScrollViewOffset;
    }
    mMainTableView->setContentSize(size);
    mAddedKeyboardScrollViewOffset = add;
}

std::optional<std::string>
WEXLA_ProfileSettingsViewController::formatPhoneNumber(const std::string& text) const
{
    return WEXLA_Utilities::sharedInstance().formatPhoneNumber(text);
}

// Takes out spaces, hyphens and round brackets and keeps everything else, a leading plus sign
// included: "(555) 010-1234" becomes "5550101234".
std::string WEXLA_ProfileSettingsViewController::trimPhoneNumber(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '(' && c != ')')
            out += c;
    return out;
}

} // namespace zelk

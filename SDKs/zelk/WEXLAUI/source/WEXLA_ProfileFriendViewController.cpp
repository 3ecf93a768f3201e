#include "zelkui/WEXLA_ProfileFriendViewController.h"

#include "WEXLA_ProfileText.h"
#include "fnd/Conversions.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_ProfileFriendInfoCell.h"
#include "WEXLA_ProfileGamesCell.h"

namespace zelk {

namespace {

constexpr const char* kDeleted = "DM_DELETE_FRIEND_FETCHED";
constexpr const char* kBlocked = "DM_USER_BLOCKED";
constexpr const char* kReported = "DM_USER_REPORTED";

bool IsTrue(const fnd::Value& value)
{
    if (const std::string* text = value.asString())
        return *text == "1";
    return fnd::boolValue(value);
}

} // namespace

void WEXLA_ProfileFriendViewController::setMCurrentUser(std::shared_ptr<SocialUser> user)
{
    if (auto profile = std::dynamic_pointer_cast<WEXLA_MyProfile>(user))
        mCurrentUser = profile;
    else
        mCurrentUser = user ? WEXLA_MyProfile::initWithSocialUser(*user) : nullptr;
}

void WEXLA_ProfileFriendViewController::specificOpening()
{
    mUseExpandedInfo = false;
    if (mMainTableView)
        mMainTableView->reloadData();
    if (mBackView)
        mBackView->setHidden(false);
    if (mPageTitle)
        mPageTitle->setText(ProfileText(WEXLA_FRIENDS_PROFILE_STR));
    mPopupType = K_POPUP_REMOVE;
    startProfileFetch(mCurrentUser ? static_cast<const SocialUser&>(*mCurrentUser) : SocialUser());
}

void WEXLA_ProfileFriendViewController::specificClosing()
{
    if (mUseExpandedInfo && mMainTableView)
        if (auto cell = std::dynamic_pointer_cast<WEXLA_ProfileNotFriendInfoExpandedCell>(
                mMainTableView->cellForRow(uik::IndexPath{0, 0})))
            cell->closePopups();
    stopObserving("DM_PROFILE_DATA_RETRIEVED");
}

uik::TableViewCellRef WEXLA_ProfileFriendViewController::infoCell(uik::TableView& table)
{
    std::shared_ptr<WEXLA_ProfileFriendInfoCell> cell;
    if (!mUseExpandedInfo)
        cell = dequeue<WEXLA_ProfileFriendInfoCell>(table, "CellProfileFriendInfo");
    else if (isFriend())
        cell = dequeue<WEXLA_ProfileFriendInfoExpandedCell>(table, "CellProfileFriendInfoExpanded");
    else
        cell = dequeue<WEXLA_ProfileNotFriendInfoExpandedCell>(table, "CellProfileNotFriendInfoExpanded");
    if (!cell)
        return nullptr;
    cell->clearEntry();
    cell->setUserName(std::string());
    if (mCurrentUser && mCurrentUser->isAvatarFetched())
        cell->setAvatarImg(mCurrentUser->avatar->imageUrlMedium);
    cell->setUserName(mCurrentUser ? mCurrentUser->displayname.value_or("") : std::string());
    fillInfoEntries(*cell);
    if (mUseExpandedInfo)
        cell->viewWillAppear(false);
    return cell;
}

void WEXLA_ProfileFriendViewController::fillInfoEntries(WEXLA_ProfileBaseInfoCell& cell)
{
    if (!mCurrentUser)
        return;
    if (isFriend())
        cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_LAST_LOGIN,
                           dataManager().getLastLoginString(mCurrentUser->lastLogin));
    const std::string fullName = WEXLA_DataManager::getFullnameString(mCurrentUser.get());
    if (!fullName.empty())
        cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_REAL_NAME, fullName);
    const int gender = mCurrentUser->gender;
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_GENDER,
                       gender == 0   ? ProfileText(WEXLA_PROFILE_SETTINGS_MALE_STR)
                       : gender == 1 ? ProfileText(WEXLA_PROFILE_SETTINGS_FEMALE_STR)
                                     : std::string());
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_EMAIL, mCurrentUser->email.value_or(""));
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_MOBILE, mCurrentUser->mobileNumber.value_or(""));
}

double WEXLA_ProfileFriendViewController::infoCellHeight() const
{
    if (!mUseExpandedInfo)
        return 133.0;
    return isFriend() ? 184.0 : 150.0;
}

void WEXLA_ProfileFriendViewController::setUpGamesCellTitle(WEXLA_ProfileGamesCell& cell)
{
    cell.setTitle(ProfileTextWith(WEXLA_FRIENDS_GAME_LIST_TITLE_STR, "%USERNAME%",
                                  mCurrentUser ? mCurrentUser->displayname : std::nullopt));
}

void WEXLA_ProfileFriendViewController::removeFriend()
{
    mPopupType = K_POPUP_REMOVE;
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
        ProfileText(WEXLA_FRIEND_REMOVE_CONFIRMATION_STR),
        ProfileTextWith(WEXLA_FRIEND_REMOVE_CONFIRMATION_DESCRIPTION_STR, "%USERNAME%",
                        mCurrentUser ? mCurrentUser->displayname : std::nullopt),
        std::weak_ptr<WEXLA_PopupErrorMessageDelegate>(self()), ProfileText(WEXLA_GMAIL_CANCEL_STR),
        ProfileText(WEXLA_NEWS_REMOVE_STR), true, uik::Image::named("btn_gray_ex_large_on.png"), 1);
}

void WEXLA_ProfileFriendViewController::confirmRemoveFriend()
{
    mPopupType = K_POPUP_REMOVE;
    showLoading(WEXLA_FRIENDS_DELETING_FRIEND_STR);
    observe(kDeleted, static_cast<void (WEXLA_ProfileViewController::*)(const fnd::Notification&)>(
                          &WEXLA_ProfileFriendViewController::handleFriendDeleted));
    if (mCurrentUser)
        dataManager().deleteFriend(*mCurrentUser);
}

void WEXLA_ProfileFriendViewController::handleFriendDeleted(const fnd::Notification& notification)
{
    closeLoading();
    mPopupType = K_POPUP_REMOVE;
    if (IsTrue(notification.userInfo["deleteFriend:"])) {
        if (mRootControllerDelegate)
            mRootControllerDelegate->goToFriends();
    } else {
        showGenericError();
    }
    stopObserving(kDeleted);
}

void WEXLA_ProfileFriendViewController::blockFriend()
{
    observe(kBlocked, static_cast<void (WEXLA_ProfileViewController::*)(const fnd::Notification&)>(
                          &WEXLA_ProfileFriendViewController::handleUserBlocked));
    dataManager().blockUser(mCurrentUser ? mCurrentUser->quorvexId.value_or("") : std::string());
}

void WEXLA_ProfileFriendViewController::reportFriendWithMessage(const std::string& text)
{
    observe(kReported, static_cast<void (WEXLA_ProfileViewController::*)(const fnd::Notification&)>(
                           &WEXLA_ProfileFriendViewController::handleUserReported));
    dataManager().reportUser(mCurrentUser ? mCurrentUser->quorvexId.value_or("") : std::string(), text);
}

void WEXLA_ProfileFriendViewController::showActionResult(const fnd::Notification& notification,
                                                         const char* key)
{
    // The sending keys read "Blocking..." and "Reporting...": the answer's pop-up says it is done.
    if (IsTrue(notification.userInfo[key]))
        showOneButtonPopup(WEXLA_GMAIL_DONE_STR, std::string(), WEXLA_LOGIN_OK_STR);
    else
        showGenericError();
}

void WEXLA_ProfileFriendViewController::handleUserBlocked(const fnd::Notification& notification)
{
    mPopupType = K_POPUP_BLOCKED;
    showActionResult(notification, "blockUser:");
    stopObserving(kBlocked);
}

void WEXLA_ProfileFriendViewController::handleUserReported(const fnd::Notification& notification)
{
    mPopupType = K_POPUP_REPORTED;
    showActionResult(notification, "reportUser:withMessage:");
    stopObserving(kReported);
}

bool WEXLA_ProfileFriendViewController::errorPopupClickedButtonAtIndexPopupViewController(
    int index, WEXLA_PopupErrorMessageViewController&)
{
    if (mPopupType == K_POPUP_BLOCKED) {
        if (mRootControllerDelegate)
            mRootControllerDelegate->goToFriendsWithForceToMyFriends(true);
    } else if (index == 1) {
        confirmRemoveFriend();
    }
    WEXLA_PopupMessageManager::getSharedInstance().closePopupErrorMessage();
    return true;
}

bool WEXLA_ProfileFriendViewController::errorPopupClickedButtonAtIndex(int index)
{
    if (index == 1)
        confirmRemoveFriend();
    WEXLA_PopupMessageManager::getSharedInstance().closePopupErrorMessage();
    return true;
}

void WEXLA_ProfileFriendViewController::resultsLoadingCancelled()
{
    stopObserving("DM_PROFILE_DATA_RETRIEVED");
    dataManager().cancelAllPendingNetworkRequests();
    closeLoading();
}

} // namespace zelk

#include "zelkui/WEXLA_ProfileFriendInfoCell.h"

#include "WEXLA_ProfileText.h"
#include "zelkui/WEXLA_ProfileCellDelegate.h"

namespace zelk {

// The cell goes with the screen's view, and so does any pop-up's view on it: the pop-ups are only
// dropped, since the screen and the main controller may already be going.
WEXLA_ProfileNotFriendInfoExpandedCell::~WEXLA_ProfileNotFriendInfoExpandedCell() = default;

void WEXLA_ProfileNotFriendInfoExpandedCell::setTexts()
{
    if (mBlockBtn)
        mBlockBtn->setText(ProfileText(WEXLA_FRIENDS_BLOCK_STR));
    if (mReportBtn)
        mReportBtn->setText(ProfileText(WEXLA_FRIENDS_REPORT_STR));
}

void WEXLA_ProfileNotFriendInfoExpandedCell::initialize()
{
    WEXLA_ProfileFriendInfoCell::initialize();
    setTexts();
}

void WEXLA_ProfileNotFriendInfoExpandedCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileFriendInfoCell::viewWillAppear(animated);
    setTexts();
    closePopups();
}

void WEXLA_ProfileNotFriendInfoExpandedCell::viewWillDisappear()
{
    closePopups();
}

void WEXLA_ProfileNotFriendInfoExpandedCell::open(const std::shared_ptr<WEXLA_PopupUserViewController>& popup)
{
    if (mDelegate) {
        popup->setRootController(mDelegate->rootControllerDelegate());
        mDelegate->view()->addSubview(popup->view());
    }
    popup->viewWillAppear(false);
    popup->setUserName(mUserNameLbl ? mUserNameLbl->text() : std::string());
}

void WEXLA_ProfileNotFriendInfoExpandedCell::blockPressed()
{
    closePopups();
    popupBlockUserViewController = std::make_shared<WEXLA_PopupBlockUserViewController>();
    popupBlockUserViewController->setDelegate(this);
    open(popupBlockUserViewController);
}

void WEXLA_ProfileNotFriendInfoExpandedCell::reportPressed()
{
    closePopups();
    popupReportUserViewController = std::make_shared<WEXLA_PopupReportUserViewController>();
    popupReportUserViewController->setDelegate(this);
    open(popupReportUserViewController);
}

bool WEXLA_ProfileNotFriendInfoExpandedCell::blockUser()
{
    if (WEXLA_ProfileCellDelegate* delegate = screen())
        delegate->blockFriend();
    return true;
}

bool WEXLA_ProfileNotFriendInfoExpandedCell::reportUserWithMessage(const std::string& text)
{
    if (WEXLA_ProfileCellDelegate* delegate = screen())
        delegate->reportFriendWithMessage(text);
    return true;
}

void WEXLA_ProfileNotFriendInfoExpandedCell::closePopups()
{
    // Taken out of the fields first: a pop-up closing from its own button is kept alive by it.
    std::shared_ptr<WEXLA_PopupUserViewController> popups[] = {std::move(popupBlockUserViewController),
                                                               std::move(popupReportUserViewController)};
    popupBlockUserViewController.reset();
    popupReportUserViewController.reset();
    for (const std::shared_ptr<WEXLA_PopupUserViewController>& popup : popups) {
        if (!popup)
            continue;
        if (popup->isOpen())
            popup->viewWillDisappear(false);
        if (popup->isViewLoaded())
            popup->view()->removeFromSuperview();
    }
}

void WEXLA_ProfileFriendInfoExpandedCell::setTexts()
{
    WEXLA_ProfileNotFriendInfoExpandedCell::setTexts();
    if (mRemoveBtn)
        mRemoveBtn->setText(ProfileText(WEXLA_FRIENDS_REMOVE_FRIEND_STR));
}

void WEXLA_ProfileFriendInfoExpandedCell::removePressed()
{
    if (WEXLA_ProfileCellDelegate* delegate = screen())
        delegate->removeFriend();
}

} // namespace zelk

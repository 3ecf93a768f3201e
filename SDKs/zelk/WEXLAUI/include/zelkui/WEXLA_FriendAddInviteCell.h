#pragma once
// One friend-search result on the friends screen: the person's picture and name and, by friend
// status, an add or invite button, a pending mark or the already-added message. The cell holds
// the result and is its picture delegate while it shows it. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_CellPictureLoad.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_FriendAddInviteDelegate {
public:
    virtual ~WEXLA_FriendAddInviteDelegate() = default;
    virtual void addFriend(uik::IndexPath path,
                           const std::shared_ptr<WEXLA_SocialUserSearchResult>& user) = 0;
    virtual void inviteFriend(uik::IndexPath path,
                              const std::shared_ptr<WEXLA_SocialUserSearchResult>& user) = 0;
};

class WEXLA_FriendAddInviteCell : public WEXLA_TableViewCell, public WEXLA_SocialUserSearchResultDelegate {
public:
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    static std::string getNibName() { return "WEXLA_FriendAddInviteCell"; }
    // Never highlights; status 0.
    void initialize() override;
    // Detaches from the old result's picture notifications before attaching to the new one.
    void setCellUser(std::shared_ptr<WEXLA_SocialUserSearchResult> user);
    const std::shared_ptr<WEXLA_SocialUserSearchResult>& cellUser() const { return mCellUser; }
    void setType(int status);
    int type() const { return mType; }
    void addInviteBtnPressed();
    // The current picture stays until the answer, and stays when the answer has none.
    void setIconUrl(const std::string& url);
    void iconUrlDoneLoading(const fnd::Dictionary& answer);
    void userDidChangePicture(WEXLA_SocialUserSearchResult& result) override;
    void setName(const std::string& name);
    void setMessage(const std::string& message);

    // Outlets.
    std::shared_ptr<uik::ImageView> mIconImgView;
    std::shared_ptr<uik::Label> mUserNameLblView;
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::Button> mAddInviteBtnView;
    std::shared_ptr<uik::Button> mPendingBtnView;

private:
    int mType = 0;
    std::shared_ptr<WEXLA_SocialUserSearchResult> mCellUser;
    WEXLA_CellPictureLoad mPictureLoad;
};

} // namespace zelk

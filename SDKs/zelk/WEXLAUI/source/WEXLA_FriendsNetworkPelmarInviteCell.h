#pragma once
// The picker's invitation row: a two-way choice between a text message and an e-mail and the
// invite button, which reports the row's choice with {"selection": "1"} for a text message and
// "0" for an e-mail. Which of the two starts selected is the layout's. Main thread only.

#include <memory>

#include "zelkui/WEXLA_FriendsNetworkCell.h"

namespace zelk {

class WEXLA_FriendsNetworkPelmarInviteCell : public WEXLA_FriendsNetworkCell {
public:
    static constexpr const char* K_REUSE_ID = "CellFriendsNetworkPelmarInvite";
    static std::string getNibName() { return "WEXLA_FriendsNetworkPelmarInviteCell"; }
    using WEXLA_FriendsNetworkCell::WEXLA_FriendsNetworkCell;

    void initialize() override;
    void smsBtnPressed();
    void emailBtnPressed();
    void inviteBtnPressed();

    // Outlets.
    std::shared_ptr<uik::Label> mPelmarInviteLblView;
    std::shared_ptr<uik::Button> mInviteBtnView;
    std::shared_ptr<uik::Button> mSMSBtnView;
    std::shared_ptr<uik::Button> mEmailBtnView;
    std::shared_ptr<uik::Label> mSMSLabelView;
    std::shared_ptr<uik::Label> mEmailLabelView;

private:
    void choose(const std::shared_ptr<uik::Button>& chosen, const std::shared_ptr<uik::Button>& other);
};

} // namespace zelk

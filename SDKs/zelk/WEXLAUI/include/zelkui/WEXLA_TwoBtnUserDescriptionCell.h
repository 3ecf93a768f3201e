#pragma once
// The base of the expanded two-button rows of the news screen: a user name followed on the same
// line by a message (and a decoration label), a close button and two buttons whose presses the
// subclasses act on. The report and block pop-ups call the cell, which passes the request on to
// its delegate with its index path. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_TwoBtnUserDescDelegate {
public:
    virtual ~WEXLA_TwoBtnUserDescDelegate() = default;
    virtual void reportUserAtIndex(uik::IndexPath path, const std::string& message) = 0;
    virtual void blockUserAtIndex(uik::IndexPath path) = 0;
    virtual void twoBtnCellClosed(uik::IndexPath path) = 0;
};

class WEXLA_TwoBtnUserDescriptionCell : public WEXLA_TableViewCell {
public:
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    static std::string getNibName() { return "WEXLA_TwoBtnUserDescriptionCell"; }

    // Titles for the normal state.
    void setFirstBtnTitle(const std::string& title);
    void setSecondBtnTitle(const std::string& title);
    void setMessage(const std::string& message);
    // The name at its text's width; the message keeps its gap after it and its right edge.
    void setUserName(const std::string& name);

    virtual void firstBtnPressed() { }
    virtual void secondBtnPressed() { }
    void closeBtnPressed();
    void reportUserWithMessage(const std::string& message);
    void blockUser();

    // Outlets.
    std::shared_ptr<uik::Label> mMessageLblView;
    std::shared_ptr<uik::Label> mUserNameLblView;
    std::shared_ptr<uik::Label> mDecorationLblView;
    std::shared_ptr<uik::Button> mCloseBtnView;
    std::shared_ptr<uik::Button> mFirstBtnView;
    std::shared_ptr<uik::Button> mSecondBtnView;
};

} // namespace zelk

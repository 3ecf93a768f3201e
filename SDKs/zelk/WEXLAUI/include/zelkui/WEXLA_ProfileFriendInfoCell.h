#pragma once
// Another user's info cells. The compact one ("WEXLA_ProfileFriendInfoCell", reuse
// "CellProfileFriendInfo") shows the avatar, name and entries. The expanded one of a user who is
// not a friend ("WEXLA_ProfileNotFriendInfoExpandedCell") adds Block and Report, which open their
// pop-ups over the screen (one at a time: opening one closes the other) and pass the decision to
// the screen; a friend's ("WEXLA_ProfileFriendInfoExpandedCell") adds Remove as well.
// Main thread only.

#include <memory>
#include <string>

#include "zelkui/UnderlinedLabel.h"
#include "zelkui/WEXLA_PopupBlockUserViewController.h"
#include "zelkui/WEXLA_PopupReportUserViewController.h"
#include "zelkui/WEXLA_ProfileBaseInfoCell.h"

namespace zelk {

class WEXLA_ProfileFriendInfoCell : public WEXLA_ProfileBaseInfoCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileFriendInfoCell"; }
    explicit WEXLA_ProfileFriendInfoCell(std::string reuseIdentifier = "CellProfileFriendInfo")
        : WEXLA_ProfileBaseInfoCell(std::move(reuseIdentifier))
    {
    }
};

class WEXLA_ProfileNotFriendInfoExpandedCell : public WEXLA_ProfileFriendInfoCell,
                                               public WEXLA_PopupBlockUserDelegate,
                                               public WEXLA_PopupReportUserDelegate {
public:
    static std::string getNibName() { return "WEXLA_ProfileNotFriendInfoExpandedCell"; }
    explicit WEXLA_ProfileNotFriendInfoExpandedCell(
        std::string reuseIdentifier = "CellProfileNotFriendInfoExpanded")
        : WEXLA_ProfileFriendInfoCell(std::move(reuseIdentifier))
    {
    }
    ~WEXLA_ProfileNotFriendInfoExpandedCell() override;

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear();
    void blockPressed();
    void reportPressed();
    bool blockUser() override;
    bool reportUserWithMessage(const std::string& text) override;
    void closePopups();

    std::shared_ptr<UnderlinedLabel> mBlockBtn;
    std::shared_ptr<UnderlinedLabel> mReportBtn;
    std::shared_ptr<WEXLA_PopupBlockUserViewController> popupBlockUserViewController;
    std::shared_ptr<WEXLA_PopupReportUserViewController> popupReportUserViewController;

protected:
    virtual void setTexts();

private:
    void open(const std::shared_ptr<WEXLA_PopupUserViewController>& popup);
};

class WEXLA_ProfileFriendInfoExpandedCell : public WEXLA_ProfileNotFriendInfoExpandedCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileFriendInfoExpandedCell"; }
    WEXLA_ProfileFriendInfoExpandedCell()
        : WEXLA_ProfileNotFriendInfoExpandedCell("CellProfileFriendInfoExpanded")
    {
    }

    void removePressed();

    std::shared_ptr<UnderlinedLabel> mRemoveBtn;

protected:
    void setTexts() override;
};

} // namespace zelk

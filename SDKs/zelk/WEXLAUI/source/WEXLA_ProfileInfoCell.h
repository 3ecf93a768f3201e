#pragma once
// The own profile's info cell (compact layout "WEXLA_ProfileInfoCell", reuse "CellProfileInfo"):
// the base's avatar, name and entries, with Edit and Log out, which go to the screen.
// Main thread only.

#include <memory>

#include "uik/Button.h"
#include "zelkui/UnderlinedLabel.h"
#include "zelkui/WEXLA_ProfileBaseInfoCell.h"

namespace zelk {

class WEXLA_ProfileInfoCell : public WEXLA_ProfileBaseInfoCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileInfoCell"; }
    explicit WEXLA_ProfileInfoCell(std::string reuseIdentifier = "CellProfileInfo")
        : WEXLA_ProfileBaseInfoCell(std::move(reuseIdentifier))
    {
    }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void editPressed();
    void logoutPressed();

    std::shared_ptr<UnderlinedLabel> mLogoutBtn;
    std::shared_ptr<uik::Button> mEditButton;

private:
    void setTexts();
};

// The own profile's expanded layout ("WEXLA_ProfileInfoExpandedCell", reuse "CellProfileInfoExpanded").
class WEXLA_ProfileInfoExpandedCell : public WEXLA_ProfileInfoCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileInfoExpandedCell"; }
    WEXLA_ProfileInfoExpandedCell() : WEXLA_ProfileInfoCell("CellProfileInfoExpanded") { }
};

} // namespace zelk

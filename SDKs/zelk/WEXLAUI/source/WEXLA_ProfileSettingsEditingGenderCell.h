#pragma once
// The open row of the gender ("WEXLA_ProfileSettingsEditingGenderCell", reuse "CellEditGender"):
// male (0) and female (1) buttons, neither for any other code (2, not chosen). Pressing one
// selects it and clears the other; closing the row without saving puts the first value back.
// Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "WEXLA_ProfileSettingsEditingCell.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingGenderCell : public WEXLA_ProfileSettingsEditingCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingGenderCell"; }
    WEXLA_ProfileSettingsEditingGenderCell() : WEXLA_ProfileSettingsEditingCell("CellEditGender") { }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void setGender(int gender);
    int getGender() const;
    void maleBtnPressed() { select(0); }
    void femaleBtnPressed() { select(1); }
    void cancelEditingCell() override { select(mInitialValue); }

    std::shared_ptr<uik::Button> mMaleBtnView, mFemaleBtnView;
    std::shared_ptr<uik::Label> mMaleLblView, mFemaleLblView;
    int mInitialValue = 2;

private:
    void setTexts();
    void select(int gender);
};

} // namespace zelk

#pragma once
// The base of the settings screen's editing cells: an open row with the setting's controls and
// Save. Save first reports the controls' change (cellModified), then asks for the row to be saved.
// The cell is not selectable. Main thread only.

#include <memory>
#include <string>

#include "WEXLA_ProfileSettingsEditCell.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingCell : public WEXLA_ProfileSettingsEditCell {
public:
    using WEXLA_ProfileSettingsEditCell::WEXLA_ProfileSettingsEditCell;

    void initialize() override;
    void viewWillAppear(bool animated) override;
    virtual void saveBtnPressed();
    // The row closes without saving; nothing here.
    virtual void cancelEditingCell() { }

    std::shared_ptr<uik::Button> mSaveBtnView;

protected:
    void cellModified();
    void saveCell();
};

} // namespace zelk

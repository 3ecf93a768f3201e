#pragma once
// What the settings cells ask of the settings screen: a closed row's Edit opens its row, the
// keyboard's hold on the table ends, an editing cell's controls changed, and its Save.
// Main thread only.

#include "uik/TableView.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingCell;

class WEXLA_ProfileSettingsCellDelegate {
public:
    virtual void editSetting(uik::IndexPath path) = 0;
    virtual void hideKeyboard() = 0;
    virtual void cellModified(WEXLA_ProfileSettingsEditingCell& cell) = 0;
    virtual void saveCell(uik::IndexPath path) = 0;

protected:
    ~WEXLA_ProfileSettingsCellDelegate() = default;
};

} // namespace zelk

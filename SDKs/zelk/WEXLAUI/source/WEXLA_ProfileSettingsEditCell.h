#pragma once
// A closed row of the settings screen ("WEXLA_ProfileSettingsEditCell", reuse "CellProfileEdit"):
// a title, the current value and Edit, which asks the screen to open the row. The title keeps
// its place and takes its text's width; the value keeps its right edge and the gap between them.
// The editing cells derive from it. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "uik/TextField.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_ProfileSettingsCellDelegate;

class WEXLA_ProfileSettingsEditCell : public WEXLA_TableViewCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditCell"; }
    explicit WEXLA_ProfileSettingsEditCell(std::string reuseIdentifier = "CellProfileEdit")
        : WEXLA_TableViewCell(std::move(reuseIdentifier))
    {
    }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void setTitle(const std::string& title);
    // None empties the value.
    virtual void setValue(const std::optional<std::string>& value);
    void editBtnPressed();
    // The screen ends the keyboard's hold on the table.
    void hideKeyboard();
    // The sender's keyboard goes; nothing here.
    virtual void hideKeyboard(uik::View* /*sender*/) { }
    // The cell's text fields report to this delegate (the screen); none here.
    virtual void setTextFieldDelegate(const std::weak_ptr<uik::TextFieldDelegate>&) { }

    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<uik::Label> mValueLblView;
    std::shared_ptr<uik::Button> mEditBtnView;

protected:
    WEXLA_ProfileSettingsCellDelegate* settingsDelegate() const;
};

} // namespace zelk

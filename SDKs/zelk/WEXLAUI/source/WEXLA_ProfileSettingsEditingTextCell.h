#pragma once
// The open row of a text setting (real name, mobile number; "WEXLA_ProfileSettingsEditingTextCell",
// reuse "CellEditText"): one text field, whose first text is kept so that closing the row without
// saving puts it back. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/TextField.h"
#include "WEXLA_ProfileSettingsEditingCell.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingTextCell : public WEXLA_ProfileSettingsEditingCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingTextCell"; }
    WEXLA_ProfileSettingsEditingTextCell() : WEXLA_ProfileSettingsEditingCell("CellEditText") { }

    // None changes nothing; a text is kept as the first text and put into the field.
    void setValue(const std::optional<std::string>& value) override;
    std::string getValue() const { return mTextFieldView ? mTextFieldView->text() : std::string(); }
    void cancelEditingCell() override;
    void hideKeyboard(uik::View* sender) override;
    void setTextFieldDelegate(const std::weak_ptr<uik::TextFieldDelegate>& delegate) override;

    std::shared_ptr<uik::TextField> mTextFieldView;
    std::string mInitialValue;
};

} // namespace zelk

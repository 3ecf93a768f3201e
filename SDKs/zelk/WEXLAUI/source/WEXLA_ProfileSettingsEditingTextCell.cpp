/*
 * Keeps the field's first text so that cancelling can restore it, and reports a change when the
 * row is cancelled or the keyboard is put away.
 */
#include "WEXLA_ProfileSettingsEditingTextCell.h"

namespace zelk {

void WEXLA_ProfileSettingsEditingTextCell::setValue(const std::optional<std::string>& value)
{
    if (!value)
        return;
    // Kept even when there is no field to show it.
    mInitialValue = *value;
    if (mTextFieldView)
        mTextFieldView->setText(*value);
}

void WEXLA_ProfileSettingsEditingTextCell::cancelEditingCell()
{
    if (mTextFieldView)
        mTextFieldView->setText(mInitialValue);
    // Reported after the restore, so the delegate is called with the first text back in the field.
    cellModified();
}

void WEXLA_ProfileSettingsEditingTextCell::hideKeyboard(uik::View*)
{
    cellModified();
    if (mTextFieldView)
        mTextFieldView->resignFirstResponder();
    WEXLA_ProfileSettingsEditCell::hideKeyboard();
}

void WEXLA_ProfileSettingsEditingTextCell::setTextFieldDelegate(
    const std::weak_ptr<uik::TextFieldDelegate>& delegate)
{
    if (mTextFieldView)
        mTextFieldView->setDelegate(delegate);
}

} // namespace zelk

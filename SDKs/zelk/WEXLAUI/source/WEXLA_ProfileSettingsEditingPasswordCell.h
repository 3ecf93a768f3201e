#pragma once
// The open row of a new password ("WEXLA_ProfileSettingsEditingPasswordCell", reuse
// "CellEditPassword"): the password and its confirmation in hidden-text fields, each with a mark
// that shows the invalid picture (highlighted) while the text cannot be saved, the rules'
// description and the matching text. A new cell shows both marks invalid; Save goes on only when
// both are plain. The fields' texts go nowhere but to the screen. Main thread only.

#include <memory>
#include <string>

#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/TextField.h"
#include "WEXLA_ProfileSettingsEditingCell.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingPasswordCell : public WEXLA_ProfileSettingsEditingCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingPasswordCell"; }
    WEXLA_ProfileSettingsEditingPasswordCell() : WEXLA_ProfileSettingsEditingCell("CellEditPassword") { }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void checkPasswordValidity();
    void checkConfirmValidity();
    // The codes of WEXLA_ProfileRules' password marks.
    void setPasswordValidity(int validity);
    void setConfirmPasswordValidImage(int validity);
    void hideValidImages();
    void resetCell();
    void setPasswordEdited() { mPasswordEdited = true; }
    void setConfirmEdited() { mConfirmEdited = true; }
    bool hasPasswordBeenEdited() const { return mPasswordEdited; }
    bool hasConfirmBeenEdited() const { return mConfirmEdited; }
    void saveBtnPressed() override;
    void hideKeyboard(uik::View* sender) override;
    void setTextFieldDelegate(const std::weak_ptr<uik::TextFieldDelegate>& delegate) override;

    bool isPasswordMarkHighlighted() const { return mPasswordMarkHighlighted; }
    bool isConfirmMarkHighlighted() const { return mConfirmMarkHighlighted; }
    std::string password() const
    {
        return mPasswordTxtFieldView ? mPasswordTxtFieldView->text() : std::string();
    }
    std::string confirmation() const
    {
        return mConfirmPasswordTxtFieldView ? mConfirmPasswordTxtFieldView->text() : std::string();
    }

    std::shared_ptr<uik::TextField> mPasswordTxtFieldView, mConfirmPasswordTxtFieldView;
    std::shared_ptr<uik::ImageView> mPasswordValidImgView, mConfirmationPasswordValidImgView;
    std::shared_ptr<uik::Label> mPasswordDescLblView, mPasswordMatchingLblView, mPasswordFieldLabel,
        mPasswordConfirmLabel;
    uik::Rect mPasswordDescLabelOrigFrame;
    bool mPasswordEdited = false;
    bool mConfirmEdited = false;

private:
    void setTexts();
    static void showMark(uik::ImageView* mark, bool highlighted);

    bool mPasswordMarkHighlighted = false;
    bool mConfirmMarkHighlighted = false;
};

} // namespace zelk

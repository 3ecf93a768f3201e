/*
 * Judges the two fields with WEXLA_ProfileRules and shows each verdict as a picture and a text,
 * keeping one flag per mark. Save relies on these flags, not on the pictures. It repeats only the
 * confirmation's check, so checkPasswordValidity must have run after the last change of the
 * password field.
 */
#include "WEXLA_ProfileSettingsEditingPasswordCell.h"

#include "WEXLA_ProfileText.h"
#include "WEXLA_ProfileRules.h"

namespace zelk {

void WEXLA_ProfileSettingsEditingPasswordCell::setTexts()
{
    if (mPasswordDescLblView)
        mPasswordDescLblView->setText(ProfileText(WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR));
    if (mPasswordMatchingLblView)
        mPasswordMatchingLblView->setText(ProfileText(WEXLA_ERROR_PASSWORD_DO_NOT_MATCH_STR));
    if (mPasswordFieldLabel)
        mPasswordFieldLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_NEWPASSWORD_STR));
    if (mPasswordConfirmLabel)
        mPasswordConfirmLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_CONFIRM_STR));
}

void WEXLA_ProfileSettingsEditingPasswordCell::initialize()
{
    WEXLA_ProfileSettingsEditingCell::initialize();
    setTexts();
    // Must be taken before the next call, since setPasswordValidity changes the label's height and
    // measures from this frame each time.
    if (mPasswordDescLblView)
        mPasswordDescLabelOrigFrame = mPasswordDescLblView->frame();
    // Both flags are false in a newly constructed cell; these calls raise them, which keeps Save
    // blocked until the checks pass.
    setPasswordValidity(WEXLA_ProfileRules::K_MARK_LENGTH);
    setConfirmPasswordValidImage(WEXLA_ProfileRules::K_MARK_DIFFERENT);
    mPasswordEdited = false;
    mConfirmEdited = false;
}

void WEXLA_ProfileSettingsEditingPasswordCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileSettingsEditingCell::viewWillAppear(animated);
    // Only the captions are set again. The description and the matching text show the last
    // verdicts, and setTexts would overwrite them.
    if (mPasswordFieldLabel)
        mPasswordFieldLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_NEWPASSWORD_STR));
    if (mPasswordConfirmLabel)
        mPasswordConfirmLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_CONFIRM_STR));
}

void WEXLA_ProfileSettingsEditingPasswordCell::showMark(uik::ImageView* mark, bool highlighted)
{
    if (!mark)
        return;
    // Shown again on each verdict, because hideValidImages may have hidden the mark.
    mark->setHidden(false);
    mark->setImage(uik::Image::named(highlighted ? "password_invalid.png" : "password_valid.png"));
}

void WEXLA_ProfileSettingsEditingPasswordCell::checkPasswordValidity()
{
    setPasswordValidity(WEXLA_ProfileRules::passwordValidity(password()));
}

void WEXLA_ProfileSettingsEditingPasswordCell::checkConfirmValidity()
{
    setConfirmPasswordValidImage(WEXLA_ProfileRules::confirmValidity(password(), confirmation()));
}

void WEXLA_ProfileSettingsEditingPasswordCell::setPasswordValidity(int validity)
{
    if (mPasswordDescLblView) {
        // A key of -1 means no text: a plain verdict, or a code not listed below, empties the
        // label.
        int key = -1;
        if (validity == WEXLA_ProfileRules::K_MARK_SPACE)
            key = WEXLA_ERROR_PASSWORD_CONTAIN_SPACES_STR;
        else if (validity == WEXLA_ProfileRules::K_MARK_CHARACTERS)
            key = WEXLA_ERROR_PASSWORD_INVALID_STR;
        else if (validity == WEXLA_ProfileRules::K_MARK_LENGTH)
            key = WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR;
        mPasswordDescLblView->setText(key < 0 ? std::string() : ProfileText(key));
        mPasswordDescLblView->setHidden(false);
        // Starts from the kept frame and not the current one, so the height given to an earlier
        // text does not affect this one.
        uik::Rect frame = mPasswordDescLabelOrigFrame;
        frame.size.height = mPasswordDescLblView->sizeThatFits(mPasswordDescLabelOrigFrame.size).height;
        mPasswordDescLblView->setFrame(frame);
    }
    // Set even when the label or the picture is missing, as Save depends on it.
    mPasswordMarkHighlighted = validity != WEXLA_ProfileRules::K_MARK_PLAIN;
    showMark(mPasswordValidImgView.get(), mPasswordMarkHighlighted);
}

void WEXLA_ProfileSettingsEditingPasswordCell::setConfirmPasswordValidImage(int validity)
{
    if (mPasswordMatchingLblView) {
        // Any other code leaves the old text in place; for a plain verdict that does not show,
        // since the label is hidden below.
        if (validity == WEXLA_ProfileRules::K_MARK_LENGTH)
            mPasswordMatchingLblView->setText(ProfileText(WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR));
        else if (validity == WEXLA_ProfileRules::K_MARK_DIFFERENT)
            mPasswordMatchingLblView->setText(ProfileText(WEXLA_ERROR_PASSWORD_DO_NOT_MATCH_STR));
        mPasswordMatchingLblView->setHidden(validity == WEXLA_ProfileRules::K_MARK_PLAIN);
    }
    mConfirmMarkHighlighted = validity != WEXLA_ProfileRules::K_MARK_PLAIN;
    showMark(mConfirmationPasswordValidImgView.get(), mConfirmMarkHighlighted);
}

void WEXLA_ProfileSettingsEditingPasswordCell::hideValidImages()
{
    // The list's type is spelled out because the pointers are of different view classes. Only
    // visibility changes; the two flags keep their values.
    for (uik::View* view : std::initializer_list<uik::View*>{
             mPasswordValidImgView.get(), mConfirmationPasswordValidImgView.get(), mPasswordDescLblView.get(),
             mPasswordMatchingLblView.get()})
        if (view)
            view->setHidden(true);
}

void WEXLA_ProfileSettingsEditingPasswordCell::resetCell()
{
    hideValidImages();
    if (mPasswordTxtFieldView)
        mPasswordTxtFieldView->setText(std::string());
    if (mConfirmPasswordTxtFieldView)
        mConfirmPasswordTxtFieldView->setText(std::string());
    // Cleared together with the texts, so that the emptied fields count as not edited.
    mPasswordEdited = false;
    mConfirmEdited = false;
}

void WEXLA_ProfileSettingsEditingPasswordCell::saveBtnPressed()
{
    // The password may have changed after the confirmation was last checked: two equal texts stop
    // matching once the first is edited, so the pair is compared again before the flags are read.
    checkConfirmValidity();
    if (!mPasswordMarkHighlighted && !mConfirmMarkHighlighted)
        WEXLA_ProfileSettingsEditingCell::saveBtnPressed();
    // The keyboard goes away whether or not the save went on.
    hideKeyboard(nullptr);
}

void WEXLA_ProfileSettingsEditingPasswordCell::hideKeyboard(uik::View*)
{
    if (mPasswordTxtFieldView)
        mPasswordTxtFieldView->resignFirstResponder();
    if (mConfirmPasswordTxtFieldView)
        mConfirmPasswordTxtFieldView->resignFirstResponder();
    WEXLA_ProfileSettingsEditCell::hideKeyboard();
}

void WEXLA_ProfileSettingsEditingPasswordCell::setTextFieldDelegate(
    const std::weak_ptr<uik::TextFieldDelegate>& delegate)
{
    // Both fields share one delegate. A field assigned after this call does not get it, so the
    // fields must exist first.
    for (uik::TextField* field : {mPasswordTxtFieldView.get(), mConfirmPasswordTxtFieldView.get()})
        if (field)
            field->setDelegate(delegate);
}

} // namespace zelk

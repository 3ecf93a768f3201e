// The registration screen's form layout: the optional rows built on the server's list, the rows
// stacked again whenever a status label changes height, the keyboard kept clear of the field
// being edited, the typing limits, and where a legal document is shown.

#include "fnd/Conversions.h"
#include "uik/Layout.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"

namespace zelk {

namespace {

constexpr double K_OPTIONAL_FONT = 12.0;
// Assumed extent of the tablet keyboard along the screen's x axis in landscape. It is a fixed
// figure, separate from the height that keyboardWillShow reads.
constexpr double K_TABLET_KEYBOARD = 352.0;

// Changes only y, keeping x and size. Null views are ignored, so callers can pass views that may
// not exist without checking them first.
void MoveTo(const std::shared_ptr<uik::View>& view, double y)
{
    if (!view)
        return;
    uik::Rect frame = view->frame();
    frame.origin.y = y;
    view->setFrame(frame);
}

uik::Rect Down(uik::Rect frame, double by)
{
    frame.origin.y += by;
    return frame;
}

// Moves the field to the top and keeps the loaded distances of its row's other views.
void MoveRow(const std::shared_ptr<uik::View>& field,
             std::initializer_list<std::shared_ptr<uik::View>> others, double top)
{
    // Without the field there is no reference for the distance, so the other views of the row stay
    // where they are too.
    if (!field)
        return;
    // Taken before anything moves. With the field at 100, its info label at 130 and top 150, the
    // shift is 50 and the label lands at 180, still 30 below the field.
    const double by = top - field->frame().minY();
    for (const auto& view : others)
        if (view)
            MoveTo(view, view->frame().minY() + by);
    MoveTo(field, top);
}

} // namespace

bool RegistrationViewController::isPhone() const
{
    return !WEXLA_UniversalUtilities::sharedInstance().isDeviceIpad();
}

// Copies the look of the username status label and starts hidden; addOptionalFields reveals it
// once a row uses it.
std::shared_ptr<WEXLA_AutoSizeLabel> RegistrationViewController::makeInfoLabel(const uik::Rect& frame)
{
    auto label = uik::make<WEXLA_AutoSizeLabel>(frame);
    label->setHidden(true);
    if (m_lblUsernameOk) {
        label->setTextColor(m_lblUsernameOk->textColor());
        label->setFontName(m_lblUsernameOk->fontName());
        label->setFontSize(m_lblUsernameOk->fontSize());
        label->setTextAlignment(m_lblUsernameOk->textAlignment());
    }
    label->setBackgroundColor(uik::Color::clear());
    if (mViewContainer)
        mViewContainer->addSubview(label);
    return label;
}

std::shared_ptr<uik::TextField> RegistrationViewController::makeOptionalField(const uik::Rect& frame)
{
    auto field = uik::make<uik::TextField>(frame);
    field->setFontSize(K_OPTIONAL_FONT);
    field->setBackgroundColor(uik::Color::clear());
    if (m_txfUsername)
        field->setTextColor(m_txfUsername->textColor());
    field->setText(std::string());
    // shared_from_this() needs the controller to be owned by a shared_ptr already, so this cannot
    // run from its constructor.
    field->setDelegate(std::static_pointer_cast<RegistrationViewController>(shared_from_this()));
    // The controller keeps the field and the field keeps these callbacks, so a strong capture
    // would form a cycle and neither would be released. The weak pointer also turns a late event
    // into a no-op.
    const std::weak_ptr<uik::ViewController> weak = weak_from_this();
    field->addTarget(uik::K_CONTROL_EDITING_DID_BEGIN, [weak](uik::Control&, uik::ControlEvent) {
        if (const auto self = weak.lock())
            static_cast<RegistrationViewController*>(self.get())->didStartKeyboard();
    });
    field->addTarget(
        uik::K_CONTROL_EDITING_DID_END_ON_EXIT, [weak](uik::Control& control, uik::ControlEvent) {
            if (const auto self = weak.lock())
                static_cast<RegistrationViewController*>(self.get())
                    ->textFieldDidEndEditingOnExitKeyboard(static_cast<uik::TextField&>(control));
        });
    if (mViewContainer)
        mViewContainer->addSubview(field);
    return field;
}

// Reads m_lblUsername without a check and relies on addOptionalFields having returned early when
// it is missing.
std::shared_ptr<uik::Label> RegistrationViewController::makeOptionalCaption(const uik::Rect& frame,
                                                                            const fnd::Value& text)
{
    auto label = uik::make<uik::Label>(frame);
    label->setFontSize(K_OPTIONAL_FONT);
    label->setBackgroundColor(uik::Color::clear());
    label->setTextColor(m_lblUsername->textColor());
    label->setTextAlignment(uik::TextAlignment::Right);
    label->setText(fnd::stringValue(text));
    if (mViewContainer)
        mViewContainer->addSubview(label);
    return label;
}

// Finds the nearest existing row with a lower type: for type 3 with only a type 1 row present, it
// tries 2, then returns row 1. Null means the username row comes directly before. The pointer
// refers into mOptionalRows and must not be used after a row is appended.
const RegistrationViewController::OptionalRow* RegistrationViewController::optionalRowBefore(int type) const
{
    for (int t = type - 1; t >= 1; --t)
        for (const OptionalRow& row : mOptionalRows)
            if (row.type == t)
                return &row;
    return nullptr;
}

// Builds type 1 or type 2 one row height below the previous row, with its info label directly
// under the field. This position ignores status label overflow, which placeOptionalFields adds
// later.
RegistrationViewController::OptionalRow
RegistrationViewController::addOptionalTextRow(const OptionalRegistrationField& field,
                                               const uik::Rect& prevField, const uik::Rect& prevCaption)
{
    const int type = field.m_fieldType;
    auto text = makeOptionalField(Down(prevField, mTextFieldHeight));
    auto label = makeOptionalCaption(Down(prevCaption, mTextFieldHeight), field.m_label);
    auto info = type == 1 ? m_lblRealnameInfo : m_lblPhoneInfo;
    if (info)
        info->setFrame(uik::Rect(text->frame().minX(), text->frame().maxY(), mOriginalInfoSize.width,
                                 mOriginalInfoSize.height));
    // The new views are also stored in members because the typing limits and hideKeyboard look
    // fields up there, not in mOptionalRows.
    if (type == 1) {
        text->setPlaceholder("John Doe");
        m_txfRealname = text;
        m_lblRealname = label;
    } else {
        text->setPlaceholder(std::string());
        m_txfPhoneNumber = text;
        m_lblPhoneNumber = label;
    }
    return OptionalRow{type, text, label, info};
}

// The action is a member function pointer, so both boxes share this code. As with the text fields,
// the weak capture avoids an ownership cycle through the button.
std::shared_ptr<uik::Button>
RegistrationViewController::makeGenderBox(double x, double y, void (RegistrationViewController::*action)())
{
    auto button = uik::make<uik::Button>(uik::Rect(x, y, 25.0, 21.0));
    button->setImage(checkBox, uik::K_CONTROL_STATE_NORMAL);
    const std::weak_ptr<uik::ViewController> weak = weak_from_this();
    button->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE, [weak, action](uik::Control&, uik::ControlEvent) {
        if (const auto self = weak.lock())
            (static_cast<RegistrationViewController*>(self.get())->*action)();
    });
    if (mViewContainer)
        mViewContainer->addSubview(button);
    return button;
}

// The row's field is the male box, whose top is 10 below the real row top. No other row is built
// from that frame, because type 3 is the highest type and optionalRowBefore looks only at lower
// ones.
RegistrationViewController::OptionalRow
RegistrationViewController::addGenderRow(const OptionalRegistrationField& field, const uik::Rect& prevField,
                                         const uik::Rect& prevCaption)
{
    WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    const double y = prevField.minY() + mTextFieldHeight + 10.0;
    m_BtnGenderMale = makeGenderBox(prevField.minX(), y, &RegistrationViewController::genderMaleClicked);
    // The second box starts 80 to the right: 25 for the first box and 55 for its label.
    // placeGenderRow repeats these offsets, so both places must change together.
    m_BtnGenderFemale =
        makeGenderBox(prevField.minX() + 25.0 + 55.0, y, &RegistrationViewController::genderFemaleClicked);
    const uik::Rect male = m_BtnGenderMale->frame();
    const uik::Rect female = m_BtnGenderFemale->frame();
    // An empty value is passed because the text comes from the string table on the next line. The
    // alignment is then switched to left, since this text follows its box, unlike the
    // right-aligned captions.
    m_lblMale = makeOptionalCaption(uik::Rect(male.minX() + 25.0, male.minY(), 50.0, 21.0), fnd::Value());
    m_lblMale->setText(strings.getStringWithKey(WEXLA_PROFILE_SETTINGS_MALE_STR));
    m_lblMale->setTextAlignment(uik::TextAlignment::Left);
    m_lblFemale =
        makeOptionalCaption(uik::Rect(female.minX() + 25.0, female.minY(), 60.0, 21.0), fnd::Value());
    m_lblFemale->setText(strings.getStringWithKey(WEXLA_PROFILE_SETTINGS_FEMALE_STR));
    m_lblFemale->setTextAlignment(uik::TextAlignment::Left);
    m_lblGender = makeOptionalCaption(Down(prevCaption, mTextFieldHeight), field.m_label);
    if (m_lblGenderInfo)
        m_lblGenderInfo->setFrame(
            uik::Rect(male.minX(), male.maxY() + 2.0, mOriginalInfoSize.width, mOriginalInfoSize.height));
    return OptionalRow{3, m_BtnGenderMale, m_lblGender, m_lblGenderInfo};
}

// Puts the message on the age row for now. When optional rows exist, moveDownRemainingFields
// places it beneath that row.
void RegistrationViewController::showOptionalMessage()
{
    if (!m_lblOptionalMsg || !m_lblUsernameOk || !m_txfDateofBirth)
        return;
    const uik::Rect info = m_lblUsernameOk->frame();
    m_lblOptionalMsg->setFrame(
        uik::Rect(info.minX(), m_txfDateofBirth->frame().minY(), info.size.width, info.size.height));
    // Recorded after setFrame so that the label's starting frame is the new one, not the one it
    // was loaded with.
    m_lblOptionalMsg->initialFrame = m_lblOptionalMsg->frame();
    m_lblOptionalMsg->setHidden(false);
    m_lblOptionalMsg->setTextColor(m_lblUsernameOk->textColor());
    m_lblOptionalMsg->setFontSize(m_lblUsernameOk->fontSize());
    m_lblOptionalMsg->setNumberOfLines(1);
    m_lblOptionalMsg->setTextAlignment(uik::TextAlignment::Right);
    m_lblOptionalMsg->setText(
        WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_LOGIN_OPTIONAL_INFO_STR));
}

// Creates the rows, then lays out the whole form. The list may come in any order, because
// placeOptionalFields stacks by type, and types outside 1 to 3 are skipped.
void RegistrationViewController::addOptionalFields(
    const std::vector<std::shared_ptr<OptionalRegistrationField>>& fields)
{
    if (!m_txfUsername || !m_lblUsername)
        return;
    for (const auto& field : fields) {
        const int type = field->m_fieldType;
        if (type < 1 || type > 3)
            continue;
        const OptionalRow* before = optionalRowBefore(type);
        // The frames are copied out here because the push_back below can reallocate mOptionalRows
        // and leave the pointer dangling.
        const uik::Rect prevField = before ? before->field->frame() : m_txfUsername->frame();
        const uik::Rect prevCaption = before ? before->caption->frame() : m_lblUsername->frame();
        OptionalRow row = type == 3 ? addGenderRow(*field, prevField, prevCaption)
                                    : addOptionalTextRow(*field, prevField, prevCaption);
        if (row.info) {
            row.info->setNumberOfLines(2);
            row.info->setHidden(false);
            row.info->setText(fnd::stringValue(field->m_textMsg));
            // The starting frame is saved before the delegate is attached. From then on a size
            // change can come back through autoLabelChangedSize, which restacks the form.
            row.info->initialFrame = row.info->frame();
            row.info->autoSizeDelegate = this;
        }
        mOptionalRows.push_back(std::move(row));
        ++mOptionalFieldsCount;
    }
    showOptionalMessage();
    // Must run before moveDownRemainingFields, which uses the mOptionalExtraSpacing total computed
    // here.
    placeOptionalFields();
    moveDownRemainingFields(m_txfUsername);
}

// How far a label, plus spacing, reaches past its row. With row top 100, row height 30 and spacing
// 5, a label ending at 150 gives 150 + 5 - 130 = 25; one ending at 120 gives -5, which is clamped
// to 0 so that rows never move closer together.
double RegistrationViewController::overflow(const uik::View& label, double rowTop) const
{
    return std::max(0.0, label.frame().maxY() + mTextFieldSpacing - (rowTop + mTextFieldHeight));
}

// Places the row from absolute positions rather than shifting it, so repeated calls do not drift.
// For x = 20 the boxes and labels start at 20, 45, 100 and 125, and the info label sits 2 below
// the 21-high boxes.
void RegistrationViewController::placeGenderRow(double rowTop, double x)
{
    const double y = rowTop + 10.0;
    const auto place = [](const std::shared_ptr<uik::View>& view, double vx, double vy) {
        if (view)
            view->setFrame(uik::Rect(vx, vy, view->frame().size.width, view->frame().size.height));
    };
    place(m_BtnGenderMale, x, y);
    place(m_lblMale, x + 25.0, y);
    place(m_BtnGenderFemale, x + 25.0 + 55.0, y);
    place(m_lblFemale, x + 25.0 + 55.0 + 25.0, y);
    place(m_lblGenderInfo, x, y + 21.0 + 2.0);
}

void RegistrationViewController::placeOptionalFields()
{
    if (!m_txfUsername || !m_lblUsernameOk || !m_lblUsername)
        return;
    // The captions need not share the fields' top, so the username row's own offset is reused for
    // every optional caption.
    const double captionDelta = m_lblUsername->frame().minY() - m_txfUsername->frame().minY();
    double prevTop = m_txfUsername->frame().minY();
    // Restarted on each pass with the username label's overflow. Adding to the old total would
    // push the form further down at every label change.
    mOptionalExtraSpacing = overflow(*m_lblUsernameOk, prevTop);
    const uik::View* prevInfo = m_lblUsernameOk.get();
    for (int type = 1; type <= 3; ++type) {
        for (const OptionalRow& row : mOptionalRows) {
            if (row.type != type)
                continue;
            // Each row is pushed down by the overflow of the row before it. With the username at
            // 100, height 30 and an overflow of 25, the first row starts at 155. A previous row
            // without an info label adds nothing.
            const double top = prevTop + mTextFieldHeight + (prevInfo ? overflow(*prevInfo, prevTop) : 0.0);
            if (type == 3) {
                placeGenderRow(top, m_txfUsername->frame().minX());
                MoveTo(row.caption, top + captionDelta);
            } else {
                MoveTo(row.field, top);
                MoveTo(row.caption, top + captionDelta);
                MoveTo(row.info, row.field->frame().maxY());
            }
            // The last row's overflow has no following optional row to push, but it still counts
            // in the total that positions the password row.
            if (row.info)
                mOptionalExtraSpacing += overflow(*row.info, top);
            prevTop = top;
            prevInfo = row.info.get();
        }
    }
}

// Restacks everything below the username and optional rows, top to bottom, each part being placed
// from the one above. It returns without moving anything if a required field or the scroll view is
// missing.
void RegistrationViewController::moveDownRemainingFields(const std::shared_ptr<uik::TextField>& anchor)
{
    if (!anchor || !m_txfPassword || !m_txfPasswordVerify || !m_txfDateofBirth || !m_ScrollView)
        return;
    // 1. Keep the scroll offset.
    const uik::Point offset = m_ScrollView->contentOffset();
    // 2. The password row.
    const bool rows = mOptionalFieldsCount > 0;
    const double step = mTextFieldHeight;
    const double extra = rows ? mOptionalFieldsCount * step
                              : (m_lblUsernameOk ? overflow(*m_lblUsernameOk, anchor->frame().minY()) : 0.0);
    // With the username at 100, a step of 30, two optional rows and 25 of extra spacing, this is
    // 100 + 60 + 30 + 25 = 215, directly after the second optional row and its overflow.
    const double passwordTop = anchor->frame().minY() + extra + step + mOptionalExtraSpacing;
    // 3. The password, confirmation and age rows.
    MoveRow(m_txfPassword, {m_lblPassword, m_lblPasswordInfo, m_imvPasswordOk}, passwordTop);
    // Uses the info label's position after MoveRow has shifted it. Computed earlier, it would
    // compare an old label position with the new row top.
    const double confirmTop =
        passwordTop + step + (m_lblPasswordInfo ? overflow(*m_lblPasswordInfo, passwordTop) : 0.0);
    MoveRow(m_txfPasswordVerify, {m_lblConfirm, m_lblConfirmError, m_imvConfirmOk}, confirmTop);
    const double ageTop =
        confirmTop + step + (m_lblConfirmError ? overflow(*m_lblConfirmError, confirmTop) : 0.0);
    MoveRow(m_txfDateofBirth, {m_lblBirthDate}, ageTop);
    const uik::Rect age = m_txfDateofBirth->frame();
    // The message takes the slot under the age field, and its top becomes the base for the terms
    // rows, so they move down with it.
    if (rows && m_lblOptionalMsg)
        m_lblOptionalMsg->setFrame(uik::Rect(age.minX(), age.maxY(), age.size.width, age.size.height));
    // 4. The terms and opt-in rows.
    const double base = rows && m_lblOptionalMsg ? m_lblOptionalMsg->frame().minY() : age.minY();
    MoveTo(m_TOSWebView, base + mTosOffset);
    MoveTo(m_BtnTOS, base + mTosBtnOffset);
    // The opt-in text is measured from the terms view, and the opt-in box from the terms button,
    // so both must already have been moved above.
    if (m_TOSWebView)
        MoveTo(m_lblVyUpdates, m_TOSWebView->frame().minY() + mUpdatesOffset);
    if (m_BtnTOS)
        MoveTo(m_BtnOptIn, m_BtnTOS->frame().minY() + mUpdatesBtnOffset);
    // 5. The buttons and the last text.
    const double buttons = (m_lblVyUpdates ? m_lblVyUpdates->frame().maxY() : base) + mCancelButtonOffset;
    MoveTo(m_BtnCancel, buttons);
    MoveTo(m_BtnSignUp, buttons);
    // The cancel text sits 5 below the top of the buttons, while the closing text uses its own
    // offset from the same line.
    MoveTo(m_LblCancel, buttons + 5.0);
    MoveTo(m_lblInfoMessageBottom, buttons + mLastLabelOffset);
    // 6. The form's height.
    const double height = m_lblInfoMessageBottom ? m_lblInfoMessageBottom->frame().maxY() : buttons;
    for (const auto& view : {std::static_pointer_cast<uik::View>(mViewContainer),
                             std::static_pointer_cast<uik::View>(m_imageBkg)}) {
        if (!view)
            continue;
        uik::Rect frame = view->frame();
        // Stretches the view so that its bottom edge reaches the form's height: a top of 40 and a
        // height of 600 give 560.
        frame.size.height = height - frame.minY();
        view->setFrame(frame);
    }
    // Done after the stretch, because the bottom image attaches to the background's new lower
    // edge.
    if (m_imageBkgBottom && m_imageBkg)
        MoveTo(m_imageBkgBottom, m_imageBkg->frame().maxY());
    m_ScrollView->setContentSize(uik::Size{320.0, height});
    // 7. The scroll view's height by mode.
    const int mode = uiMode();
    // In mode 2 the scroll view itself grows to show the whole form. Mode 1, and mode 3 in
    // landscape, go back to the original height and scroll inside it. Any other case keeps the
    // current frame.
    if (mode == 2) {
        uik::Rect frame = m_ScrollView->frame();
        frame.size.height = height;
        m_ScrollView->setFrame(frame);
    } else if (mode == 1 || (mode == 3 && WEXLA_UniversalUtilities::sharedInstance().isLandscape())) {
        uik::Rect frame = m_ScrollView->frame();
        frame.size.height = mOriginalScrollViewFrame.size.height;
        m_ScrollView->setFrame(frame);
    }
    // 8. The offset, the keyboard's room and the edited field.
    m_ScrollView->setContentOffset(offset);
    // The content size was just rebuilt without the keyboard's room. If the flag says the room is
    // present it must be put back, or the later removal would subtract it from a size that does
    // not include it.
    if (mAddedKeyboardScrollViewOffset) {
        uik::Size size = m_ScrollView->contentSize();
        size.height += mKeyboardScrollViewOffset;
        m_ScrollView->setContentSize(size);
    }
    // A label may have changed height while the user types, which moves the edited field, so its
    // clearance above the keyboard is worked out again.
    if (mCurrentEditingTextField)
        scrollAboveKeyboard(offset);
}

// Optional rows are placed first because they refresh the spacing total. The sender does not
// matter: the whole form is restacked whichever label changed.
void RegistrationViewController::autoLabelChangedSize(WEXLA_AutoSizeLabel&)
{
    if (mOptionalFieldsCount > 0)
        placeOptionalFields();
    moveDownRemainingFields(m_txfUsername);
}

// Keyboard.

double RegistrationViewController::keyboardOffsetSize() const
{
    // Without a delegate the rules receive mode 0 and width 0, and without a scroll view the right
    // edge is 0.
    const RegistrationControllerDelegate* main = root() ? root()->delegate() : nullptr;
    const int mode = main ? main->getWEXLAUIMode() : 0;
    const bool landscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    double right = 0.0;
    if (m_ScrollView)
        right = m_ScrollView->convertPointToScreen(uik::Point{m_ScrollView->bounds().maxX(), 0.0}).x;
    return RegistrationFormRules::keyboardOffsetSize(mode, landscape, right,
                                                     main ? main->getMainRect().size.width : 0.0);
}

// The flag makes repeated calls harmless, so moving from field to field adds the room only once.
void RegistrationViewController::keyboardOffsetScrollViewContent(bool add)
{
    if (!m_ScrollView || add == mAddedKeyboardScrollViewOffset)
        return;
    // Measured only when adding, and the stored amount is what gets removed. A rotation in between
    // therefore cannot unbalance the size: 600 plus 200 goes back to 600.
    if (add)
        mKeyboardScrollViewOffset = keyboardOffsetSize();
    uik::Size size = m_ScrollView->contentSize();
    size.height += add ? mKeyboardScrollViewOffset : -mKeyboardScrollViewOffset;
    m_ScrollView->setContentSize(size);
    mAddedKeyboardScrollViewOffset = add;
}

// Phones add scroll room, remember the field and scroll by the shared rules. Tablets act only in
// landscape and compute the overlap here, without setting mCurrentEditingTextField.
void RegistrationViewController::textFieldDidBeginEditing(uik::TextField& field)
{
    if (!m_ScrollView)
        return;
    mPrevContentOffset = m_ScrollView->contentOffset();
    WEXLA_UniversalUtilities& device = WEXLA_UniversalUtilities::sharedInstance();
    if (isPhone()) {
        keyboardOffsetScrollViewContent(true);
        mCurrentEditingTextField = &field;
        scrollAboveKeyboard(mPrevContentOffset);
        return;
    }
    if (!device.isLandscape())
        return;
    // The screen's x is used because the code treats the form's vertical direction in landscape as
    // running along the screen's horizontal axis.
    const double bottomX = field.convertPointToScreen(uik::Point{0.0, field.bounds().maxY()}).x;
    const double mainWidth =
        root() && root()->delegate() ? root()->delegate()->getMainRect().size.width : 0.0;
    double overlap = 0.0;
    // Orientation 3 measures the keyboard from x = 0, so a field bottom at 300 overlaps by 52.
    // Orientation 4 measures from the far edge: with a width of 768 the limit is 416, so a bottom
    // at 500 overlaps by 84.
    if (device.getOrientation() == 3)
        overlap = K_TABLET_KEYBOARD - bottomX;
    else if (device.getOrientation() == 4)
        overlap = bottomX - (mainWidth - K_TABLET_KEYBOARD);
    keyboardOffsetScrollViewContent(true);
    // With a field height of 30 and an overlap of 84 the content scrolls to 124, the last 10 being
    // a gap. A field that is already clear causes no scroll.
    if (overlap > 0.0)
        m_ScrollView->setContentOffset(uik::Point{0.0, field.frame().size.height + overlap + 10.0}, true);
}

// The height is stored even without a scroll view. The offset is saved before scrolling so that
// keyboardDidHide can return a phone to it.
void RegistrationViewController::keyboardWillShow(const fnd::Notification& notification)
{
    mKeyboardSize.height = fnd::doubleValue(notification.userInfo[uik::K_KEYBOARD_HEIGHT_KEY]);
    if (!m_ScrollView)
        return;
    mPrevKeyboardContentOffset = m_ScrollView->contentOffset();
    scrollAboveKeyboard(mPrevKeyboardContentOffset);
}

// Does nothing unless a field is recorded as being edited. The probe point lies 10 below the
// field's bottom to leave a gap, and the horizontal offset of base is kept.
void RegistrationViewController::scrollAboveKeyboard(uik::Point base)
{
    if (!mCurrentEditingTextField || !m_ScrollView)
        return;
    const uik::TextField& field = *mCurrentEditingTextField;
    const uik::Point point = field.convertPointToScreen(uik::Point{0.0, field.bounds().maxY() + 10.0});
    WEXLA_UniversalUtilities& device = WEXLA_UniversalUtilities::sharedInstance();
    const uik::Size screen{device.getScreenWidth(), device.getScreenHeight()};
    const double amount = RegistrationFormRules::scrollAboveKeyboard(device.getOrientation(), point, screen,
                                                                     mKeyboardSize.height, base.y);
    m_ScrollView->setContentOffset(uik::Point{base.x, amount}, true);
}

// Forgets the edited field first, so a later restack does not scroll for a keyboard that has gone.
// Phones return to the saved offset, tablets to the top.
void RegistrationViewController::keyboardDidHide(const fnd::Notification&)
{
    mCurrentEditingTextField = nullptr;
    if (!m_ScrollView)
        return;
    m_ScrollView->setContentOffset(isPhone() ? mPrevKeyboardContentOffset : uik::Point{0.0, 0.0}, true);
}

// Ends editing for good: besides giving up focus it removes the keyboard's scroll room, which
// textFieldDidEndEditing leaves in place.
void RegistrationViewController::textFieldDidEndEditingOnExitKeyboard(uik::TextField& field)
{
    mCurrentEditingTextField = nullptr;
    keyboardOffsetScrollViewContent(false);
    field.resignFirstResponder();
}

void RegistrationViewController::textFieldDidEndEditing(uik::TextField& field)
{
    // The check matters when another field has already begun editing: this field's late end event
    // must not clear the new one.
    if (mCurrentEditingTextField == &field)
        mCurrentEditingTextField = nullptr;
    field.resignFirstResponder();
}

// Optional fields that were not created appear as null entries, so callers have to test each one.
std::vector<std::shared_ptr<uik::TextField>> RegistrationViewController::keyboardFields() const
{
    return {m_txfUsername, m_txfPassword,    m_txfPasswordVerify,
            m_txfRealname, m_txfPhoneNumber, m_txfDateofBirth};
}

void RegistrationViewController::hideKeyboard()
{
    // Only the field with focus goes through the exit path, which also takes away the keyboard's
    // scroll room.
    for (const auto& field : keyboardFields())
        if (field && field->isFirstResponder())
            textFieldDidEndEditingOnExitKeyboard(*field);
    if (m_btnHideKeyboard)
        m_btnHideKeyboard->setEnabled(false);
}

void RegistrationViewController::didStartKeyboard()
{
    if (m_btnHideKeyboard)
        m_btnHideKeyboard->setEnabled(true);
}

// Identifies the field by address. An optional field that does not exist has a null pointer and
// matches nothing, and the real-name field falls through to Other. The decision itself is made by
// RegistrationFormRules on the text before the change.
bool RegistrationViewController::shouldChangeCharacters(uik::TextField& field, size_t location, size_t length,
                                                        const std::string& replacement)
{
    RegistrationTypingField kind = RegistrationTypingField::Other;
    if (&field == m_txfDateofBirth.get())
        kind = RegistrationTypingField::Age;
    else if (&field == m_txfPassword.get() || &field == m_txfPasswordVerify.get())
        kind = RegistrationTypingField::Password;
    else if (&field == m_txfUsername.get())
        kind = RegistrationTypingField::UserName;
    else if (&field == m_txfPhoneNumber.get())
        kind = RegistrationTypingField::MobileNumber;
    return RegistrationFormRules::acceptsChange(kind, field.text(), location, length, replacement);
}

void RegistrationViewController::displayHTMLModalView(const std::string& html)
{
    RegistrationController* flow = root();
    if (!flow)
        return;
    // The previous document view is detached first; otherwise replacing the controller could leave
    // the old page on screen under the new one.
    if (webViewController)
        webViewController->view()->removeFromSuperview();
    webViewController =
        std::make_shared<HTMLDocumentViewController>(flow->application(), flow->documentLinks());
    const uik::ViewRef document = webViewController->view();
    const int mode = flow->delegate() ? flow->delegate()->getWEXLAUIMode() : 0;
    const bool landscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    uik::View* parent = view()->superview();
    // Here the document becomes a sibling of this view, shifted by its x and given the parent's
    // full height. In the remaining modes, including 0 when there is no delegate, it goes one
    // level higher if possible, falling back to the parent.
    if (mode == 1 || mode == 2 || (mode == 3 && landscape)) {
        if (parent) {
            uik::Rect frame = document->frame();
            frame.origin.x += view()->frame().minX();
            frame.size.height = parent->frame().size.height;
            document->setFrame(frame);
            parent->addSubview(document);
        }
    } else if (parent && parent->superview()) {
        parent->superview()->addSubview(document);
    } else if (parent) {
        parent->addSubview(document);
    }
    // Runs after the view has been placed, and also when there was no parent to attach it to.
    webViewController->displayHTML(html);
}

} // namespace zelk

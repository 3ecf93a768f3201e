/*
 * Builds the view trees of five account screens in code and registers each builder under its
 * screen's layout name. A builder casts the owner to its screen class, creates the views with
 * fixed frames, binds the controls to the screen's methods and at the end stores the views in the
 * screen's members. If the owner is of another class, the cast gives null: the tree is still built
 * and returned, but no member is set. Root views are 320 by 416, and child frames are relative to
 * their parent, so a change to one row often calls for moving those below it.
 */
#include "zelkui/RegistrationLayouts.h"

#include <array>

#include "WEXLAUILayoutParts.h"
#include "uik/Layout.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RecoverPasswordViewController.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/SetupAccountViewController.h"
#include "SignInViewController.h"

namespace zelk {

namespace {

// Every text starts with the line count 0; callers that want a single line, mostly titles, set it
// to 1 afterwards. T allows a label subclass with the same look.
template <class T = uik::Label>
std::shared_ptr<T> AddText(const uik::ViewRef& parent, const uik::Rect& frame, double size)
{
    auto label = Add<T>(parent, frame);
    label->setFontSize(size);
    label->setNumberOfLines(0);
    label->setTextColor(uik::Color::white());
    return label;
}

// A web view of white text and light blue links in the font size, as the screens' labels are drawn.
std::shared_ptr<uik::WebView> AddHtml(const uik::ViewRef& parent, const uik::Rect& frame, double size)
{
    auto web = Add<uik::WebView>(parent, frame);
    web->setFontSize(size);
    web->setTextColor(uik::Color::white());
    web->setLinkColor(uik::Color{0.6, 0.8, 1.0, 1.0});
    return web;
}

// A text field that reports the start of editing to the action.
std::shared_ptr<uik::TextField> AddField(const uik::ViewRef& parent, const uik::Rect& frame,
                                         std::function<void()> didStart)
{
    auto field = Add<uik::TextField>(parent, frame);
    field->setBackgroundColor(uik::Color::white());
    if (didStart)
        field->addTarget(uik::K_CONTROL_EDITING_DID_BEGIN,
                         [didStart](uik::Control&, uik::ControlEvent) { didStart(); });
    return field;
}

// A link-like text that runs the action on a tap.
std::shared_ptr<UnderlinedLabel> AddLink(const uik::ViewRef& parent, const uik::Rect& frame,
                                         std::function<void()> action)
{
    auto tap = AddButton(parent, frame, std::move(action));
    auto label = AddText<UnderlinedLabel>(tap, uik::Rect(0, 0, frame.size.width, frame.size.height), 13.0);
    label->setTextAlignment(uik::TextAlignment::Center);
    return label;
}

// The scroll view starts under the title at 40 and is 376 high, so it ends at the root's lower
// edge, 416. Title and scroll view are siblings, so the title stays in place while the message,
// field and buttons scroll.
std::vector<uik::ViewRef> EnterEmailView(uik::LayoutOwner* owner)
{
    auto* screen = dynamic_cast<EnterEmailViewController*>(owner);
    using C = EnterEmailViewController;
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 416));
    // Covers the whole view and is added ahead of the other controls. It starts disabled, so it
    // takes no taps until the screen enables it through its member.
    auto hide = AddButton(view, view->bounds(), OnOwner(screen, &C::hideKeyboard));
    hide->setEnabled(false);
    auto title = AddText(view, uik::Rect(20, 10, 280, 30), 18.0);
    auto scroll = Add<uik::ScrollView>(view, uik::Rect(0, 40, 320, 376));
    auto message = AddHtml(scroll, uik::Rect(20, 0, 280, 80), 14.0);
    auto prompt = AddText(scroll, uik::Rect(20, 90, 280, 40), 14.0);
    auto label = AddText(scroll, uik::Rect(20, 140, 280, 20), 14.0);
    auto field = AddField(scroll, uik::Rect(20, 164, 280, 31), OnOwner(screen, &C::didStartKeyboard));
    field->setFontSize(14.0);
    auto next = AddButton(scroll, uik::Rect(20, 210, 280, 40), OnOwner(screen, &C::actionOk));
    next->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    AddButton(scroll, uik::Rect(20, 260, 280, 30), OnOwner(screen, &C::actionCancel));
    // Members are set in one block after the whole tree exists, and setView comes first. Without a
    // screen the views live on through the returned root.
    if (screen) {
        screen->setView(view);
        screen->m_lblPageTitle = title;
        screen->m_lblEnterEmail = prompt;
        screen->m_lblEmail = label;
        screen->m_txfEmail = field;
        screen->m_btnContinue = next;
        screen->m_wvMessage = message;
        screen->m_btnHideKeyboard = hide;
        screen->m_ScrollView = scroll;
    }
    return {view};
}

// Holds two panels of the same size, one to sign in and one for a failed password, with a back
// button beside them in the root. Showing one panel and hiding the other switches the whole
// content, while the back button belongs to neither and stays.
std::vector<uik::ViewRef> SignInView(uik::LayoutOwner* owner)
{
    auto* screen = dynamic_cast<SignInViewController*>(owner);
    using C = SignInViewController;
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 416));
    auto hide = AddButton(view, view->bounds(), OnOwner(screen, &C::hideKeyboard));
    hide->setEnabled(false);

    auto login = Add<uik::View>(view, view->bounds());
    auto title = AddText(login, uik::Rect(60, 10, 200, 30), 18.0);
    title->setNumberOfLines(1);
    title->setTextAlignment(uik::TextAlignment::Center);
    auto greeting = AddText(login, uik::Rect(20, 50, 280, 20), 16.0);
    auto emailLabel = AddText(login, uik::Rect(20, 80, 80, 20), 14.0);
    auto email = AddText(login, uik::Rect(100, 80, 200, 20), 14.0);
    auto passwordLabel = AddText(login, uik::Rect(20, 126, 280, 20), 14.0);
    auto password = AddField(login, uik::Rect(20, 150, 280, 31), OnOwner(screen, &C::didStartKeyboard));
    // Hides the typed characters of the password; the setting belongs to this field, as AddField
    // leaves it alone.
    password->setSecureTextEntry(true);
    auto signIn = AddButton(login, uik::Rect(20, 200, 280, 40), OnOwner(screen, &C::actionContinue));
    signIn->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    // AddLink returns the label and not the button around it, so the m_btn members for the links
    // below hold labels. Text changes go to the label, while the tap is handled by the button that
    // contains it.
    auto forgot = AddLink(login, uik::Rect(20, 250, 280, 20), OnOwner(screen, &C::actionRecoverPassword));
    auto create = AddLink(login, uik::Rect(20, 280, 280, 20), OnOwner(screen, &C::actionCreateAccount));
    auto allow = AddText(login, uik::Rect(20, 320, 280, 40), 11.0);
    auto continueText = AddText(login, uik::Rect(20, 370, 280, 20), 11.0);

    auto bad = Add<uik::View>(view, view->bounds());
    // Starts hidden because it covers the same area as the sign-in panel, which is the one to be
    // seen first.
    bad->setHidden(true);
    auto titleError = AddText(bad, uik::Rect(60, 10, 200, 30), 18.0);
    auto emailBad = AddText(bad, uik::Rect(20, 50, 280, 20), 14.0);
    auto wrong = AddText(bad, uik::Rect(20, 80, 280, 20), 14.0);
    auto failedInfo = AddText(bad, uik::Rect(20, 104, 280, 40), 12.0);
    auto notCorrect = AddText(bad, uik::Rect(20, 150, 280, 20), 12.0);
    auto tryAgain = AddButton(bad, uik::Rect(20, 200, 280, 40), OnOwner(screen, &C::actionReenterPassword));
    tryAgain->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    auto trouble = AddText(bad, uik::Rect(20, 250, 280, 20), 12.0);
    auto recover = AddLink(bad, uik::Rect(20, 280, 280, 20), OnOwner(screen, &C::actionRecoverPassword));

    // Added after both panels, and to the root instead of to a panel, so one back button serves
    // both.
    auto back = Add<uik::View>(view, uik::Rect(250, 10, 60, 30));
    auto backTap = AddButton(back, back->bounds(), OnOwner(screen, &C::actionBack));
    // The button gets two actions: the one given to AddButton, and this one for the moment the
    // finger goes down.
    backTap->addTarget(uik::K_CONTROL_TOUCH_DOWN,
                       [down = OnOwner(screen, &C::backTouchDown)](uik::Control&, uik::ControlEvent) {
                           // The action may be empty, and calling an empty std::function would
                           // throw.
                           if (down)
                               down();
                       });
    if (screen) {
        screen->setView(view);
        screen->m_viewLogin = login;
        screen->m_viewBadPassword = bad;
        screen->m_BackView = back;
        screen->m_lblPageTitle = title;
        screen->m_lblPageTitleError = titleError;
        screen->m_lblGreeting = greeting;
        screen->m_lblEmail = emailLabel;
        screen->m_lblEmailId = email;
        screen->m_lblEmailBadPassword = emailBad;
        screen->m_lblPassword = passwordLabel;
        screen->m_txfPassword = password;
        screen->m_btnLogin = signIn;
        screen->m_btnTryAgain = tryAgain;
        screen->m_btnForgotPassword = forgot;
        screen->m_btnRecoverPassword = recover;
        screen->m_btnCreateAccount = create;
        screen->m_lblSomethingWrong = wrong;
        screen->m_lblLoginFailedInfo = failedInfo;
        screen->m_lblPasswordNotCorrect = notCorrect;
        screen->m_lblHavingTrouble = trouble;
        screen->m_lblAllowText = allow;
        (void)continueText;
        screen->m_btnHideKeyboard = hide;
    }
    return {view};
}

// A field that reports the editing events to the actions (any may be empty).
std::shared_ptr<uik::TextField> AddFormField(const uik::ViewRef& parent, const uik::Rect& frame,
                                             std::function<void()> didBegin, std::function<void()> didEnd)
{
    // The begin action is moved on because AddField attaches it; the end action is attached here.
    // An empty one adds no target at all, which is how the age field goes without an end action.
    auto field = AddField(parent, frame, std::move(didBegin));
    field->setFontSize(14.0);
    if (didEnd)
        field->addTarget(uik::K_CONTROL_EDITING_DID_END,
                         [didEnd](uik::Control&, uik::ControlEvent) { didEnd(); });
    return field;
}

// A small label for the result of a check under a field. Its own class sets it apart from the
// labels of AddText, so it is made here and added to the parent by hand.
std::shared_ptr<WEXLA_AutoSizeLabel> AddStatus(const uik::ViewRef& parent, const uik::Rect& frame)
{
    auto label = uik::make<WEXLA_AutoSizeLabel>(frame);
    label->setFontSize(12.0);
    label->setNumberOfLines(0);
    label->setTextColor(uik::Color::white());
    parent->addSubview(label);
    return label;
}

// The box always starts with the unchecked picture. It keeps no state of its own here; the action
// has to track the choice and change the picture.
std::shared_ptr<uik::Button> AddCheckBox(const uik::ViewRef& parent, const uik::Rect& frame,
                                         std::function<void()> action)
{
    auto box = AddButton(parent, frame, std::move(action));
    box->setImage(uik::Image::named("checkbox.png"), uik::K_CONTROL_STATE_NORMAL);
    return box;
}

using RegistrationFields = std::array<std::shared_ptr<uik::TextField>, 4>;

// The title bar ends where the form's scroll view starts in every orientation (32).
void AddRegistrationTitleBar(const uik::ViewRef& view, RegistrationViewController* screen)
{
    using C = RegistrationViewController;
    // The title ends at x 240 and the back view begins at 250, so they don't overlap. Both end at
    // y 32, and the scroll view's frame in RegistrationView must start there too.
    auto title = AddText(view, uik::Rect(20, 2, 220, 30), 18.0);
    title->setNumberOfLines(1);
    auto back = Add<uik::View>(view, uik::Rect(250, 2, 60, 30));
    auto backTap = AddButton(back, back->bounds(), OnOwner(screen, &C::actionBack));
    backTap->addTarget(uik::K_CONTROL_TOUCH_DOWN,
                       [down = OnOwner(screen, &C::backTouchDown)](uik::Control&, uik::ControlEvent) {
                           if (down)
                               down();
                       });
    if (screen) {
        screen->m_lblPageTitle = title;
        screen->m_BackView = back;
    }
}

// The e-mail, then the user name, password, confirmation and age rows, each field with its
// caption and the first three with their tick and status; the fields in that order.
RegistrationFields AddRegistrationAccountRows(const uik::ViewRef& form, RegistrationViewController* screen)
{
    using C = RegistrationViewController;
    // Rows with a field repeat every 48 points: fields at 46, 94, 142 and 190, each 31 high. The
    // status line starts right under its field, 46 + 31 = 77, and is 15 high, so it ends at 92,
    // two points above the next field. A taller status or field would run into the row below.
    auto emailLabel = AddText(form, uik::Rect(10, 6, 85, 20), 12.0);
    auto email = AddText(form, uik::Rect(100, 6, 210, 20), 12.0);
    auto allow = AddText(form, uik::Rect(10, 28, 300, 14), 10.0);
    auto userLabel = AddText(form, uik::Rect(10, 46, 85, 31), 12.0);
    // Leaving the user name runs its own action, while entering it just reports the keyboard. The
    // password below has an action of its own for both events.
    auto user = AddFormField(form, uik::Rect(100, 46, 180, 31), OnOwner(screen, &C::didStartKeyboard),
                             OnOwner(screen, &C::actionUsernameEditDidFinish));
    auto userIcon = Add<uik::ImageView>(form, uik::Rect(285, 51, 20, 20));
    auto userStatus = AddStatus(form, uik::Rect(100, 77, 180, 15));
    auto passwordLabel = AddText(form, uik::Rect(10, 94, 85, 31), 12.0);
    // Entering this field calls actionPasswordEditDidBegin in place of the didStartKeyboard used
    // by the other three, so a change to what didStartKeyboard does won't reach it by itself.
    auto password =
        AddFormField(form, uik::Rect(100, 94, 180, 31), OnOwner(screen, &C::actionPasswordEditDidBegin),
                     OnOwner(screen, &C::actionPasswordEditDidFinish));
    password->setSecureTextEntry(true);
    auto passwordIcon = Add<uik::ImageView>(form, uik::Rect(285, 99, 20, 20));
    auto passwordStatus = AddStatus(form, uik::Rect(100, 125, 180, 15));
    auto confirmLabel = AddText(form, uik::Rect(10, 142, 85, 31), 12.0);
    auto confirm = AddFormField(form, uik::Rect(100, 142, 180, 31), OnOwner(screen, &C::didStartKeyboard),
                                OnOwner(screen, &C::actionPasswordConfirmEditDidFinish));
    confirm->setSecureTextEntry(true);
    auto confirmIcon = Add<uik::ImageView>(form, uik::Rect(285, 147, 20, 20));
    auto confirmStatus = AddStatus(form, uik::Rect(100, 173, 180, 15));
    auto ageLabel = AddText(form, uik::Rect(10, 190, 85, 31), 12.0);
    // The age has no end action, tick or status line, so nothing here reports the end of editing;
    // its return key is still bound in ReturnKeyToRegistration.
    auto age = AddFormField(form, uik::Rect(100, 190, 60, 31), OnOwner(screen, &C::didStartKeyboard), {});
    if (screen) {
        screen->m_lblEmail = emailLabel;
        screen->m_lblEmailId = email;
        screen->m_lblAllowText = allow;
        screen->m_lblUsername = userLabel;
        screen->m_txfUsername = user;
        screen->m_imvUsernameOk = userIcon;
        screen->m_lblUsernameOk = userStatus;
        screen->m_lblPassword = passwordLabel;
        screen->m_txfPassword = password;
        screen->m_imvPasswordOk = passwordIcon;
        screen->m_lblPasswordInfo = passwordStatus;
        screen->m_lblConfirm = confirmLabel;
        screen->m_txfPasswordVerify = confirm;
        screen->m_imvConfirmOk = confirmIcon;
        screen->m_lblConfirmError = confirmStatus;
        screen->m_lblBirthDate = ageLabel;
        screen->m_txfDateofBirth = age;
    }
    // The caller attaches the return key to this array. It is returned apart from the members
    // because those stay unset when there is no screen.
    return {user, password, confirm, age};
}

// The terms with their box, the news opt-in with its box, the cancel and sign-up buttons and the
// message at the bottom.
void AddRegistrationAgreementRows(const uik::ViewRef& form, RegistrationViewController* screen)
{
    using C = RegistrationViewController;
    // These rows carry on below the age field, which ends at 190 + 31 = 221, and the last one ends
    // at 374 + 30 = 404, exactly the height of the form. A row added here means a taller form and
    // background in RegistrationView.
    auto terms = AddHtml(form, uik::Rect(40, 236, 270, 40), 12.0);
    auto termsBox = AddCheckBox(form, uik::Rect(10, 241, 25, 21), OnOwner(screen, &C::tosClicked));
    // Uses the status label for the opt-in text, with room for 28 points of height instead of the
    // 15 under the fields.
    auto updates = AddStatus(form, uik::Rect(40, 286, 270, 28));
    updates->setTextColor(uik::Color::white());
    auto optInBox = AddCheckBox(form, uik::Rect(10, 291, 25, 21), OnOwner(screen, &C::optInClicked));
    auto cancel = AddButton(form, uik::Rect(10, 324, 140, 40), OnOwner(screen, &C::actionCancel));
    // The caption is a separate label in the form, laid over the button and not inside it. It is 5
    // points down from the button's top and 10 less high, which centres it, so moving the button
    // means moving the caption as well.
    auto cancelText = AddText(form, uik::Rect(10, 329, 140, 30), 14.0);
    cancelText->setTextAlignment(uik::TextAlignment::Center);
    auto signUp = AddButton(form, uik::Rect(170, 324, 140, 40), OnOwner(screen, &C::actionSignIn));
    signUp->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    auto bottom = AddText(form, uik::Rect(10, 374, 300, 30), 10.0);
    if (screen) {
        screen->m_TOSWebView = terms;
        screen->m_BtnTOS = termsBox;
        screen->m_lblVyUpdates = updates;
        screen->m_BtnOptIn = optInBox;
        screen->m_BtnCancel = cancel;
        screen->m_LblCancel = cancelText;
        screen->m_BtnSignUp = signUp;
        screen->m_lblInfoMessageBottom = bottom;
    }
}

// The keyboard's return key in each field goes to the screen while it lives.
void ReturnKeyToRegistration(const RegistrationFields& fields, RegistrationViewController* screen)
{
    using C = RegistrationViewController;
    // The control keeps this handler, perhaps longer than the screen lives, so it holds a weak
    // pointer and does nothing once the screen is gone. weak_from_this gives a usable pointer only
    // if a shared_ptr already owns the screen when the layout is built.
    for (const auto& field : fields)
        field->addTarget(
            uik::K_CONTROL_EDITING_DID_END_ON_EXIT,
            [weak = screen ? screen->weak_from_this()
                           : std::weak_ptr<uik::ViewController>()](uik::Control& control, uik::ControlEvent) {
                // The weak pointer was taken from a RegistrationViewController, so the cast back
                // to that class is valid. The control is a text field because the handler is added
                // to the fields of this array alone. The locked pointer keeps the screen alive
                // during the call.
                if (const auto alive = weak.lock())
                    static_cast<C*>(alive.get())
                        ->textFieldDidEndEditingOnExitKeyboard(static_cast<uik::TextField&>(control));
            });
}

// Puts the form together from three helpers: title bar, account rows and agreement rows. Each
// helper sets the members for its own views, so the block at the end covers only the frame around
// them. The return key is bound last, as it needs the fields that the account rows give back.
std::vector<uik::ViewRef> RegistrationView(uik::LayoutOwner* owner)
{
    auto* screen = dynamic_cast<RegistrationViewController*>(owner);
    using C = RegistrationViewController;
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 416));
    auto hide = AddButton(view, view->bounds(), OnOwner(screen, &C::hideKeyboard));
    hide->setEnabled(false);
    AddRegistrationTitleBar(view, screen);
    // The visible part runs from 32 to 32 + 384 = 416, the lower edge of the root.
    auto scroll = Add<uik::ScrollView>(view, uik::Rect(0, 32, 320, 384));
    auto form = Add<uik::View>(scroll, uik::Rect(0, 0, 320, 404));
    // The background is the form's first child, with the rows added after it, and has the same 404
    // height as the form.
    auto background = AddImage(form, uik::Rect(0, 0, 320, 404), "reg_form_bg.png");
    // The closing strip belongs to the scroll view, not to the form, and starts where the form
    // ends. It reaches to 404 + 10 = 414, which is 30 more than the 384 in sight. If the form's
    // height changes, this position has to follow.
    auto backgroundBottom = AddImage(scroll, uik::Rect(0, 404, 320, 10), "reg_form_bg_bottom.png");
    const RegistrationFields fields = AddRegistrationAccountRows(form, screen);
    AddRegistrationAgreementRows(form, screen);
    ReturnKeyToRegistration(fields, screen);
    if (screen) {
        screen->setView(view);
        screen->m_btnHideKeyboard = hide;
        screen->m_ScrollView = scroll;
        screen->mViewContainer = form;
        screen->m_imageBkg = background;
        screen->m_imageBkgBottom = backgroundBottom;
    }
    return {view};
}

// Three panels of equal size stand for the steps of recovering a password: entering the address,
// no account found, and mail sent. Each has its own title label, so a change to the title text has
// to reach three members.
std::vector<uik::ViewRef> RecoverPasswordView(uik::LayoutOwner* owner)
{
    auto* screen = dynamic_cast<RecoverPasswordViewController*>(owner);
    using C = RecoverPasswordViewController;
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 416));
    // Unlike on the other screens, this button stays enabled and is kept in no member, so a tap
    // that reaches it calls hideKeyBoard at any time.
    AddButton(view, view->bounds(), OnOwner(screen, &C::hideKeyBoard));
    // Makes a panel that fills the root, with its title, and returns both. It hides none of them,
    // so the choice of the panel in sight is left to the screen.
    const auto panel = [&] {
        auto p = Add<uik::View>(view, view->bounds());
        auto t = AddText(p, uik::Rect(20, 10, 280, 30), 18.0);
        t->setNumberOfLines(1);
        return std::make_pair(p, t);
    };
    auto [enter, enterTitle] = panel();
    auto prompt = AddText(enter, uik::Rect(20, 50, 280, 40), 14.0);
    auto emailLabel = AddText(enter, uik::Rect(20, 100, 280, 20), 14.0);
    // No start action is passed, so AddField attaches no target, and the screen isn't told from
    // here when editing begins.
    auto field = AddField(enter, uik::Rect(20, 124, 280, 31), {});
    field->setFontSize(14.0);
    auto next = AddButton(enter, uik::Rect(20, 170, 280, 40), OnOwner(screen, &C::actionRecoverPassword));
    next->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    // As on the sign-in screen, the link gives back its label, so m_btnCancel holds text and not a
    // button.
    auto cancel = AddLink(enter, uik::Rect(20, 220, 280, 20), OnOwner(screen, &C::actionCancel));

    auto [none, noneTitle] = panel();
    auto noAccount = AddText(none, uik::Rect(20, 50, 280, 20), 14.0);
    // Two labels name the address, this one in the panel without an account and sentTo2 in the
    // panel after sending. They are separate views, so each needs its own text.
    auto sentTo1 = AddText(none, uik::Rect(20, 74, 280, 20), 14.0);
    auto whatNext = AddText(none, uik::Rect(20, 100, 280, 20), 14.0);
    auto create = AddButton(none, uik::Rect(20, 130, 280, 40), OnOwner(screen, &C::actionCreateAccount));
    auto another = AddButton(none, uik::Rect(20, 180, 280, 40), OnOwner(screen, &C::actionEnterNewEmail));
    auto game = AddButton(none, uik::Rect(20, 230, 280, 40), OnOwner(screen, &C::actionReturnToGame));

    auto [sent, sentTitle] = panel();
    auto sentText = AddText(sent, uik::Rect(20, 50, 280, 40), 14.0);
    auto sentTo2 = AddText(sent, uik::Rect(20, 94, 280, 20), 14.0);
    auto instructions = AddText(sent, uik::Rect(20, 120, 280, 40), 12.0);
    if (screen) {
        screen->setView(view);
        screen->m_ViewEnterEmail = enter;
        screen->m_ViewAccountDoesNotExists = none;
        screen->m_ViewEmailSent = sent;
        screen->m_lblRecoverPassword = enterTitle;
        screen->m_lblRecoverPasswordDoesNotExist = noneTitle;
        screen->m_lblRecoverPasswordEmailSent = sentTitle;
        screen->m_labelEnterEmail = prompt;
        screen->m_lblEmail = emailLabel;
        screen->m_txtEmail = field;
        screen->m_btnNextStep = next;
        screen->m_btnCancel = cancel;
        screen->m_labelNoAccountExists = noAccount;
        screen->m_labelSentEmailTo_01 = sentTo1;
        screen->m_labelWhatWouldLikeToDo = whatNext;
        screen->m_btnCreateAccount = create;
        screen->m_btnEnterEmail = another;
        screen->m_btnReturnToGame = game;
        screen->m_labelAnEmailSent = sentText;
        screen->m_labelSentEmailTo_02 = sentTo2;
        screen->m_labelWithInstructions = instructions;
    }
    return {view};
}

// All rows sit straight in the root with no scroll view, so they must fit into its 416 points; the
// last one ends at 300 + 40 = 340.
std::vector<uik::ViewRef> SetupAccountView(uik::LayoutOwner* owner)
{
    auto* screen = dynamic_cast<SetupAccountViewController*>(owner);
    using C = SetupAccountViewController;
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 416));
    auto hide = AddButton(view, view->bounds(), OnOwner(screen, &C::hideKeyboard));
    hide->setEnabled(false);
    auto title = AddText(view, uik::Rect(20, 10, 280, 30), 18.0);
    title->setNumberOfLines(1);
    auto message = AddText(view, uik::Rect(20, 50, 280, 40), 14.0);
    auto caption = AddText(view, uik::Rect(20, 100, 280, 20), 14.0);
    // The field ends at x 20 + 250 = 270, which leaves 8 points before the icon at 278. The icon
    // is 20 high and starts 5 below the field's top, close to the middle of its 31.
    auto user =
        AddFormField(view, uik::Rect(20, 124, 250, 31), OnOwner(screen, &C::actionUsernameEditDidBegin),
                     OnOwner(screen, &C::actionUsernameEditDidFinish));
    auto icon = Add<uik::ImageView>(view, uik::Rect(278, 129, 20, 20));
    auto box = AddCheckBox(view, uik::Rect(20, 175, 25, 21), OnOwner(screen, &C::tosClicked));
    // Replaces the unchecked picture that AddCheckBox has just set, so this box shows as ticked
    // from the start, unlike the one in the registration form. Only the picture changes here, so
    // the screen's own record of the choice has to start out matching it.
    box->setImage(uik::Image::named("checked.png"), uik::K_CONTROL_STATE_NORMAL);
    auto terms = AddHtml(view, uik::Rect(50, 170, 250, 30), 12.0);
    auto allow = AddText(view, uik::Rect(20, 210, 280, 30), 11.0);
    auto complete = AddButton(view, uik::Rect(20, 250, 280, 40), OnOwner(screen, &C::actionSetupAccount));
    complete->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    auto bottom = AddText(view, uik::Rect(20, 300, 280, 40), 11.0);
    if (screen) {
        screen->setView(view);
        screen->m_btnHideKeyboard = hide;
        screen->m_lblSetupAccountTitle = title;
        screen->m_lblSetupAccountMessage = message;
        screen->m_lblVYID = caption;
        screen->m_txtUsername = user;
        screen->m_imvUsernameOk = icon;
        screen->m_BtnTOS = box;
        screen->m_TOSWebView = terms;
        screen->m_lblAllowText = allow;
        screen->m_btnCompleteSetup = complete;
        screen->m_lblSetupAccountMessageBottom = bottom;
    }
    return {view};
}

} // namespace

// Connects each layout name with its builder, and has to run before one of these layouts is looked
// up by name. Only the functions are handed over: no view is made here, and every call of a
// builder creates a new tree. The name comes from the screen class itself, so it is written down
// in one place.
void RegisterRegistrationLayouts()
{
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    registry.registerLayout(EnterEmailViewController::getNibName(), EnterEmailView);
    registry.registerLayout(SignInViewController::getNibName(), SignInView);
    registry.registerLayout(RegistrationViewController::getNibName(), RegistrationView);
    registry.registerLayout(RecoverPasswordViewController::getNibName(), RecoverPasswordView);
    registry.registerLayout(SetupAccountViewController::getNibName(), SetupAccountView);
}

} // namespace zelk

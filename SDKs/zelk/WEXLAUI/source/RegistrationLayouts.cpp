#include "zelkui/RegistrationLayouts.h"

#include "WEXLAUILayoutParts.h"
#include "uik/Layout.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/SignInViewController.h"

namespace zelk {

namespace {

template <class T = uik::Label>
std::shared_ptr<T> AddText(const uik::ViewRef& parent, const uik::Rect& frame, double size)
{
    auto label = Add<T>(parent, frame);
    label->setFontSize(size);
    label->setNumberOfLines(0);
    label->setTextColor(uik::Color::white());
    return label;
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

std::vector<uik::ViewRef> EnterEmailView(uik::LayoutOwner* owner)
{
    auto* screen = dynamic_cast<EnterEmailViewController*>(owner);
    using C = EnterEmailViewController;
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 416));
    auto hide = AddButton(view, view->bounds(), OnOwner(screen, &C::hideKeyboard));
    hide->setEnabled(false);
    auto title = AddText(view, uik::Rect(20, 10, 280, 30), 18.0);
    auto scroll = Add<uik::ScrollView>(view, uik::Rect(0, 40, 320, 376));
    auto message = Add<uik::WebView>(scroll, uik::Rect(20, 0, 280, 80));
    auto prompt = AddText(scroll, uik::Rect(20, 90, 280, 40), 14.0);
    auto label = AddText(scroll, uik::Rect(20, 140, 280, 20), 14.0);
    auto field = AddField(scroll, uik::Rect(20, 164, 280, 31), OnOwner(screen, &C::didStartKeyboard));
    field->setFontSize(14.0);
    auto next = AddButton(scroll, uik::Rect(20, 210, 280, 40), OnOwner(screen, &C::actionOk));
    next->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    AddButton(scroll, uik::Rect(20, 260, 280, 30), OnOwner(screen, &C::actionCancel));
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
    password->setSecureTextEntry(true);
    auto signIn = AddButton(login, uik::Rect(20, 200, 280, 40), OnOwner(screen, &C::actionContinue));
    signIn->setBackgroundImage(uik::Image::named("reg_button_green.png"), uik::K_CONTROL_STATE_NORMAL);
    auto forgot = AddLink(login, uik::Rect(20, 250, 280, 20), OnOwner(screen, &C::actionRecoverPassword));
    auto create = AddLink(login, uik::Rect(20, 280, 280, 20), OnOwner(screen, &C::actionCreateAccount));
    auto allow = AddText(login, uik::Rect(20, 320, 280, 40), 11.0);
    auto continueText = AddText(login, uik::Rect(20, 370, 280, 20), 11.0);

    auto bad = Add<uik::View>(view, view->bounds());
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

    auto back = Add<uik::View>(view, uik::Rect(250, 10, 60, 30));
    auto backTap = AddButton(back, back->bounds(), OnOwner(screen, &C::actionBack));
    backTap->addTarget(uik::K_CONTROL_TOUCH_DOWN,
                       [down = OnOwner(screen, &C::backTouchDown)](uik::Control&, uik::ControlEvent) {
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

} // namespace

void RegisterRegistrationLayouts()
{
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    registry.registerLayout(EnterEmailViewController::getNibName(), EnterEmailView);
    registry.registerLayout(SignInViewController::getNibName(), SignInView);
}

} // namespace zelk

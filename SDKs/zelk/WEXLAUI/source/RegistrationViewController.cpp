#include "zelkui/RegistrationViewController.h"

#include "AccountScreenParts.h"
#include "fnd/Conversions.h"
#include "uik/TextMetrics.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkengine/Events.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialModule.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"
#include "WEXLA_Utilities.h"

namespace zelk {

namespace {

constexpr int K_KEY_FIELD = 24;
// The relation the new account's profile and e-mail are visible to.
constexpr int K_DEFAULT_PRIVACY = 4;

using accountscreen::Entry;
using accountscreen::SetText;
using accountscreen::Text;
using accountscreen::Texts;

const uik::Color K_RED{1.0, 0.0, 0.0, 1.0};

// The agreement text carries its links as "@a href=...@...@/a@": each pair of "@" becomes "<"
// and ">"; an unpaired last "@" stays as it is.
std::string AgreementHtml(const std::string& text)
{
    std::string html = text;
    size_t open = html.find('@');
    while (open != std::string::npos) {
        const size_t close = html.find('@', open + 1);
        if (close == std::string::npos)
            break;
        html[open] = '<';
        html[close] = '>';
        open = html.find('@', close + 1);
    }
    return html;
}

} // namespace

RegistrationViewController::RegistrationViewController() : uik::ViewController(getNibName()) { }

RegistrationViewController::~RegistrationViewController()
{
    fnd::NotificationCenter& center = fnd::NotificationCenter::defaultCenter();
    if (mShowObserver)
        center.removeObserver(mShowObserver);
    if (mHideObserver)
        center.removeObserver(mHideObserver);
    for (const auto& label : {m_lblUsernameOk, m_lblPasswordInfo, m_lblConfirmError, m_lblVyUpdates,
                              m_lblRealnameInfo, m_lblPhoneInfo, m_lblGenderInfo, m_lblOptionalMsg})
        if (label)
            label->autoSizeDelegate = nullptr;
    if (webViewController)
        webViewController->view()->removeFromSuperview();
}

void RegistrationViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    const auto weak = std::weak_ptr<RegistrationViewController>(
        std::static_pointer_cast<RegistrationViewController>(shared_from_this()));
    observeKeyboard(weak);
    measureLoadedLayout();
    fitToOrientation();
    for (const auto& field : {m_txfUsername, m_txfPassword, m_txfPasswordVerify, m_txfDateofBirth})
        if (field)
            field->setDelegate(weak);
    clearFormState();

    RegistrationController* flow = root() ? root() : GetGlobalViewController();
    rootControllerDelegate = flow;
    if (flow)
        askForLanguageAndTerms(*flow);
    showAgreement(weak);
    checkBox = uik::Image::named("checkbox.png");
    checkedBox = uik::Image::named("checked.png");
    formSelected = uik::Image::named("form_selected.png");
    formDeselected = uik::Image::named("form_deselected.png");
    if (flow)
        defaultOptInFromCountry(*flow);

    // Suggestions, texts, then the optional rows.
    m_UsernameSuggestions.clear();
    viewWillAppear(false);
    if (flow)
        flow->switchboard().getOptionalRegistrationFields("1,2");
}

void RegistrationViewController::observeKeyboard(const std::weak_ptr<RegistrationViewController>& weak)
{
    fnd::NotificationCenter& center = fnd::NotificationCenter::defaultCenter();
    const std::weak_ptr<const void> owner = weak_from_this();
    mShowObserver = center.addObserver(uik::K_KEYBOARD_WILL_SHOW, owner, [weak](const fnd::Notification& n) {
        if (const auto self = weak.lock())
            self->keyboardWillShow(n);
    });
    mHideObserver = center.addObserver(uik::K_KEYBOARD_DID_HIDE, owner, [weak](const fnd::Notification& n) {
        if (const auto self = weak.lock())
            self->keyboardDidHide(n);
    });
}

void RegistrationViewController::measureLoadedLayout()
{
    if (m_txfUsername && m_lblUsernameOk) {
        mTextFieldHeight =
            m_lblUsernameOk->frame().maxY() - m_txfUsername->frame().minY() + mTextFieldSpacing;
        mOriginalInfoSize = m_lblUsernameOk->frame().size;
    }
    if (m_txfDateofBirth && m_TOSWebView && m_BtnTOS) {
        mTosOffset = m_TOSWebView->frame().minY() - m_txfDateofBirth->frame().minY();
        mTosBtnOffset = m_BtnTOS->frame().minY() - m_txfDateofBirth->frame().minY();
    }
    if (m_lblVyUpdates && m_TOSWebView)
        mUpdatesOffset = m_lblVyUpdates->frame().minY() - m_TOSWebView->frame().minY();
    if (m_BtnOptIn && m_BtnTOS)
        mUpdatesBtnOffset = m_BtnOptIn->frame().minY() - m_BtnTOS->frame().minY();
    if (m_BtnSignUp && m_lblVyUpdates)
        mCancelButtonOffset = m_BtnSignUp->frame().minY() - m_lblVyUpdates->frame().maxY();
    if (m_lblInfoMessageBottom && m_BtnSignUp)
        mLastLabelOffset = m_lblInfoMessageBottom->frame().minY() - m_BtnSignUp->frame().minY();
    if (m_ScrollView)
        mOriginalScrollViewFrame = m_ScrollView->frame();
}

void RegistrationViewController::clearFormState()
{
    for (const auto& label : {m_lblUsernameOk, m_lblPasswordInfo, m_lblConfirmError, m_lblVyUpdates})
        if (label)
            label->autoSizeDelegate = this;
    for (const auto& label : {m_lblUsernameOk, m_lblPasswordInfo, m_lblConfirmError})
        if (label)
            label->setText(std::string());
    for (const auto& icon : {m_imvUsernameOk, m_imvPasswordOk, m_imvConfirmOk})
        if (icon)
            icon->setImage(nullptr);
    if (m_lblUsernameOk) {
        // The form's own text colour: the form is dark, so a black status would not read.
        m_lblUsernameOk->setTextColor(uik::Color::white());
        const uik::Rect frame = m_lblUsernameOk->frame();
        m_lblRealnameInfo = makeInfoLabel(frame);
        m_lblPhoneInfo = makeInfoLabel(frame);
        m_lblGenderInfo = makeInfoLabel(frame);
        m_lblOptionalMsg = makeInfoLabel(frame);
    }
    m_RealName.clear();
    m_PhoneNumber.clear();
    mVerifiedPwd = mVerifiedPwdConfirm = mUsernameEditedByUser = tosOn = genderMale = genderFemale = false;
    hasOptionalFields = mOptInHasBeenClicked = false;
}

void RegistrationViewController::askForLanguageAndTerms(RegistrationController& flow)
{
    const std::vector<std::string> languages = flow.switchboard().preferredLanguages();
    if (!languages.empty() && !languages.front().empty())
        m_PreferredLanguage = languages.front();
    m_TOSSilentGetRequestId = flow.switchboard().getDocument("tos");
}

void RegistrationViewController::showAgreement(const std::weak_ptr<RegistrationViewController>& weak)
{
    if (!m_TOSWebView)
        return;
    m_TOSWebView->setDelegate(weak);
    m_TOSWebView->loadHTMLString(AgreementHtml(Text(WEXLA_LOGIN_TOS_AGREE_LABEL_STR)));
    m_TOSWebView->setBackgroundColor(uik::Color::clear());
}

void RegistrationViewController::defaultOptInFromCountry(RegistrationController& flow)
{
    const std::optional<std::string> country = flow.switchboard().registrationCountry();
    if (country && uik::TextMetrics::characterCount(*country) > 1)
        applyDefaultOptInCountry(*country);
    else
        flow.switchboard().getIPLocation();
}

void RegistrationViewController::viewWillAppear(bool)
{
    view();
    SetText(m_lblPageTitle, WEXLA_LOGIN_CREATE_ACCOUNT_STR);
    SetText(m_lblEmail, WEXLA_LOGIN_EMAIL_STR);
    SetText(m_lblUsername, WEXLA_LOGIN_USERNAME_STR);
    if (m_lblRealname) {
        std::string caption = Text(WEXLA_LOGIN_REAL_NAME_STR);
        caption.insert(caption.begin(), '*');
        m_lblRealname->setText(caption);
    }
    SetText(m_lblPassword, WEXLA_LOGIN_PASSWORD_STR);
    SetText(m_lblConfirm, WEXLA_LOGIN_CONFIRM_STR);
    SetText(m_lblBirthDate, WEXLA_LOGIN_AGE_STR);
    SetText(m_lblAllowText, WEXLA_STRING_AGREE_TO_BE_SEARCHABLE_STR);
    SetText(m_LblCancel, WEXLA_GMAIL_CANCEL_STR);
    if (m_BtnSignUp)
        m_BtnSignUp->setTitle(Text(WEXLA_LOGIN_SIGN_UP_BUTTON_STR), uik::K_CONTROL_STATE_NORMAL);
    if (m_lblVyUpdates)
        m_lblVyUpdates->setText(m_VyUpdatesText ? *m_VyUpdatesText : Text(WEXLA_LOGIN_RECEIVE_VY_UPDATE_STR));
    sizeUpdatesLabel();
    rebuildBackButton(false);
    if (m_BackView)
        m_BackView->setAlpha(0.75);
}

void RegistrationViewController::sizeUpdatesLabel()
{
    if (!m_VyUpdatesText || !m_lblVyUpdates)
        return;
    uik::Rect frame = m_lblVyUpdates->frame();
    frame.size.height = uik::TextMetrics::sizeWithFont(*m_VyUpdatesText, m_lblVyUpdates->fontSize(),
                                                       frame.size, m_lblVyUpdates->lineBreakMode())
                            .height;
    m_lblVyUpdates->setFrame(frame);
}

void RegistrationViewController::rebuildBackButton(bool pressed)
{
    accountscreen::RebuildBackButton(m_BackView, pressed);
}

void RegistrationViewController::backTouchDown()
{
    rebuildBackButton(true);
}

void RegistrationViewController::setParameters(const std::optional<fnd::Dictionary>& parameters)
{
    if (!parameters)
        return;
    const std::string email = fnd::stringValue((*parameters)["email"]);
    if (m_lblEmailId)
        m_lblEmailId->setText(email);
    if (const fnd::Value* message = parameters->find("regMessage"); message && message->asString()) {
        m_VyUpdatesText = *message->asString();
        if (m_lblVyUpdates)
            m_lblVyUpdates->setText(*m_VyUpdatesText);
        sizeUpdatesLabel();
    }
    const std::string local = email.substr(0, email.find('@'));
    callIsUsernameAvailable(
        RegistrationFormRules::makeLocalValidUsernameSuggestion(local, m_UsernameSuggestions));
}

int RegistrationViewController::uiMode() const
{
    return root() && root()->delegate() ? root()->delegate()->getWEXLAUIMode() : 0;
}

void RegistrationViewController::fitToOrientation()
{
    const int mode = uiMode();
    const bool landscape =
        mode == 1 || (mode == 3 && WEXLA_UniversalUtilities::sharedInstance().isLandscape());
    if (!m_ScrollView || (mode != 1 && mode != 3))
        return;
    // The form's frame for the orientation, kept as the one the reflow derives its height from,
    // so that the Sign up button at the form's foot scrolls into the 320 points of a landscape
    // screen.
    m_ScrollView->setFrame(landscape ? uik::Rect(0, 32, 320, 288) : uik::Rect(0, 32, 320, 338));
    mOriginalScrollViewFrame = m_ScrollView->frame();
}

void RegistrationViewController::orientationChanged()
{
    if (uiMode() != 3)
        return;
    fitToOrientation();
    const bool landscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    if (!webViewController || !webViewController->m_isVisible())
        return;
    const uik::ViewRef document = webViewController->view();
    document->removeFromSuperview();
    uik::View* parent = view()->superview();
    if (!landscape && parent && parent->superview())
        parent = parent->superview();
    if (parent) {
        parent->addSubview(document);
        document->setFrame(landscape ? uik::Rect(0, 0, 320, 320) : uik::Rect(0, 0, 320, 427));
    }
}

// User name.

void RegistrationViewController::callIsUsernameAvailable(const std::string& typed)
{
    const std::string checked =
        RegistrationFormRules::makeLocalValidUsernameSuggestion(typed, m_UsernameSuggestions);
    m_UsernameTypedIn = typed;
    m_UsernameBeingChecked = checked;
    if (root())
        m_MostRecentIsUsernameAvailableRequestId = root()->switchboard().isUsernameAvailable(checked);
}

void RegistrationViewController::setUsernameStatus(const std::string& status, bool red, const char* icon)
{
    if (m_lblUsernameOk) {
        if (red)
            m_lblUsernameOk->setTextColor(K_RED);
        m_lblUsernameOk->setText(status);
    }
    if (m_imvUsernameOk) {
        m_imvUsernameOk->setImage(uik::Image::named(icon));
        m_imvUsernameOk->setHidden(false);
    }
}

void RegistrationViewController::usernameIsAvailable()
{
    const std::string typed = m_UsernameTypedIn.value_or("");
    const std::string checked = m_UsernameBeingChecked.value_or("");
    if (uik::TextMetrics::characterCount(checked) == uik::TextMetrics::characterCount(typed)) {
        mUsernameAvailable = 2;
        setUsernameStatus(mUsernameEditedByUser ? std::string()
                                                : Text(WEXLA_LOGIN_USE_SUGGESTION_OR_CHOOSE_OWN_STR),
                          false, "confirm_verify.png");
    } else {
        mUsernameAvailable = 1;
        setUsernameStatus(Text(WEXLA_LOGIN_TRY_STR) + " " + checked, false, "error.png");
    }
    if (m_txfUsername)
        m_txfUsername->setText(typed);
    m_UsernameTypedIn.reset();
    m_UsernameBeingChecked.reset();
}

void RegistrationViewController::usernameIsNotAvailable(const std::vector<std::string>& suggestions)
{
    std::string status = Text(WEXLA_LOGIN_TRY_STR);
    for (size_t i = 0; i < suggestions.size(); ++i)
        status += " " + suggestions[i] + (i + 1 < suggestions.size() ? "," : "");
    if (m_txfUsername && m_txfUsername->text().empty())
        m_txfUsername->setText(m_UsernameTypedIn.value_or(""));
    setUsernameStatus(status, true, "error.png");
    m_UsernameBeingChecked.reset();
    mUsernameAvailable = 1;
}

void RegistrationViewController::actionUsernameEditDidFinish()
{
    mUsernameEditedByUser = true;
    const std::string typed = text(m_txfUsername);
    const size_t n = uik::TextMetrics::characterCount(typed);
    const size_t f =
        uik::TextMetrics::characterCount(RegistrationFormRules::filterStringToValidCharacters(typed));
    std::optional<int> failure;
    if (m_UsernameSuggestions.count(typed)) {
        if (m_lblUsernameOk)
            m_lblUsernameOk->setText(std::string());
        callIsUsernameAvailable(typed);
        return;
    }
    if (n < RegistrationFormRules::K_MIN_USERNAME || n > RegistrationFormRules::K_MAX_USERNAME) {
        failure = f == n ? WEXLA_ERROR_USERNAME_RESTRICTIONS_STR : WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR;
    } else if (f == n) {
        if (m_lblUsernameOk)
            m_lblUsernameOk->setText(std::string());
        callIsUsernameAvailable(typed);
        return;
    } else {
        failure = WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR;
    }
    setUsernameStatus(Text(*failure), true, "error.png");
    mUsernameAvailable = 1;
}

// Passwords.

void RegistrationViewController::setStatus(const std::shared_ptr<WEXLA_AutoSizeLabel>& label,
                                           const std::shared_ptr<uik::ImageView>& icon,
                                           std::optional<int> failureKey)
{
    if (label) {
        if (failureKey)
            label->setTextColor(K_RED);
        label->setText(failureKey ? Text(*failureKey) : std::string());
    }
    if (icon) {
        icon->setImage(uik::Image::named(failureKey ? "error.png" : "confirm_verify.png"));
        icon->setHidden(false);
    }
}

void RegistrationViewController::actionPasswordEditDidFinish()
{
    const std::string password = text(m_txfPassword);
    const size_t n = uik::TextMetrics::characterCount(password);
    std::optional<int> failure;
    if (n < RegistrationFormRules::K_MIN_PASSWORD || n > RegistrationFormRules::K_MAX_PASSWORD)
        failure = WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR;
    else if (password.find(' ') != std::string::npos)
        failure = WEXLA_ERROR_PASSWORD_CONTAIN_SPACES_STR;
    else if (!WEXLA_Utilities::isValidPasswordCharacters(password))
        failure = WEXLA_ERROR_PASSWORD_INVALID_STR;
    setStatus(m_lblPasswordInfo, m_imvPasswordOk, failure);
    mVerifiedPwd = true;
    if (!mVerifiedPwdConfirm && !text(m_txfPasswordVerify).empty())
        actionPasswordConfirmEditDidFinish();
    mVerifiedPwd = false;
}

void RegistrationViewController::actionPasswordConfirmEditDidFinish()
{
    const std::string password = text(m_txfPassword);
    const std::string confirmation = text(m_txfPasswordVerify);
    const size_t n = uik::TextMetrics::characterCount(confirmation);
    std::optional<int> failure;
    if (password != confirmation)
        failure = WEXLA_ERROR_PASSWORD_DO_NOT_MATCH_STR;
    else if (n < RegistrationFormRules::K_MIN_PASSWORD || n > RegistrationFormRules::K_MAX_PASSWORD)
        failure = WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR;
    else if (!WEXLA_Utilities::isValidPasswordCharacters(password))
        failure = WEXLA_ERROR_PASSWORD_INVALID_STR;
    setStatus(m_lblConfirmError, m_imvConfirmOk, failure);
    mVerifiedPwdConfirm = true;
    if (!mVerifiedPwd && !password.empty())
        actionPasswordEditDidFinish();
    mVerifiedPwdConfirm = false;
}

void RegistrationViewController::actionPasswordEditDidBegin()
{
    if (m_imvConfirmOk)
        m_imvConfirmOk->setImage(nullptr);
    if (m_lblConfirmError)
        m_lblConfirmError->setText(std::string());
    if (hasOptionalFields)
        placeOptionalFields();
    moveDownRemainingFields(m_txfUsername);
}

// Ticks.

void RegistrationViewController::tosClicked()
{
    tosOn = !tosOn;
    if (m_BtnTOS)
        m_BtnTOS->setImage(tosOn ? checkedBox : checkBox, uik::K_CONTROL_STATE_NORMAL);
}

void RegistrationViewController::optInClicked()
{
    mOptInHasBeenClicked = true;
    optInOn = !optInOn;
    if (m_BtnOptIn)
        m_BtnOptIn->setImage(optInOn ? checkedBox : checkBox, uik::K_CONTROL_STATE_NORMAL);
}

void RegistrationViewController::genderMaleClicked()
{
    if (genderFemale) {
        genderFemale = false;
        genderMale = true;
    } else {
        genderMale = !genderMale;
    }
    if (m_BtnGenderMale)
        m_BtnGenderMale->setImage(genderMale ? checkedBox : checkBox, uik::K_CONTROL_STATE_NORMAL);
    if (m_BtnGenderFemale)
        m_BtnGenderFemale->setImage(genderFemale ? checkedBox : checkBox, uik::K_CONTROL_STATE_NORMAL);
}

void RegistrationViewController::genderFemaleClicked()
{
    if (genderMale) {
        genderMale = false;
        genderFemale = true;
    } else {
        genderFemale = !genderFemale;
    }
    if (m_BtnGenderMale)
        m_BtnGenderMale->setImage(genderMale ? checkedBox : checkBox, uik::K_CONTROL_STATE_NORMAL);
    if (m_BtnGenderFemale)
        m_BtnGenderFemale->setImage(genderFemale ? checkedBox : checkBox, uik::K_CONTROL_STATE_NORMAL);
}

void RegistrationViewController::genderClicked()
{
    genderMale = !genderMale;
    if (m_BtnGenderMale)
        m_BtnGenderMale->setImage(genderMale ? formSelected : formDeselected, uik::K_CONTROL_STATE_NORMAL);
    if (m_BtnGenderFemale)
        m_BtnGenderFemale->setImage(genderMale ? formDeselected : formSelected, uik::K_CONTROL_STATE_NORMAL);
}

void RegistrationViewController::applyDefaultOptInCountry(const std::string& countryCode)
{
    optInOn = IsInDefaultOptInCountry(countryCode);
    if (m_BtnOptIn)
        m_BtnOptIn->setImage(optInOn ? checkedBox : checkBox, uik::K_CONTROL_STATE_NORMAL);
}

// Documents.

void RegistrationViewController::requestDocument(const std::string& type)
{
    if (!root())
        return;
    const int requestId = root()->switchboard().getDocument(type);
    root()->showLoadingAlert(Text(WEXLA_ERROR_RETRIEVING_STR), requestId);
}

void RegistrationViewController::actionTOS()
{
    if (m_TOSText)
        displayHTMLModalView(*m_TOSText);
    else
        requestDocument("tos");
}

void RegistrationViewController::actionPrivacy()
{
    if (m_PrivacyText)
        displayHTMLModalView(*m_PrivacyText);
    else
        requestDocument("privacy");
}

void RegistrationViewController::actionLicense()
{
    if (m_LicenseText)
        displayHTMLModalView(*m_LicenseText);
    else
        requestDocument("license");
}

bool RegistrationViewController::shouldStartLoad(uik::WebView&, const std::string& url,
                                                 uik::NavigationType type)
{
    if (url.find(K_PRIVACY_MARKER) != std::string::npos) {
        actionPrivacy();
        return false;
    }
    if (url.find(K_TERMS_MARKER) != std::string::npos) {
        actionTOS();
        return false;
    }
    if (url.find(K_LICENSE_MARKER) != std::string::npos) {
        actionLicense();
        return false;
    }
    // Any other link follows the document view's rule: a tap never loads here, and only an
    // allowed web link leaves for the system.
    RegistrationController* flow = root();
    return HTMLDocumentViewController::decideNavigation(
        flow ? &flow->application() : nullptr, flow ? flow->documentLinks() : LinkPolicy(), url, type);
}

void RegistrationViewController::handleDocument(int requestId, const fnd::Value& data)
{
    const std::string version = fnd::stringValue(Entry(data, "version"));
    const std::string content = fnd::stringValue(Entry(data, "content"));
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t slash = version.find('/', start);
        parts.push_back(
            version.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    const std::string& kind = parts.front();
    if (kind == "termsandconditions" || kind == "webterms") {
        m_TOSVersion = version;
        m_TOSCountry = parts.size() > 1 ? parts[1] : std::string();
        m_TOSLanguage = parts.size() > 2 ? parts[2] : std::string();
        m_TOSText = content;
    } else if (kind == "webprivacy") {
        m_PrivacyText = content;
    } else {
        m_LicenseText = content;
    }
    if (requestId == m_TOSSilentGetRequestId) {
        m_TOSSilentGetRequestId = -1;
        return;
    }
    root()->dismissLoadingAlert();
    displayHTMLModalView(content);
}

// Submission.

void RegistrationViewController::actionSignIn()
{
    hideKeyboard();
    RegistrationController* flow = root();
    if (!flow)
        return;
    RegistrationFormValues values;
    values.age = text(m_txfDateofBirth);
    values.password = text(m_txfPassword);
    values.confirmation = text(m_txfPasswordVerify);
    values.userName = text(m_txfUsername);
    values.tosOn = tosOn;
    values.userNameSuggested = m_UsernameSuggestions.count(values.userName) > 0;
    values.usernameAvailable = mUsernameAvailable;
    values.usernameCheckRunning = m_UsernameBeingChecked.has_value();
    values.hasOptionalFields = hasOptionalFields;
    values.realName = text(m_txfRealname);
    const RegistrationCheckResult result = RegistrationFormRules::check(values, flow->switchboard().now());
    if (result.clearAge && m_txfDateofBirth)
        m_txfDateofBirth->setText(std::string());
    if (result.showConfirmationStatus && m_lblConfirmError)
        m_lblConfirmError->setHidden(false);
    if (result.failures > 0) {
        flow->showAlert(Text(result.failures == 1
                                 ? result.messageKey
                                 : int(WEXLA_ERROR_REGISTRATION_MISSING_MULTIPLE_ITEMS_STR)));
        for (const std::string& label : result.labels)
            flow->logTelemetry(K_TELEMETRY_REGISTRATION_FAILED, RegistrationController::K_KEY_TEXT, label,
                               RegistrationController::K_KEY_TEXT, flow->getWexlaSource());
        return;
    }
    if (hasOptionalFields) {
        m_RealName = text(m_txfRealname);
        m_PhoneNumber = text(m_txfPhoneNumber);
    }
    const int requestId = flow->switchboard().registerWexlaUser(
        values.userName, m_lblEmailId ? m_lblEmailId->text() : std::string(), values.password,
        result.birthDate.value_or(""), m_TOSVersion, "ACTIVE", optInOn, false);
    flow->showLoadingAlert(Text(WEXLA_LOGIN_REGISTERING_NEW_USER_STR), requestId);
}

void RegistrationViewController::actionCancel()
{
    if (root())
        root()->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
}

void RegistrationViewController::logProfileField(const char* field, bool filled)
{
    root()->logTelemetry(K_TELEMETRY_PROFILE_FIELD, K_KEY_FIELD, field, RegistrationController::K_KEY_TEXT,
                         filled ? "Filled In" : "Not Filled In");
}

void RegistrationViewController::handleRegistered(int requestId)
{
    RegistrationController* flow = root();
    flow->dismissLoadingAlert();
    flow->showLoadingAlert(Text(WEXLA_ERROR_RETRIEVING_STR), requestId);
    if (hasOptionalFields) {
        IdentityUserProfile profile;
        profile.gender = genderMale     ? IdentityUserProfile::K_GENDER_MALE
                         : genderFemale ? IdentityUserProfile::K_GENDER_FEMALE
                                        : IdentityUserProfile::K_GENDER_NOT_GIVEN;
        logProfileField("3", genderMale || genderFemale);
        std::string first, last;
        SplitRealName(m_RealName, first, last);
        profile.first_name = first;
        profile.last_name = last;
        logProfileField("1", !first.empty() || !last.empty());
        std::string mobile = m_PhoneNumber;
        if (!mobile.empty())
            if (const std::optional<std::string> formatted =
                    WEXLA_Utilities::sharedInstance().formatPhoneNumber(mobile))
                mobile = *formatted;
        profile.mobileNumber = mobile;
        logProfileField("2", !m_PhoneNumber.empty());
        flow->switchboard().changeUserProfile(profile);
    }
    flow->logWEXLATrackingFunnelEvent("Regist. Success", 2, "2");
    flow->switchboard().setProfilePrivacy(K_DEFAULT_PRIVACY);
    flow->switchboard().changeEmailVisibility(K_DEFAULT_PRIVACY);
    if (!hasOptionalFields)
        finishAsNewUser(std::nullopt);
}

void RegistrationViewController::finishAsNewUser(const std::optional<fnd::Value>& errors)
{
    fnd::Dictionary parameters{{"newuser", "YES"}};
    if (errors)
        parameters.set("errorDictionary", *errors);
    root()->gotoScreen(REG_SCREEN_FINISH, parameters);
}

void RegistrationViewController::handleRegisterWexlaUserError(RegistrationController& flow,
                                                              const fnd::Value& code)
{
    const int key = RegistrationFormRules::registerErrorMessageKey(fnd::intValue(code));
    if (key >= 0)
        flow.showAlert(Text(key), std::nullopt);
    else
        flow.showGenericNetworkAlertWithErrorCode(code);
}

void RegistrationViewController::handleEventCallBackWithEvent(int event, int requestId,
                                                              const fnd::Value& data)
{
    RegistrationController* flow = root();
    if (!flow)
        return;
    switch (event) {
    case K_EVENT_USERNAME_AVAILABILITY: {
        if (requestId != m_MostRecentIsUsernameAvailableRequestId)
            return;
        if (fnd::boolValue(Entry(data, "available"))) {
            usernameIsAvailable();
            return;
        }
        const std::vector<std::string> suggestions = Texts(Entry(data, "suggestedUsernames"));
        m_UsernameSuggestions.insert(suggestions.begin(), suggestions.end());
        if (!mUsernameEditedByUser && !suggestions.empty()) {
            m_UsernameBeingChecked = suggestions.front();
            m_UsernameTypedIn = suggestions.front();
            usernameIsAvailable();
        } else {
            usernameIsNotAvailable(suggestions);
        }
        return;
    }
    case K_EVENT_USERNAME_AVAILABILITY_FAILED:
        flow->showGenericNetworkAlertWithErrorCode(Entry(data, "errorCode"));
        return;
    case K_EVENT_DOCUMENT:
        handleDocument(requestId, data);
        return;
    case K_EVENT_DOCUMENT_FAILED:
        flow->dismissLoadingAlert();
        flow->showGenericNetworkAlertWithErrorCode(Entry(data, "errorCode"));
        return;
    case K_EVENT_OPTIONAL_FIELDS: {
        std::vector<std::shared_ptr<OptionalRegistrationField>> fields;
        if (const fnd::Array* list = Entry(data, "optionalRegistrationFieldsData").asArray())
            for (const fnd::Value& item : *list)
                if (auto field = item.asObjectOf<OptionalRegistrationField>())
                    fields.push_back(std::move(field));
        if (fields.empty())
            return;
        mOptionalFields = fields;
        hasOptionalFields = true;
        addOptionalFields(fields);
        return;
    }
    case K_EVENT_OPTIONAL_FIELDS_FAILED:
        moveDownRemainingFields(m_txfUsername);
        return;
    case K_EVENT_LOCATION:
        if (!mOptInHasBeenClicked)
            applyDefaultOptInCountry(fnd::stringValue(data));
        return;
    case K_EVENT_USER_REGISTERED:
        handleRegistered(requestId);
        return;
    case K_EVENT_PROFILE_CHANGED:
        flow->dismissLoadingAlert();
        finishAsNewUser(std::nullopt);
        return;
    case K_EVENT_PROFILE_CHANGE_FAILED:
        flow->dismissLoadingAlert();
        finishAsNewUser(data);
        return;
    case K_EVENT_USER_REGISTRATION_FAILED: {
        const fnd::Value& code = Entry(data, "errorCode");
        flow->logTelemetry(K_TELEMETRY_REGISTRATION_FAILED, RegistrationController::K_KEY_TEXT,
                           RegistrationFormRules::getRegisterWexlaUserErrorString(fnd::intValue(code)),
                           RegistrationController::K_KEY_TEXT, flow->getWexlaSource());
        flow->dismissLoadingAlert();
        handleRegisterWexlaUserError(*flow, code);
        return;
    }
    default:
        return;
    }
}

} // namespace zelk

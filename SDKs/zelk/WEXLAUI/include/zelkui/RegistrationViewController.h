#pragma once
// The account flow's registration screen: no account has the address the player entered, and the
// player creates one. It proposes a user name made from the address and checks the names with
// the server while the player edits them (only the latest check's answer counts), checks the
// password, its confirmation and the age as the player leaves each field, asks the server for
// the optional rows (real name, mobile number, gender) and the legal documents, defaults the
// marketing opt-in from the player's country, and registers the account; after the registration
// it stores the optional profile data, sets the default privacy and finishes the flow as a new
// user.
//
// The form is one tall column in a scroll view: the optional rows are built under the user name,
// every row is stacked again when a status label changes height, and the field being edited is
// kept above the keyboard (the keyboard's show and hide notifications of the default centre).
// The password goes to the registration request only, never to a log, a file or telemetry. Made
// from the layout "RegistrationViewController". Main thread only.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fnd/NotificationCenter.h"
#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/ScrollView.h"
#include "uik/TextField.h"
#include "uik/ViewController.h"
#include "uik/WebView.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelkui/HTMLDocumentViewController.h"
#include "zelkui/RegistrationFormRules.h"
#include "zelkui/RegistrationProtocol.h"
#include "zelkui/WEXLA_AutoSizeLabel.h"

namespace zelk {

class RegistrationViewController : public uik::ViewController,
                                   public RegistrationProtocol,
                                   public uik::TextFieldDelegate,
                                   public uik::WebViewDelegate,
                                   public WEXLA_AutoSizeLabelDelegate {
public:
    // The addresses the agreement text's links carry; they never leave the device.
    static constexpr const char* K_PRIVACY_MARKER = "zelk-doc://privacy";
    static constexpr const char* K_TERMS_MARKER = "zelk-doc://terms";
    static constexpr const char* K_LICENSE_MARKER = "zelk-doc://license";
    static constexpr int K_TELEMETRY_PROFILE_FIELD = 80035;
    static constexpr int K_TELEMETRY_REGISTRATION_FAILED = 80036;

    static const char* getNibName() { return "RegistrationViewController"; }
    RegistrationViewController();
    ~RegistrationViewController() override;

    // RegistrationProtocol.
    void setRootControllerDelegate(RegistrationController* root) override { rootControllerDelegate = root; }
    // "email" and "regMessage", then the proposal made from the address.
    void setParameters(const std::optional<fnd::Dictionary>& parameters) override;
    void orientationChanged() override;
    void viewWillAppear(bool animated) override;
    void handleEventCallBackWithEvent(int event, int requestId, const fnd::Value& data) override;

    // User actions.
    void actionSignIn();
    void actionCancel();
    void actionBack() { actionCancel(); }
    void actionTOS();
    void actionPrivacy();
    void actionLicense();
    void tosClicked();
    void optInClicked();
    void genderMaleClicked();
    void genderFemaleClicked();
    void genderClicked();
    void actionUsernameEditDidFinish();
    void actionPasswordEditDidBegin();
    void actionPasswordEditDidFinish();
    void actionPasswordConfirmEditDidFinish();
    void backTouchDown();
    void didStartKeyboard();
    void hideKeyboard();
    void applyDefaultOptInCountry(const std::string& countryCode);
    // A registration refusal: its message, or the network alert for a code without one.
    static void handleRegisterWexlaUserError(RegistrationController& flow, const fnd::Value& code);

    // User-name checks.
    void callIsUsernameAvailable(const std::string& typed);
    void usernameIsAvailable();
    void usernameIsNotAvailable(const std::vector<std::string>& suggestions);

    // Layout (the optional rows, stacking, keyboard).
    void addOptionalFields(const std::vector<std::shared_ptr<OptionalRegistrationField>>& fields);
    void moveDownRemainingFields(const std::shared_ptr<uik::TextField>& anchor);
    void autoLabelChangedSize(WEXLA_AutoSizeLabel& label) override;
    double keyboardOffsetSize() const;
    void keyboardOffsetScrollViewContent(bool add);
    void keyboardWillShow(const fnd::Notification& notification);
    void keyboardDidHide(const fnd::Notification& notification);
    void scrollAboveKeyboard(uik::Point base);
    void displayHTMLModalView(const std::string& html);

    // Text-field and web-view delegate.
    void textFieldDidBeginEditing(uik::TextField& field) override;
    void textFieldDidEndEditing(uik::TextField& field) override;
    bool textFieldShouldReturn(uik::TextField&) override { return true; }
    bool shouldChangeCharacters(uik::TextField& field, size_t location, size_t length,
                                const std::string& replacement) override;
    void textFieldDidEndEditingOnExitKeyboard(uik::TextField& field);
    bool shouldStartLoad(uik::WebView& webView, const std::string& url, uik::NavigationType type) override;

    // State, for the flow and tests.
    int usernameAvailable() const { return mUsernameAvailable; }
    bool isTosOn() const { return tosOn; }
    bool isOptInOn() const { return optInOn; }
    bool isGenderMale() const { return genderMale; }
    bool isGenderFemale() const { return genderFemale; }
    bool hasOptional() const { return hasOptionalFields; }
    int optionalFieldsCount() const { return mOptionalFieldsCount; }
    double rowStep() const { return mTextFieldHeight; }
    double keyboardScrollViewOffset() const
    {
        return mAddedKeyboardScrollViewOffset ? mKeyboardScrollViewOffset : 0.0;
    }
    const std::optional<std::string>& usernameBeingChecked() const { return m_UsernameBeingChecked; }
    const std::set<std::string>& usernameSuggestions() const { return m_UsernameSuggestions; }
    const std::string& preferredLanguage() const { return m_PreferredLanguage; }
    const std::shared_ptr<HTMLDocumentViewController>& documentView() const { return webViewController; }

    // Outlets of the layout.
    std::shared_ptr<uik::ScrollView> m_ScrollView;
    std::shared_ptr<uik::View> mViewContainer, m_BackView;
    std::shared_ptr<uik::ImageView> m_imageBkg, m_imageBkgBottom, m_imvUsernameOk, m_imvPasswordOk,
        m_imvConfirmOk;
    std::shared_ptr<uik::Label> m_lblPageTitle, m_lblEmail, m_lblEmailId, m_lblUsername, m_lblRealname,
        m_lblPassword, m_lblConfirm, m_lblBirthDate, m_lblAllowText, m_LblCancel, m_lblInfoMessageBottom;
    std::shared_ptr<WEXLA_AutoSizeLabel> m_lblUsernameOk, m_lblPasswordInfo, m_lblConfirmError,
        m_lblVyUpdates;
    std::shared_ptr<uik::TextField> m_txfUsername, m_txfPassword, m_txfPasswordVerify, m_txfDateofBirth;
    std::shared_ptr<uik::WebView> m_TOSWebView;
    std::shared_ptr<uik::Button> m_BtnTOS, m_BtnOptIn, m_BtnSignUp, m_BtnCancel, m_btnHideKeyboard;
    // The optional rows, built on the server's list.
    std::shared_ptr<uik::TextField> m_txfRealname, m_txfPhoneNumber;
    std::shared_ptr<uik::Label> m_lblPhoneNumber, m_lblGender, m_lblMale, m_lblFemale;
    std::shared_ptr<WEXLA_AutoSizeLabel> m_lblRealnameInfo, m_lblPhoneInfo, m_lblGenderInfo, m_lblOptionalMsg;
    std::shared_ptr<uik::Button> m_BtnGenderMale, m_BtnGenderFemale;

protected:
    void viewDidLoad() override;

private:
    struct OptionalRow {
        int type = 0;
        std::shared_ptr<uik::View> field;
        std::shared_ptr<uik::Label> caption;
        std::shared_ptr<WEXLA_AutoSizeLabel> info;
    };

    RegistrationController* root() const { return rootControllerDelegate; }
    void setStatus(const std::shared_ptr<WEXLA_AutoSizeLabel>& label,
                   const std::shared_ptr<uik::ImageView>& icon, std::optional<int> failureKey);
    void setUsernameStatus(const std::string& text, bool red, const char* icon);
    void sizeUpdatesLabel();
    int uiMode() const;
    // The loading's steps: the keyboard's notifications; the loaded layout's distances between the
    // rows, kept for stacking the optional rows; empty statuses, the optional rows' hidden info
    // labels and the initial state; the preferred language and the terms, fetched silently; the
    // agreement text with its links; the opt-in's default from the country, or the country asked.
    void observeKeyboard(const std::weak_ptr<RegistrationViewController>& weak);
    void measureLoadedLayout();
    void clearFormState();
    void askForLanguageAndTerms(RegistrationController& flow);
    void showAgreement(const std::weak_ptr<RegistrationViewController>& weak);
    void defaultOptInFromCountry(RegistrationController& flow);
    // Lays the form out for the orientation the UI is in (modes 1 and 3).
    void fitToOrientation();
    void rebuildBackButton(bool pressed);
    void requestDocument(const std::string& type);
    void handleDocument(int requestId, const fnd::Value& data);
    void handleRegistered(int requestId);
    void finishAsNewUser(const std::optional<fnd::Value>& errors);
    void logProfileField(const char* field, bool filled);
    void placeOptionalFields();
    // How far the label (plus the spacing) reaches below one row step from the row's top.
    double overflow(const uik::View& label, double rowTop) const;
    std::shared_ptr<uik::TextField> makeOptionalField(const uik::Rect& frame);
    // An optional row's caption: the user name caption's look, right aligned, on the form.
    std::shared_ptr<uik::Label> makeOptionalCaption(const uik::Rect& frame, const fnd::Value& text);
    // The optional row placed last of a type before this one; none for the first.
    const OptionalRow* optionalRowBefore(int type) const;
    // The real name (type 1) or phone (type 2) row, one step below the row before it.
    OptionalRow addOptionalTextRow(const OptionalRegistrationField& field, const uik::Rect& prevField,
                                   const uik::Rect& prevCaption);
    // The gender row (type 3): two check boxes with their captions.
    OptionalRow addGenderRow(const OptionalRegistrationField& field, const uik::Rect& prevField,
                             const uik::Rect& prevCaption);
    std::shared_ptr<uik::Button> makeGenderBox(double x, double y,
                                               void (RegistrationViewController::*action)());
    // The "optional" note beside the date of birth.
    void showOptionalMessage();
    std::shared_ptr<WEXLA_AutoSizeLabel> makeInfoLabel(const uik::Rect& frame);
    void placeGenderRow(double rowTop, double x);
    std::vector<std::shared_ptr<uik::TextField>> keyboardFields() const;
    std::string text(const std::shared_ptr<uik::TextField>& field) const
    {
        return field ? field->text() : std::string();
    }
    bool isPhone() const;

    RegistrationController* rootControllerDelegate = nullptr;
    // User name.
    std::optional<std::string> m_UsernameTypedIn;
    std::optional<std::string> m_UsernameBeingChecked;
    std::set<std::string> m_UsernameSuggestions;
    int m_MostRecentIsUsernameAvailableRequestId = 0;
    bool mUsernameEditedByUser = false;
    int mUsernameAvailable = 0;
    bool mVerifiedPwd = false;
    bool mVerifiedPwdConfirm = false;
    // Ticks.
    bool tosOn = false;
    bool optInOn = false;
    bool mOptInHasBeenClicked = false;
    bool genderMale = false;
    bool genderFemale = false;
    // Optional rows and values.
    bool hasOptionalFields = false;
    std::vector<std::shared_ptr<OptionalRegistrationField>> mOptionalFields;
    std::vector<OptionalRow> mOptionalRows;
    std::string m_RealName, m_PhoneNumber;
    // Documents.
    std::optional<std::string> m_TOSText, m_PrivacyText, m_LicenseText;
    std::string m_TOSVersion, m_TOSCountry, m_TOSLanguage;
    int m_TOSSilentGetRequestId = -1;
    std::string m_PreferredLanguage = "en";
    std::optional<std::string> m_VyUpdatesText;
    std::shared_ptr<HTMLDocumentViewController> webViewController;
    uik::ImageRef checkBox, checkedBox, formSelected, formDeselected;
    // Layout measures.
    double mTextFieldSpacing = 2.0;
    double mTextFieldHeight = 0.0;
    uik::Size mOriginalInfoSize;
    int mOptionalFieldsCount = 0;
    double mOptionalExtraSpacing = 0.0;
    double mTosOffset = 0.0, mTosBtnOffset = 0.0, mUpdatesOffset = 0.0, mUpdatesBtnOffset = 0.0;
    double mCancelButtonOffset = 0.0, mLastLabelOffset = 0.0;
    uik::Rect mOriginalScrollViewFrame;
    uik::Size mKeyboardSize;
    uik::Point mPrevContentOffset, mPrevKeyboardContentOffset;
    double mKeyboardScrollViewOffset = 0.0;
    bool mAddedKeyboardScrollViewOffset = false;
    uik::TextField* mCurrentEditingTextField = nullptr;
    fnd::NotificationCenter::ObserverId mShowObserver = 0, mHideObserver = 0;
};

} // namespace zelk

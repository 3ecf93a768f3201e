#pragma once
// The root of the account flow: a view over the social UI's content area through which a player
// who is not signed in enters an e-mail address, signs in, registers, recovers a password or
// completes an account. It shows one account screen at a time (1 enter e-mail, 2 registration, 3
// sign-in, 5 recover password, 6 set up account; 0 hands a signed-in player back to the main
// controller and otherwise shows the enter-e-mail screen), puts its own loading and error pop-ups
// over the screen, records the flow's telemetry funnel, and passes every SDK answer of owner 4 to
// the screen on display; the SDK's general, server and Pelmar server errors it answers itself with
// the network alert.
//
// One controller lives at a time: start() makes it the one GetGlobalViewController answers, and
// its destruction forgets it, after which owner-4 events are dropped. Not owned: the switchboard
// and the delegate (the main controller), which outlive it.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fnd/Device.h"
#include "fnd/Value.h"
#include "uik/View.h"
#include "uik/ViewController.h"
#include "zelkpromo/LinkPolicy.h"
#include "zelkui/RegistrationProtocol.h"
#include "zelkui/RegistrationSwitchboard.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"

namespace zelk {

enum {
    REG_SCREEN_FINISH = 0,
    REG_SCREEN_ENTER_EMAIL = 1,
    REG_SCREEN_REGISTER = 2,
    REG_SCREEN_SIGN_IN = 3,
    REG_SCREEN_RECOVER_PASSWORD = 5,
    REG_SCREEN_SETUP_ACCOUNT = 6,
};

struct RegistrationControllerSetup {
    RegistrationSwitchboard* switchboard = nullptr;
    // Where the legal documents' allowed web links open; may be null (they go nowhere).
    fnd::Application* application = nullptr;
    // The web links a legal document may hand to the application.
    LinkPolicy documentLinks;
};

class RegistrationController : public uik::View,
                               public WEXLA_PopupErrorMessageDelegate,
                               public WEXLA_PopupResultsLoadingDelegate {
public:
    // Telemetry event types and keys of the flow.
    static constexpr int K_FUNNEL_SIGN_UP = 80034;
    static constexpr int K_FUNNEL_SIGN_IN = 80037;
    static constexpr int K_FUNNEL_RECOVER = 80053;
    static constexpr int K_TELEMETRY_NETWORK = 80055;
    static constexpr int K_KEY_TEXT = 15;

    explicit RegistrationController(RegistrationControllerSetup setup);
    ~RegistrationController() override;

    void setDelegate(RegistrationControllerDelegate* delegate) { mpDelegate = delegate; }
    RegistrationControllerDelegate* delegate() const { return mpDelegate; }
    // Becomes the live controller, registers the owner-4 handler and shows the enter-e-mail screen.
    void start(const std::string& source);
    bool isLoading() const { return m_LoadingView != nullptr; }
    int getCurrentScreen() const { return m_eCurrentScreen; }
    // The parameters the screen on display was chosen with.
    const std::optional<fnd::Dictionary>& screenParameters() const { return m_ScreenParameters; }
    void cancelLoading();
    // The platform's back on the flow: a loading panel is cancelled; the sign-in, registration and
    // password screens go back to the e-mail screen as their own back and cancel buttons do; from
    // the e-mail and account set-up screens the player leaves for the game, as the logo does.
    void goBack();
    void orientationChanged();
    void viewWillAppear(bool animated);

    // What the screens call.
    void gotoScreen(int screen, const std::optional<fnd::Dictionary>& parameters);
    void showLoadingAlert(const std::string& title, int requestId);
    void dismissLoadingAlert() { closeLoadingView(); }
    void closeLoadingView();
    void closeErrorView();
    void showAlert(const std::optional<std::string>& message) { showAlert(message, std::nullopt); }
    void showAlert(const std::optional<std::string>& message, const std::optional<std::string>& title);
    void showGenericNetworkAlertWithErrorCode(const fnd::Value& code);
    void cancelRegistration();
    static bool validateEmail(const std::string& text);
    const std::string& getWexlaSource() const { return mWEXLAUISource; }
    void setWEXLATrackingFunnelType(int type) { mWEXLATrackingFunnelType = type; }
    int trackingFunnelType() const { return mWEXLATrackingFunnelType; }
    void logWEXLATrackingFunnelEvent(const std::string& event, int stepNumber, const std::string& stepLabel);
    uik::ViewController* getSubState() const { return m_CurrentViewController.get(); }
    RegistrationSwitchboard& switchboard() const { return *mSetup.switchboard; }
    // What the legal-document views open links with.
    fnd::Application& application() { return mSetup.application ? *mSetup.application : mNoApplication; }
    const LinkPolicy& documentLinks() const { return mSetup.documentLinks; }
    // Telemetry dated now.
    void logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                      const std::string& value2) const;
    void printLog(const std::string& line) const { mSetup.switchboard->printLog(line); }

    // The owner-4 handler: general errors here, every other event to the screen on display.
    void handleEvent(int event, int requestId, const fnd::Value& data);
    // The root's own answers while no screen is on display.
    void handleEventCallBackWithEvent(int event, int requestId, const fnd::Value& data);

    // Pop-up callbacks.
    bool errorPopupClickedButtonAtIndex(int index) override;
    void resultsLoadingCancelled() override;

    // For tests.
    const std::shared_ptr<WEXLA_PopupResultsLoadingViewController>& loadingView() const
    {
        return m_LoadingView;
    }
    const std::shared_ptr<WEXLA_PopupErrorMessageViewController>& errorView() const { return m_ErrorView; }
    int waitingRequestId() const { return m_WaitingRequestId; }
    bool networkError() const { return mbNetworkError; }

private:
    // A screen's view made no taller than the flow (the landscape flow is 320 points high).
    void fitScreenView(uik::View& screen) const;
    std::shared_ptr<uik::ViewController> makeScreen(int screen);
    RegistrationProtocol* currentScreen() const;
    void enableScreenTouches(bool enable);
    std::weak_ptr<RegistrationController> weakSelf();

    RegistrationControllerSetup mSetup;
    RegistrationControllerDelegate* mpDelegate = nullptr;
    std::optional<fnd::Dictionary> m_ScreenParameters;
    int m_eCurrentScreen = REG_SCREEN_FINISH;
    std::shared_ptr<uik::ViewController> m_CurrentViewController;
    std::shared_ptr<WEXLA_PopupResultsLoadingViewController> m_LoadingView;
    std::shared_ptr<WEXLA_PopupErrorMessageViewController> m_ErrorView;
    int m_WaitingRequestId = 0;
    bool mbNetworkError = false;
    std::string mWEXLAUISource;
    int mWEXLATrackingFunnelType = 0;
    uik::Rect mOriginalLoadingViewRect;
    // Stands in when the host gives no application: it records and opens nothing.
    fnd::Application mNoApplication;
};

// The live account-flow controller, or null.
RegistrationController* GetGlobalViewController();

} // namespace zelk

#pragma once
// The pop-ups' tests: a host that records what the pop-ups ask of it over a 320 x 480 parent view
// (pop-ups centred in it, as on a phone in portrait), the texts the pop-ups show in the English
// table, the layouts and the lights' pictures registered, and the shared pop-up manager, its host
// and its cancel hook reset after each test.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "zelkui/WEXLA_PopupHost.h"
#include "WEXLA_PopupMessageManager.h"

namespace uiTest {

struct TelemetryCall {
    int type;
    int keyType1;
    std::string value1;
    int keyType2;
    std::optional<std::string> value2;
};

class FakePopupHost : public zelk::WEXLA_PopupHost {
public:
    virtual ~FakePopupHost() = default;
    uik::View* popupParentView() override;
    uik::Rect getLoadingPopupRect(const uik::Rect& popup) const override;
    void closePopupErrorMessage() override;
    void closePopupMessage() override;
    void disableButtonsWhileLoading() override;
    bool isRegUIShowing() const override;
    int regCurrentScreen() const override;
    int getCurrentScreen() const override;
    bool isPelmarLogoDisabled() const override;
    void logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                      const std::optional<std::string>& value2) override;
    void printLog(const std::string& line) const override;
    std::weak_ptr<zelk::WEXLA_PopupErrorMessageDelegate> popupDelegate() override;

    size_t count(const std::string& call) const;

    uik::ViewRef mView = uik::make<uik::View>(uik::Rect(0, 0, 320, 480));
    std::vector<std::string> mCalls;
    std::vector<TelemetryCall> mTelemetry;
    mutable std::vector<std::string> mLog;
    std::shared_ptr<zelk::WEXLA_PopupErrorMessageDelegate> mDelegate;
    bool mbRegShowing = false;
    int miRegScreen = 1;
    int miScreen = 1;
    bool mbLogoDisabled = false;
};

constexpr const char* K_POPUP_TABLE = "WEXLA_LOGIN_SOMETHING_WENT_WRONG_STR=Something went wrong\n"
                                      "WEXLA_ERROR_UNEXPECTED_ERROR_STR=An unexpected error occurred\n"
                                      "WEXLA_LOGIN_OK_STR=OK\n"
                                      "WEXLA_ERROR_ERROR_TITLE_STR=Error\n"
                                      "WEXLA_NEWS_DISMISS_STR=Dismiss\n"
                                      "WEXLA_GMAIL_DONE_STR=Done\n";

class PopupFixture : public testing::Test {
protected:
    PopupFixture();
    ~PopupFixture() override;

    static zelk::WEXLA_PopupMessageManager& manager()
    {
        return zelk::WEXLA_PopupMessageManager::getSharedInstance();
    }
    // The place of the view among the parent's subviews, back to front; -1 when it is not there.
    int indexInParent(const uik::ViewRef& view) const;

    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    FakePopupHost mHost;
};

} // namespace uiTest

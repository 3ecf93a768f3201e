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
#include "zelkui/WEXLA_PopupMessageManager.h"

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
    uik::View* popupParentView() override { return mView.get(); }
    uik::Rect getLoadingPopupRect(const uik::Rect& popup) const override
    {
        const double height = std::min(popup.size.height, 480.0);
        return {(320.0 - popup.size.width) / 2.0, (480.0 - height) / 2.0, popup.size.width, height};
    }
    void closePopupErrorMessage() override { mCalls.push_back("closePopupErrorMessage"); }
    void closePopupMessage() override { mCalls.push_back("closePopupMessage"); }
    void disableButtonsWhileLoading() override { mCalls.push_back("disableButtonsWhileLoading"); }
    bool isRegUIShowing() const override { return mbRegShowing; }
    int regCurrentScreen() const override { return miRegScreen; }
    int getCurrentScreen() const override { return miScreen; }
    bool isPelmarLogoDisabled() const override { return mbLogoDisabled; }
    void logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                      const std::optional<std::string>& value2) override
    {
        mTelemetry.push_back({type, keyType1, value1, keyType2, value2});
        mCalls.push_back("telemetry");
    }
    void printLog(const std::string& line) const override { mLog.push_back(line); }
    std::weak_ptr<zelk::WEXLA_PopupErrorMessageDelegate> popupDelegate() override { return mDelegate; }

    size_t count(const std::string& call) const
    {
        return size_t(std::count(mCalls.begin(), mCalls.end(), call));
    }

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
    PopupFixture()
    {
        mpBundle = uiTest::UseEnglishStrings(mFolder, K_POPUP_TABLE);
        zelk::RegisterWEXLAUILayouts();
        uik::Image::registerNamed("loading_progress_blue.png", uik::Size{20, 20});
        uik::Image::registerNamed("loading_progress_grey.png", uik::Size{20, 20});
        zelk::WEXLA_PopupMessageManager::setHost(&mHost);
    }
    ~PopupFixture() override
    {
        zelk::WEXLA_PopupMessageManager::freeSharedInstance();
        zelk::WEXLA_PopupMessageManager::setHost(nullptr);
        zelk::WEXLA_PopupMessageManager::setCancelHook({});
        ResetUiState();
    }

    static zelk::WEXLA_PopupMessageManager& manager()
    {
        return zelk::WEXLA_PopupMessageManager::getSharedInstance();
    }
    // The place of the view among the parent's subviews, back to front; -1 when it is not there.
    int indexInParent(const uik::ViewRef& view) const
    {
        const auto& subviews = mHost.mView->subviews();
        const auto found = std::find(subviews.begin(), subviews.end(), view);
        return found == subviews.end() ? -1 : int(found - subviews.begin());
    }

    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    FakePopupHost mHost;
};

} // namespace uiTest

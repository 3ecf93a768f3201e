/*
 * Turns the pop-ups' questions into recorded lines and answers them from plain fields that a test
 * may change between steps. The fixture installs the texts, layouts and pictures first and only
 * then gives the host to the shared manager, so that a pop-up made by a test finds what it draws
 * with. The destructor takes the shared state down again before the fixture's own members go.
 */
#include "PopupFixture.h"

#include <algorithm>

namespace uiTest {

uik::View* FakePopupHost::popupParentView()
{
    return mView.get();
}

// Takes only the size from the argument; its origin plays no part. A 200 x 100 pop-up lands at
// 60,190, while one 600 high is cut to 480 and starts at y 0.
uik::Rect FakePopupHost::getLoadingPopupRect(const uik::Rect& popup) const
{
    const double height = std::min(popup.size.height, 480.0);
    return {(320.0 - popup.size.width) / 2.0, (480.0 - height) / 2.0, popup.size.width, height};
}

void FakePopupHost::closePopupErrorMessage()
{
    mCalls.push_back("closePopupErrorMessage");
}

void FakePopupHost::closePopupMessage()
{
    mCalls.push_back("closePopupMessage");
}

void FakePopupHost::disableButtonsWhileLoading()
{
    mCalls.push_back("disableButtonsWhileLoading");
}

bool FakePopupHost::isRegUIShowing() const
{
    return mbRegShowing;
}

int FakePopupHost::regCurrentScreen() const
{
    return miRegScreen;
}

int FakePopupHost::getCurrentScreen() const
{
    return miScreen;
}

bool FakePopupHost::isPelmarLogoDisabled() const
{
    return mbLogoDisabled;
}

void FakePopupHost::logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                                 const std::optional<std::string>& value2)
{
    // The values go to mTelemetry; the bare word in mCalls keeps the place of the record among the
    // other calls.
    mTelemetry.push_back({type, keyType1, value1, keyType2, value2});
    mCalls.push_back("telemetry");
}

void FakePopupHost::printLog(const std::string& line) const
{
    mLog.push_back(line);
}

std::weak_ptr<zelk::WEXLA_PopupErrorMessageDelegate> FakePopupHost::popupDelegate()
{
    return mDelegate;
}

size_t FakePopupHost::count(const std::string& call) const
{
    return size_t(std::count(mCalls.begin(), mCalls.end(), call));
}

PopupFixture::PopupFixture()
{
    mpBundle = uiTest::UseEnglishStrings(mFolder, K_POPUP_TABLE);
    zelk::RegisterWEXLAUILayouts();
    uik::Image::registerNamed("loading_progress_blue.png", uik::Size{20, 20});
    uik::Image::registerNamed("loading_progress_grey.png", uik::Size{20, 20});
    zelk::WEXLA_PopupMessageManager::setHost(&mHost);
}

PopupFixture::~PopupFixture()
{
    zelk::WEXLA_PopupMessageManager::freeSharedInstance();
    // mHost dies with the fixture's members after this body, so the manager's static pointer to it
    // has to be cleared here.
    zelk::WEXLA_PopupMessageManager::setHost(nullptr);
    zelk::WEXLA_PopupMessageManager::setCancelHook({});
    ResetUiState();
}

int PopupFixture::indexInParent(const uik::ViewRef& view) const
{
    const auto& subviews = mHost.mView->subviews();
    const auto found = std::find(subviews.begin(), subviews.end(), view);
    return found == subviews.end() ? -1 : int(found - subviews.begin());
}

} // namespace uiTest

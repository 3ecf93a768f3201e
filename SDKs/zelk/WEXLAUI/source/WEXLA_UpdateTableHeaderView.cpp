/*
 * Shows the state of a pull-to-refresh table in a header: a status text, a spinner and the time of
 * the last update. Callers drive it through setStatus and toggleActivityView, and the status kept
 * here is what the table's controller reads back.
 */
#include "zelkui/WEXLA_UpdateTableHeaderView.h"

#include "fnd/DateFormatter.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_UpdateTableHeaderView::initialize(uik::Color textColor)
{
    const uik::Rect f = frame();
    // Placed just above the content's origin: a header 60 high gets y = -60 and comes into view
    // only when the list is pulled down.
    setFrame(uik::Rect(0.0, -f.size.height, f.size.width, f.size.height));
    setStatus(K_STATUS_PULL);
    for (const auto& label : {mLastUpdateTimeLblView, mStatusLblView})
        if (label)
            label->setTextColor(textColor);
}

void WEXLA_UpdateTableHeaderView::setStatus(int status)
{
    int key = -1;
    if (status == K_STATUS_PULL)
        key = WEXLA_NEWS_PULLDOWN_TO_UPDATE_STR;
    else if (status == K_STATUS_LOADING)
        key = WEXLA_PROFILE_SETTINGS_LOADING_STR;
    else if (status == K_STATUS_RELEASE)
        key = WEXLA_NEWS_RELEASE_TO_UPDATE_STR;
    // An unknown status leaves the old text on the label but is still stored below.
    if (key >= 0 && mStatusLblView)
        mStatusLblView->setText(WEXLA_StringManager::getSharedInstance().getStringWithKey(key));
    mCurrentStatus = status;
}

void WEXLA_UpdateTableHeaderView::toggleActivityView(bool on)
{
    if (on) {
        if (mActivityView)
            mActivityView->startAnimating();
        // Only switching on changes the status; after switching off, the caller sets the next one.
        setStatus(K_STATUS_LOADING);
    } else if (mActivityView) {
        mActivityView->stopAnimating();
    }
}

void WEXLA_UpdateTableHeaderView::setMLastUpdateDate(std::optional<fnd::Date> date)
{
    mLastUpdateDate = date;
    WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    std::string text;
    if (date) {
        // The language's own pattern from the text table; the platform's English short styles
        // when the table has none.
        const std::string pattern = strings.getStringWithKey(WEXLA_NEWS_LAST_UPDATE_TIME_FORMAT_STR);
        const fnd::DateFormatter format = pattern.empty()
                                              ? fnd::DateFormatter::shortDateAndTime()
                                              : fnd::DateFormatter(pattern, fnd::TimeZone::system());
        const std::string when = format.stringFromDate(*date);
        // A substitution that yields nothing leaves the label empty.
        text = strings.getStringWithKeyAndData(WEXLA_NEWS_LAST_UPDATE_STR, "%TIME%", when)
                   .value_or(std::string());
    } else {
        text = strings.getStringWithKey(WEXLA_NEWS_LASTUPDATE_NEVER_STR);
    }
    if (mLastUpdateTimeLblView)
        mLastUpdateTimeLblView->setText(text);
    // The status does not change; this writes its text again from the string table.
    setStatus(mCurrentStatus);
}

} // namespace zelk

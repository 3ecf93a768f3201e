#pragma once
// The pull-down-to-refresh header above a list's first row: a status line (release to update,
// pull down to update, loading), the time of the last completed refresh and an activity
// indicator. Made from the "WEXLA_UpdateTableHeaderView" layout. Texts come from the string
// manager. Main thread only.

#include <memory>
#include <optional>

#include "fnd/Date.h"
#include "uik/ActivityIndicator.h"
#include "uik/Label.h"

namespace zelk {

class WEXLA_UpdateTableHeaderView : public uik::View {
public:
    static constexpr int K_STATUS_RELEASE = 0;
    static constexpr int K_STATUS_PULL = 1;
    static constexpr int K_STATUS_LOADING = 2;

    using uik::View::View;

    // Moves just above the table's content, shows the pull text and colours both lines.
    void initialize(uik::Color textColor);
    // 0, 1 and 2 change the status line; any value is kept.
    void setStatus(int status);
    int getStatus() const { return mCurrentStatus; }
    // True also sets the loading status; false only stops the indicator.
    void toggleActivityView(bool on);
    // Shows the date in the system zone by the language's pattern from the text table (the
    // platform's English short date and time styles when it has none), or the never-updated text;
    // then refreshes the status line.
    void setMLastUpdateDate(std::optional<fnd::Date> date);
    const std::optional<fnd::Date>& lastUpdateDate() const { return mLastUpdateDate; }

    // Outlets.
    std::shared_ptr<uik::Label> mLastUpdateTimeLblView;
    std::shared_ptr<uik::Label> mStatusLblView;
    std::shared_ptr<uik::ActivityIndicator> mActivityView;

private:
    std::optional<fnd::Date> mLastUpdateDate;
    int mCurrentStatus = K_STATUS_PULL;
};

} // namespace zelk

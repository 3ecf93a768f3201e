#pragma once
// One labelled entry of a profile's info cell: the category's text, sized to fit, then the data
// directly to its right, growing downwards to as many lines as it is allowed; the entry takes the
// data's height. The three frames the layout gives are kept at first use and every setting starts
// from them. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Label.h"
#include "uik/View.h"
#include "zelkui/WEXLA_AutoSizeLabel.h"

namespace zelk {

class WEXLA_ProfileInfoEntryView : public uik::View {
public:
    using uik::View::View;

    // The first two arguments are not used.
    void setEntry(int privacy, int unused, const std::optional<std::string>& category,
                  const std::string& data);
    void setMaxNumberOfLines(int lines);
    void clearEntry();
    void initializeOriginalRects();

    std::shared_ptr<uik::Label> mCategoryLbl;
    std::shared_ptr<WEXLA_AutoSizeLabel> mDataLbl;
    uik::Rect mOriginalInfoEntryViewRect;
    uik::Rect mOriginalCategoryRect;
    uik::Rect mOriginalDataRect;
    bool mRectsInitialized = false;
};

} // namespace zelk

#pragma once
// A label that grows (and shrinks back) with its text: setText wraps the text within the width
// the label was created with and takes as many lines as it needs, up to mMaxNumLines when that is
// above 0; the label never gets smaller than its creation frame, and keeps that width when
// mPreserveOriginalWidth is set. No text restores the creation frame. The delegate (not owned)
// hears of every resize. Main thread only.

#include <optional>
#include <string>

#include "uik/Label.h"

namespace zelk {

class WEXLA_AutoSizeLabel;

class WEXLA_AutoSizeLabelDelegate {
public:
    virtual void autoLabelChangedSize(WEXLA_AutoSizeLabel& label) = 0;

protected:
    ~WEXLA_AutoSizeLabelDelegate() = default;
};

class WEXLA_AutoSizeLabel : public uik::Label {
public:
    explicit WEXLA_AutoSizeLabel(const uik::Rect& frame);

    // Resizes for the text, then keeps it; nullopt is no text.
    void setText(std::optional<std::string> text);

    WEXLA_AutoSizeLabelDelegate* autoSizeDelegate = nullptr;
    uik::Rect initialFrame;
    bool mPreserveOriginalWidth = false;
    int mMaxNumLines = 0;
};

} // namespace zelk

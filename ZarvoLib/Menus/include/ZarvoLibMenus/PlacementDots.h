#pragma once
// The row of page dots under a paged menu: one dot per page, 40 pixels apart, the current page's
// dot lit. Built by Construct when the owning screen is entered, moved by SetSelectedDot as the
// page changes, discarded when the row leaves the tree (a row shown again is constructed again).
// Main thread only.

#include <cstddef>

#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class PlacementDots : public CGt2dFrame {
public:
    static constexpr const char16_t* K_UNLIT_DOT = u"UI\\ios_style\\SCROLL_PIP_UNACTIVE";
    static constexpr const char16_t* K_LIT_DOT = u"UI\\ios_style\\SCROLL_PIP_ACTIVE";
    static constexpr float KF_SPACING = 40.0f;
    static constexpr float KF_DOT_SIZE = 16.0f;

    PlacementDots() = default;
    ~PlacementDots() override = default;

    using CGt2dFrame::Construct;
    // count dots (1 or more), the dot at selected (0 to count - 1) lit; the frame is sized to the
    // row. The row is appended to: the dots of an earlier Construct must have left with the tree.
    void Construct(int selected, int count);
    // Room for a row of count dots, made at the owner's load so that a row up to that long is
    // made without a heap call.
    void Reserve(std::size_t count) { maDots.reserve(count); }
    // Lights the dot at index (0 or more) instead of the lit one; the lit index or one past the
    // dots changes nothing.
    void SetSelectedDot(int index);
    void OnAddToTree() override;
    // Removes the dots from the tree and discards them; the selected index stays.
    void OnRemoveFromTree() override;

    int getSelectedDot() const { return miSelectedDot; }
    const vystl::vector<CGt2dObjectImage>& getDots() const { return maDots; }

private:
    vystl::vector<CGt2dObjectImage> maDots;
    int miSelectedDot = 0;
};

} // namespace ZarvoLib

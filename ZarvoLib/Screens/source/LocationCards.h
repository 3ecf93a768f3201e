#pragma once
// The two small cards of a location on the location strip: the stars won there out of the 45 it
// offers, and the locked card with the stars the toll booth asks before the location opens.
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class LockedLocation : public CGt2dFrame {
public:
    LockedLocation() = default;
    ~LockedLocation() override;
    using CGt2dFrame::Construct;
    // The card of that location (0 to 5): its star requirement over the locked picture.
    void Construct(int location);
    void Destruct();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    vystl::wstring getText() const { return mStarsNeededText.getText(); }

private:
    CGt2dObjectText mStarsNeededText;
    CGt2dObjectImage mLockedImage;
};

class LocationStarsWon : public CGt2dFrame {
public:
    LocationStarsWon() = default;
    ~LocationStarsWon() override;
    using CGt2dFrame::Construct;
    // "won/45" for that location (0 to 5).
    void Construct(int location);
    void Destruct();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    vystl::wstring getText() const { return mStarsText.getText(); }

private:
    CGt2dObjectText mStarsText;
};

} // namespace ZarvoLib

#pragma once
// One statistics line of the challenge history pop-up: a label on the left and a value whose right
// edge sits at the line's width. Positions are layout pixels relative to the line. Held by value
// by the pop-up's body. Main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class ChallengePopUpBodyLine : public CGt2dFrame {
public:
    static constexpr float KF_TEXT_HEIGHT = 36.0f;

    ChallengePopUpBodyLine() = default;
    ~ChallengePopUpBodyLine() override;
    ChallengePopUpBodyLine(const ChallengePopUpBodyLine&) = delete;
    ChallengePopUpBodyLine& operator=(const ChallengePopUpBodyLine&) = delete;

    using CGt2dFrame::Construct;
    // The label's text and the line's width; the line is as high as the label.
    void Construct(StringId::EStringId label, float width);
    void SetValue(const vystl::wstring& value);

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectText& getLabel() const { return mLabelText; }
    const CGt2dObjectText& getValue() const { return mValueText; }

private:
    CGt2dObjectText mLabelText;
    CGt2dObjectText mValueText;
};

} // namespace ZarvoLib

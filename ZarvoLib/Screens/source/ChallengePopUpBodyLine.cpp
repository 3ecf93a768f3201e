/*
 * Lays out one row as two child texts of equal height, with the value left empty until SetValue
 * fills it.
 */
#include "ChallengePopUpBodyLine.h"

#include "XnaGraphics/Color.h"
#include "ZarvoLibFonts/Fonts.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;

ChallengePopUpBodyLine::~ChallengePopUpBodyLine()
{
    // Detaches before the two text members are destroyed.
    RemoveFromTree();
}

void ChallengePopUpBodyLine::Construct(StringId::EStringId label, float width)
{
    CGt2dFrame::Construct();
    mLabelText.Construct(Fonts::m2dHelveticaStdCnBd, label, KF_TEXT_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mLabelText.setColour(Color::getBlack());
    mValueText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, KF_TEXT_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mValueText.setPosition(Vector2(width, 0.0f));
    // Anchors the value by its right edge, so longer numbers grow leftwards: at width 580, a value
    // 30 wide spans 550 to 580.
    mValueText.setHandle(Vector2(1.0f, 0.0f));
    mValueText.setColour(Color::getBlack());
    // The height is measured from the label, which already has its text, while the value is still
    // empty.
    const Vector2 size(width, mLabelText.getInnerSize().Y);
    setInnerSize(size);
    setOriginalSize(size);
}

void ChallengePopUpBodyLine::SetValue(const vystl::wstring& value)
{
    mValueText.setText(value);
}

void ChallengePopUpBodyLine::OnAddToTree()
{
    AddChild(&mLabelText, 0);
    AddChild(&mValueText, 0);
}

void ChallengePopUpBodyLine::OnRemoveFromTree()
{
    mLabelText.RemoveFromTree();
    mValueText.RemoveFromTree();
}

} // namespace ZarvoLib

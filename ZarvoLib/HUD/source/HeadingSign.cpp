/*
 * Keeps a three-piece heading and its shading fitted to the current text. Each SetText overload
 * stores the string and the pictures first and then runs Layout, which places the pieces and
 * derives the sign's own size from them. The overload that takes names looks its pictures up
 * through SetImages and SetShading, while the others assign textures directly. The children are
 * members of the sign, so entering or leaving the tree only links or unlinks them.
 */
#include "HeadingSign.h"

#include <algorithm>
#include <initializer_list>

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"

namespace ZarvoLib {

HeadingSign::HeadingSign()
{
    // A virtual call in a constructor stops at this class, and the qualified name makes that
    // plain. A derived class's Construct does not run from here.
    HeadingSign::Construct();
}

void HeadingSign::Construct()
{
    CGt2dFrame::Construct();
    mText.Construct(Fonts::m2dHelveticaStdMedCnItalic, StringId::EMPTY_STRING, KF_TEXT_HEIGHT,
                    CGt2dObjectText::E_TEXT_EFFECT_NONE);
    // Assigning a fresh image drops whatever the piece held before, the shading's alpha included,
    // which the SetText overloads then set again.
    for (CGt2dObjectImage* piece :
         {&mStartImage, &mMiddleImage, &mEndImage, &mStartShading, &mMiddleShading, &mEndShading})
        *piece = CGt2dObjectImage();
}

void HeadingSign::Destruct()
{
    mText.Destruct();
}

void HeadingSign::OnAddToTree()
{
    // All children are added with the same second argument, so only the order of this list puts
    // the shading after the text.
    for (CGt2dFrame* child : std::initializer_list<CGt2dFrame*>{
             &mStartImage, &mMiddleImage, &mEndImage, &mText, &mStartShading, &mMiddleShading, &mEndShading})
        AddChild(child, 0);
}

void HeadingSign::OnRemoveFromTree()
{
    for (CGt2dFrame* child : std::initializer_list<CGt2dFrame*>{
             &mStartImage, &mMiddleImage, &mEndImage, &mText, &mStartShading, &mMiddleShading, &mEndShading})
        child->RemoveFromTree();
}

void HeadingSign::Arrange()
{
    const float startWidth = mStartImage.getInnerSize().X;
    const float endWidth = mEndImage.getInnerSize().X;
    // A text narrower than the caps leaves no middle piece rather than one of negative width,
    // which would draw mirrored over the left cap.
    const float middleWidth = std::max(0.0f, mText.getInnerSize().X - (startWidth + endWidth) + KF_PADDING);
    // With caps 40 wide and a text of 200, the middle is 200 - 80 + 60 = 180 and the sign 260. A
    // text of 10 would give -10, so the middle becomes 0 and the caps meet.
    mMiddleImage.setInnerSize(Vector2(middleWidth, mMiddleImage.getInnerSize().Y));
    mMiddleImage.setPosition(Vector2(startWidth, 0.0f));
    // Reads the middle's position, so it must come after the line that sets it.
    mEndImage.setPosition(Vector2(mMiddleImage.getPosition().X + middleWidth, 0.0f));
    mText.setPosition(Vector2(25.0f, 10.0f));
    // The shading copies the pieces once they are placed. The start shading is not moved, just as
    // the start image is not.
    mMiddleShading.setPosition(mMiddleImage.getPosition());
    mMiddleShading.setInnerSize(mMiddleImage.getInnerSize());
    mEndShading.setPosition(mEndImage.getPosition());
}

// Relies on the positions from Arrange. The height comes from the right cap alone.
void HeadingSign::MeasureSizes()
{
    const Vector2 size(mEndImage.getPosition().X + mEndImage.getInnerSize().X, mEndImage.getInnerSize().Y);
    setInnerSize(size);
    setOriginalSize(size);
}

void HeadingSign::Layout()
{
    Arrange();
    MeasureSizes();
}

void HeadingSign::SetText(StringId::EStringId id)
{
    SetText(id, u"heading_start", u"heading_mid", u"heading_end", u"heading_start_shade",
            u"heading_mid_shade", u"heading_end_shade");
}

void HeadingSign::SetText(StringId::EStringId id, vystl::wstring start, vystl::wstring middle,
                          vystl::wstring end, vystl::wstring startShading, vystl::wstring middleShading,
                          vystl::wstring endShading)
{
    mText.setStringID(id);
    SetImages(start, middle, end);
    SetShading(startShading, middleShading, endShading);
    Layout();
}

void HeadingSign::SetText(StringId::EStringId id, Texture2D* start, Texture2D* middle, Texture2D* end,
                          Texture2D* startShading, Texture2D* middleShading, Texture2D* endShading)
{
    mText.setStringID(id);
    mStartImage.setTexture(start);
    mMiddleImage.setTexture(middle);
    mEndImage.setTexture(end);
    mStartShading.setTexture(startShading);
    mMiddleShading.setTexture(middleShading);
    mEndShading.setTexture(endShading);
    SetShadingAlpha();
    Layout();
}

// The textures go on first through the overload above, which already lays out once. The sizes
// change the caps' widths, so a second layout has to follow them.
void HeadingSign::SetText(StringId::EStringId id, SizedTexture start, SizedTexture middle, SizedTexture end,
                          SizedTexture startShading, SizedTexture middleShading, SizedTexture endShading)
{
    SetText(id, start.first, middle.first, end.first, startShading.first, middleShading.first,
            endShading.first);
    mStartImage.setInnerSize(start.second);
    // Only the height given for the middle lasts, since Arrange works out its width from the text.
    mMiddleImage.setInnerSize(middle.second);
    mEndImage.setInnerSize(end.second);
    mStartShading.setInnerSize(startShading.second);
    // Layout replaces this size with that of the middle image.
    mMiddleShading.setInnerSize(middleShading.second);
    mEndShading.setInnerSize(endShading.second);
    Layout();
}

void HeadingSign::SetStringParam(int index, const vystl::wstring& param)
{
    mText.SetStringParam(index, param);
    // The filled-in text can have another width, so the pieces must be fitted again.
    Layout();
}

void HeadingSign::SetImages(const vystl::wstring& start, const vystl::wstring& middle,
                            const vystl::wstring& end)
{
    mStartImage.setImageTexture(UIImageDictionary::GetTexture(start));
    mMiddleImage.setImageTexture(UIImageDictionary::GetTexture(middle));
    mEndImage.setImageTexture(UIImageDictionary::GetTexture(end));
}

void HeadingSign::SetShading(const vystl::wstring& start, const vystl::wstring& middle,
                             const vystl::wstring& end)
{
    mStartShading.setImageTexture(UIImageDictionary::GetTexture(start));
    mMiddleShading.setImageTexture(UIImageDictionary::GetTexture(middle));
    mEndShading.setImageTexture(UIImageDictionary::GetTexture(end));
    SetShadingAlpha();
}

void HeadingSign::SetShadingAlpha()
{
    mStartShading.setAlpha(KF_SHADING_ALPHA);
    mMiddleShading.setAlpha(mStartShading.getAlpha());
    mEndShading.setAlpha(mStartShading.getAlpha());
}

} // namespace ZarvoLib

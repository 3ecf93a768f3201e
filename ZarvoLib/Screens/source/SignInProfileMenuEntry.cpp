/*
 * Lays a name, a count and its limit over a tile image, at fixed places within the tile. The base
 * constructor builds its text and button first, then Initialise builds the tile's parts and hides
 * the button. On joining the tree the entry takes the image's size as its own.
 */
#include "SignInProfileMenuEntry.h"

#include <string>

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"

namespace ZarvoLib {

namespace {

// Widens the number digit by digit, which loses nothing because std::to_string gives only digits
// and a minus sign for an int.
vystl::wstring Decimal(int value)
{
    const std::string digits = std::to_string(value);
    return vystl::wstring(digits.begin(), digits.end());
}

} // namespace

SignInProfileMenuEntry::SignInProfileMenuEntry(StringId::EStringId caption, int count,
                                               const vystl::wstring& id, int layer)
    : SignInMenuEntry(caption, id, layer, E_SIGN_IN_ENTRY)
{
    Initialise(count);
    // The name goes in after Initialise, which constructs mNameText with a different text and
    // would replace it.
    mNameText.setStringID(caption);
}

SignInProfileMenuEntry::SignInProfileMenuEntry(const vystl::wstring& caption, int count,
                                               const vystl::wstring& id, int layer)
    : SignInMenuEntry(caption, id, layer, E_SIGN_IN_ENTRY)
{
    Initialise(count);
    mNameText.setText(caption);
}

SignInProfileMenuEntry::~SignInProfileMenuEntry()
{
    // Detaches the tile's own parts before they are destroyed; the base destructor can reach only
    // mText and mButton.
    SignInProfileMenuEntry::OnRemoveFromTree();
}

void SignInProfileMenuEntry::Initialise(int count)
{
    CGt2dFont* const font = Fonts::m2dHelveticaStdCnBd;
    // Without the image the tile is still built, but its size and height then come from an image
    // object with no texture set here.
    if (CGtTexture* image = UIImageDictionary::GetTexture(u"profile_button"))
        mProfileImage.setImageTexture(image);
    mProfileImage.setHandle(Vector2(0.0f, 0.0f));
    mProfileImage.setPosition(Vector2(0.0f, 0.0f));
    mNameText.Construct(font, StringId::EMPTY_STRING, KF_NAME_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mNameText.setHandle(Vector2(0.0f, 0.5f));
    mNameText.setPosition(Vector2(22.0f, 40.0f));
    mOutOfText.Construct(font, vystl::wstring(u"/ 270"), KF_OUT_OF_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mOutOfText.setHandle(Vector2(1.0f, 1.0f));
    mOutOfText.setPosition(Vector2(327.0f, 115.0f));
    mOutOfText.setColour(Color(128, 128, 128, 255));
    mCountText.Construct(font, Decimal(count), KF_NAME_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mCountText.setHandle(Vector2(1.0f, 1.0f));
    // Both texts are anchored at their right edge, so getTopLeft is read once "/ 270" has its
    // text, handle and position. Were that text 80 wide, its left edge would be 327 - 80 = 247 and
    // the count would end at 247 - 5 = 242, growing leftwards with more digits.
    mCountText.setPosition(Vector2(mOutOfText.getTopLeft().X - KF_COUNT_GAP, 119.0f));
    mCountText.setColour(Color(40, 40, 40, 255));
    HideButton();
}

void SignInProfileMenuEntry::OnAddToTree()
{
    // Replaces the base version instead of calling it, so the hidden button stays out of the tree.
    for (CGt2dFrame* part : {static_cast<CGt2dFrame*>(&mText), static_cast<CGt2dFrame*>(&mProfileImage),
                             static_cast<CGt2dFrame*>(&mNameText), static_cast<CGt2dFrame*>(&mCountText),
                             static_cast<CGt2dFrame*>(&mOutOfText)})
        AddChild(part, 1);
    setInnerSize(mProfileImage.getInnerSize());
    MeasureSizes();
    Arrange();
}

void SignInProfileMenuEntry::OnRemoveFromTree()
{
    mText.RemoveFromTree();
    mButton.RemoveFromTree();
    mProfileImage.RemoveFromTree();
    mNameText.RemoveFromTree();
    mCountText.RemoveFromTree();
    mOutOfText.RemoveFromTree();
}

} // namespace ZarvoLib

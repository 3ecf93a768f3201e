/*
 * Builds the check box from the inherited button and caption plus a tick image centred on the
 * button. setIsTrue changes the flag, the button's colour and the tick together, so the
 * constructor ends with it and the menu toggles through it. The tick hangs from the button, not
 * from the entry itself.
 */
#include "SignInCheckBoxMenuEntry.h"

#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"

namespace ZarvoLib {

SignInCheckBoxMenuEntry::SignInCheckBoxMenuEntry(StringId::EStringId caption, const vystl::wstring& id,
                                                 int layer, bool isTrue)
    : SignInMenuEntry(caption, id, layer, E_SIGN_IN_CHECK_BOX), meCaption(caption)
{
    mButton.SetText(vystl::wstring(), Button::E_STYLE_RED, true);
    mTick.CGt2dFrame::Construct();
    mTick.setImageTexture(UIImageDictionary::GetTexture(u"checkbox_tick"));
    mTick.setVisible(isTrue);
    mTick.setHandle(Vector2(0.5f, 0.5f));
    // As wide as the tick: a square-ish block.
    mButton.SetMinWidth(mTick.getInnerSize().X);
    // The tick's handle is its middle, so half the button's size from the corner centres it; the
    // minimum width is set first because it can change that size.
    mTick.setPosition(mButton.getTopLeft() + mButton.getBoundingBoxSize() * 0.5f);
    mTick.setScaleFloat(KF_TICK_SCALE);
    const Vector2 button = mButton.getPosition();
    const Vector2 size = mButton.getBoundingBoxSize();
    mText.setPosition(Vector2(button.X + size.X + KF_CAPTION_GAP, button.Y + size.Y * 0.5f));
    mText.setHandle(Vector2(0.0f, 0.5f));
    mText.setVisible(true);
    mText.setBoxWidth(KF_CAPTION_BOX_WIDTH);
    mText.setWordWrap(true);
    setIsTrue(isTrue);
}

SignInCheckBoxMenuEntry::~SignInCheckBoxMenuEntry()
{
    // OnRemoveFromTree does not detach the tick itself, so it comes off here.
    mTick.RemoveFromTree();
}

void SignInCheckBoxMenuEntry::setIsTrue(bool isTrue)
{
    mbIsTrue = isTrue;
    mText.setText(System::StringUtils::Format(u"{0}", LanguageManager::FindString(meCaption), 0));
    mButton.SetText(vystl::wstring(u" "), isTrue ? Button::E_STYLE_GREEN : Button::E_STYLE_RED, true);
    mTick.setVisible(isTrue);
}

void SignInCheckBoxMenuEntry::OnAddToTree()
{
    SignInMenuEntry::OnAddToTree();
    mButton.AddChild(&mTick, 0);
    MeasureSizes();
    Arrange();
}

void SignInCheckBoxMenuEntry::OnRemoveFromTree()
{
    SignInMenuEntry::OnRemoveFromTree();
}

} // namespace ZarvoLib

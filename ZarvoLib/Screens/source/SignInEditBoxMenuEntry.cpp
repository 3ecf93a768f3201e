/*
 * Lays the entered text out under the caption between two brackets and keeps it in two forms: the
 * real string for the menu and the keyboard, and the one the ticker shows. setEnteredText updates
 * both together. The brackets and the ticker join after the base class's own parts and come off in
 * OnRemoveFromTree, which the destructor also runs.
 */
#include "SignInEditBoxMenuEntry.h"

#include "ZarvoLibFonts/Fonts.h"

namespace ZarvoLib {

SignInEditBoxMenuEntry::SignInEditBoxMenuEntry(StringId::EStringId caption, const vystl::wstring& id,
                                               int layer, const vystl::wstring& text,
                                               StringId::EStringId prompt,
                                               OSKB::OnscreenKeyboard::EEntryBoxType type, int maxCharacters)
    : SignInMenuEntry(caption, id, layer, E_SIGN_IN_EDIT_BOX), meEntryBoxType(type), mePrompt(prompt),
      miMaxCharacters(maxCharacters)
{
    CGt2dFont* const font = Fonts::mVySSanConItaFont;
    mOpenBracketText.Construct(font, vystl::wstring(u"["), KF_BRACKET_HEIGHT,
                               CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mOpenBracketText.setColour(mNormalColour);
    mOpenBracketText.setHandle(Vector2(0.0f, 0.0f));
    // The entry's second line starts one pixel under the caption, so the caption must already have
    // its height here.
    const Vector2 bracket(mText.getPosition().X, mText.getPosition().Y + mText.getTextHeight() + 1.0f);
    mOpenBracketText.setPosition(bracket);
    mEnteredTextTicker.Construct(caption, font, KF_ENTERED_TEXT_HEIGHT, KF_TICKER_SPEED, KF_TICKER_GAP,
                                 KF_TICKER_DELAY, KF_TICKER_WIDTH, layer, Vector2(0.0f, 0.0f),
                                 Vector2(0.0f, 30.0f), false);
    mEnteredTextTicker.setTextColour(mNormalColour);
    mEnteredTextTicker.setHandle(Vector2(0.0f, 0.0f));
    mEnteredTextTicker.setPosition(Vector2(bracket.X + 15.0f, bracket.Y));
    mCloseBracketText.Construct(font, vystl::wstring(u"]"), KF_BRACKET_HEIGHT,
                                CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mCloseBracketText.setColour(mNormalColour);
    mCloseBracketText.setHandle(Vector2(0.0f, 0.0f));
    mCloseBracketText.setPosition(Vector2(KF_CLOSE_BRACKET_X, bracket.Y));
    setEnteredText(text);
}

SignInEditBoxMenuEntry::~SignInEditBoxMenuEntry()
{
    // Named with its class because a destructor does not dispatch to a derived override; the parts
    // leave the tree before they are destroyed.
    SignInEditBoxMenuEntry::OnRemoveFromTree();
    mEnteredTextTicker.Destruct();
}

void SignInEditBoxMenuEntry::setEnteredText(const vystl::wstring& text)
{
    mEnteredText = text;
    // Masking changes the display alone: "abc" is shown as "XXX" while getEnteredText still
    // returns "abc".
    if (meEntryBoxType == KE_ENTRY_BOX_PASSWORD)
        mEnteredTextTicker.setText(vystl::wstring(text.size(), u'X'));
    else
        mEnteredTextTicker.setText(text);
}

void SignInEditBoxMenuEntry::Update()
{
    SetTextColour();
    mEnteredTextTicker.Update();
}

void SignInEditBoxMenuEntry::OnAddToTree()
{
    SignInMenuEntry::OnAddToTree();
    AddChild(&mOpenBracketText, 1);
    AddChild(&mEnteredTextTicker, 2);
    AddChild(&mCloseBracketText, 1);
    MeasureSizes();
    Arrange();
}

void SignInEditBoxMenuEntry::OnRemoveFromTree()
{
    SignInMenuEntry::OnRemoveFromTree();
    mOpenBracketText.RemoveFromTree();
    mEnteredTextTicker.RemoveFromTree();
    mCloseBracketText.RemoveFromTree();
}

} // namespace ZarvoLib

/*
 * Builds a sign-in menu entry from two parts that carry the same caption, a text that starts
 * hidden and a white button, and lets mbButtonShown decide which of them gives the height. The
 * constructors differ only in caption type, text height and entry kind, and all end in one of the
 * two Initialise overloads. The parts join the tree in OnAddToTree, which then measures and
 * arranges the entry.
 */
#include "SignInMenuEntry.h"

#include "ZarvoLibFonts/Fonts.h"

namespace ZarvoLib {

namespace {

const SignInMenuEntry::Color K_WHITE(255, 255, 255, 255);
const SignInMenuEntry::Color K_LIGHT_GREY(211, 211, 211, 255);

} // namespace

SignInMenuEntry::SignInMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int /*layer*/)
    : BaseMenuEntry(id, E_SIGN_IN_ENTRY)
{
    Initialise(caption, KF_CAPTION_HEIGHT);
}

SignInMenuEntry::SignInMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int /*layer*/,
                                 float textHeight)
    : BaseMenuEntry(id, E_SIGN_IN_ENTRY)
{
    Initialise(caption, textHeight);
}

SignInMenuEntry::SignInMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int /*layer*/,
                                 EType type)
    : BaseMenuEntry(id, type)
{
    Initialise(caption, KF_CAPTION_HEIGHT);
}

SignInMenuEntry::SignInMenuEntry(const vystl::wstring& caption, const vystl::wstring& id, int /*layer*/,
                                 EType type)
    : BaseMenuEntry(id, type)
{
    Initialise(caption, KF_LITERAL_CAPTION_HEIGHT);
}

SignInMenuEntry::~SignInMenuEntry()
{
    // The parts are members and are destroyed right after this body, so they leave the tree while
    // they still exist. OnRemoveFromTree may have detached them already.
    mText.RemoveFromTree();
    mButton.RemoveFromTree();
}

void SignInMenuEntry::Initialise(StringId::EStringId caption, float textHeight)
{
    // The colour is set before BuildParts, which paints the text with it; the button gets its
    // caption after BuildParts has constructed it.
    mNormalColour = K_LIGHT_GREY;
    mText.Construct(Fonts::m2dHelveticaStdCnBd, caption, textHeight, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    BuildParts();
    mButton.SetText(caption, Button::E_STYLE_WHITE, true);
}

void SignInMenuEntry::Initialise(const vystl::wstring& caption, float textHeight)
{
    mNormalColour = K_WHITE;
    mText.Construct(Fonts::m2dHelveticaStdCnBd, caption, textHeight, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    BuildParts();
    mButton.SetText(caption, Button::E_STYLE_WHITE, true);
}

void SignInMenuEntry::BuildParts()
{
    mText.setColour(mNormalColour);
    mText.setHandle(Vector2(0.0f, 0.0f));
    mText.setPosition(Vector2(0.0f, 0.0f));
    mText.setVisible(false);
    mButton.Construct(1.0f);
    mButton.SetMaxWidth(KF_MAX_BUTTON_WIDTH);
    meHeadingSubTitle = StringId::K_NONE;
}

void SignInMenuEntry::OnAddToTree()
{
    AddChild(&mText, 1);
    AddChild(&mButton, 1);
    MeasureSizes();
    Arrange();
}

void SignInMenuEntry::OnRemoveFromTree()
{
    mText.RemoveFromTree();
    mButton.RemoveFromTree();
}

void SignInMenuEntry::Destruct()
{
    mButton.Destruct();
    mText.Destruct();
}

float SignInMenuEntry::getHeight() const
{
    // After HideButton the text gives the height, even while the text itself is invisible.
    if (mbButtonShown)
        return mButton.getBoundingBoxSize().Y;
    return mText.getTextHeight();
}

void SignInMenuEntry::StopHighlighting()
{
    mbHighlighted = false;
    // SetTextColour is an empty hook in this class, so only a derived kind that overrides it
    // repaints here.
    SetTextColour();
}

void SignInMenuEntry::setSelectable(bool selectable)
{
    mbSelectable = selectable;
    SetTextColour();
    setVisible(selectable);
}

} // namespace ZarvoLib

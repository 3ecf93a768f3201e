#include "ZarvoLibMenus/PopUpMenuEntry.h"

#include "ZarvoLibFonts/Fonts.h"

namespace ZarvoLib {

namespace {

// Room around the caption on its backing, pixels.
const Microsoft::Xna::Framework::Vector2 K_PADDING(24.0f, 6.0f);

} // namespace

PopUpMenuEntry::PopUpMenuEntry(const vystl::wstring& id, StringId::EStringId caption,
                               NaturalInputState::EGesture gesture)
    : BaseMenuEntry(id, E_TYPE_POP_UP), meGesture(gesture)
{
    mCaption.Construct(Fonts::m2dHelveticaStdMedCn, caption, KF_TEXT_HEIGHT,
                       CGt2dObjectText::E_TEXT_EFFECT_NONE);
    SetStyle(KI_STYLE_HIGHLIGHTED);
}

PopUpMenuEntry::PopUpMenuEntry(const vystl::wstring& id, const vystl::wstring& caption)
    : BaseMenuEntry(id, E_TYPE_POP_UP)
{
    mCaption.Construct(Fonts::m2dHelveticaStdMedCn, caption, true, KF_TEXT_HEIGHT,
                       CGt2dObjectText::E_TEXT_EFFECT_NONE);
    SetStyle(KI_STYLE_HIGHLIGHTED);
}

PopUpMenuEntry::~PopUpMenuEntry()
{
    mCaption.RemoveFromTree();
}

void PopUpMenuEntry::OnAddToTree()
{
    mCaption.setPosition(K_PADDING);
    AddChild(&mCaption, 1);
    MeasureSizes();
}

void PopUpMenuEntry::OnRemoveFromTree()
{
    mCaption.RemoveFromTree();
}

void PopUpMenuEntry::MeasureSizes()
{
    const Vector2 size = mCaption.getInnerSize() + K_PADDING * 2.0f;
    setOriginalSize(size);
    setInnerSize(size);
}

void PopUpMenuEntry::SetStyle(int style)
{
    miStyle = style;
    const bool highlighted = style == KI_STYLE_HIGHLIGHTED;
    mCaption.setColour(highlighted ? Color(255, 255, 255, 255) : Color(60, 62, 66, 255));
    setBackgroundColour(highlighted ? Color(200, 60, 40, 255) : Color(200, 202, 206, 255));
}

} // namespace ZarvoLib

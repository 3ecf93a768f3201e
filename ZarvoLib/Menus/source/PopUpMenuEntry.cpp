/*
 * A pop-up entry whose visible part is a button, with an optional gesture icon. The text inherited
 * from the base stays empty and hidden but still anchors the icon. The button determines the
 * entry's size, so changes to the button are followed by MeasureSizes.
 */
#include "ZarvoLibMenus/PopUpMenuEntry.h"

#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {

PopUpMenuEntry::PopUpMenuEntry(const vystl::wstring& id, StringId::EStringId caption,
                               NaturalInputState::EGesture gesture)
    : BaseMenuEntry(id, E_TYPE_POP_UP)
{
    mButton.Construct(KF_BUTTON_SCALE);
    // The highlighted style holds until SetStyle is called, as PopUpMenu::ArrangeItems does.
    mButton.SetText(caption, static_cast<Button::EStyle>(KI_STYLE_HIGHLIGHTED), true);
    Build(gesture);
}

PopUpMenuEntry::PopUpMenuEntry(const vystl::wstring& id, const vystl::wstring& caption,
                               NaturalInputState::EGesture gesture)
    : BaseMenuEntry(id, E_TYPE_POP_UP)
{
    mButton.Construct(KF_BUTTON_SCALE);
    mButton.SetText(caption, static_cast<Button::EStyle>(KI_STYLE_HIGHLIGHTED), true);
    Build(gesture);
}

void PopUpMenuEntry::Build(NaturalInputState::EGesture gesture)
{
    // The caption lives in the button: the entry's own text stays empty and hidden, and the entry
    // takes its (empty) size until it is measured.
    mText.Construct();
    mText.setVisible(false);
    setInnerSize(mText.getInnerSize());
    setOriginalSize(mText.getInnerSize());
    meGesture = gesture;
    if (gesture == KE_GESTURE_STILL_ICON)
        mGestureIcon.Construct(gesture, KF_ICON_SCALE, true);
    else if (gesture != NaturalInputState::E_GESTURE_NONE)
        mGestureIcon.Construct(gesture, KF_ICON_SCALE);
}

// Takes the children out of the tree while they still exist, and destructs the button after it is
// detached.
PopUpMenuEntry::~PopUpMenuEntry()
{
    mText.RemoveFromTree();
    mGestureIcon.RemoveFromTree();
    mButton.RemoveFromTree();
    mButton.Destruct();
}

void PopUpMenuEntry::OnAddToTree()
{
    AddChild(&mText, 1);
    AddChild(&mGestureIcon, 0);
    AddChild(&mButton, 0);
    mText.setLayer(0);
    MeasureSizes();
    PlaceGestureIcon();
}

void PopUpMenuEntry::OnRemoveFromTree()
{
    mText.RemoveFromTree();
    mGestureIcon.RemoveFromTree();
    mButton.RemoveFromTree();
}

void PopUpMenuEntry::MeasureSizes()
{
    // Children first, so that the button's size read next is current; it replaces the empty text
    // size set in Build.
    MeasureChildren();
    const Vector2 size = mButton.getInnerSize();
    setOriginalSize(size);
    setInnerSize(size);
}

// Changes no style: the look comes from SetStyle, so moving the highlight alone does not restyle
// the button.
void PopUpMenuEntry::PlayHighlight()
{
    MeasureSizes();
    PlaceGestureIcon();
}

void PopUpMenuEntry::StopHighlighting()
{
    MeasureSizes();
    PlaceGestureIcon();
}

void PopUpMenuEntry::Update()
{
    mGestureIcon.Update();
    mGestureIcon.setVisible(InputManager::GetNaturalInputState().getIsConnected());
    PlaceGestureIcon();
}

void PopUpMenuEntry::SetStyle(int style)
{
    miStyle = style;
    mButton.SetStyle(static_cast<Button::EStyle>(style), true);
}

void PopUpMenuEntry::SetMaxWidth(float width)
{
    mButton.SetMaxWidth(width);
    // The new limit can change the button's size, and a caller stacking entries needs the result
    // at once.
    MeasureSizes();
}

// Puts the icon right of the text at half its height. For a text at (10, 20) sized 0 by 40, x is
// 10 + 0 + KF_ICON_GAP and y is 20 + 20 = 40.
void PopUpMenuEntry::PlaceGestureIcon()
{
    const Vector2 at = mText.getPosition();
    const Vector2 size = mText.getInnerSize();
    mGestureIcon.setPosition(Vector2(at.X + size.X + KF_ICON_GAP, at.Y + size.Y * 0.5f));
}

} // namespace ZarvoLib

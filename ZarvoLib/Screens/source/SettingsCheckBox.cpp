/*
 * Builds a button, a tick image and a label into one frame and keeps them in step. Construct sizes
 * and places the parts, SetTicked changes flag, colour and tick together, and the tree hooks
 * attach and detach the parts with the frame.
 */
#include "SettingsCheckBox.h"

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"

namespace ZarvoLib {

void SettingsCheckBox::Construct(bool ticked, StringId::EStringId label)
{
    mBox.Construct(1.0f);
    mBox.SetText(vystl::wstring(), Button::E_STYLE_RED, true);
    mBox.SetMinWidth(KF_BOX_MIN_WIDTH);
    // Read after the text and the minimum width are set, since the tick, the label and the frame
    // are all placed from this size.
    const Vector2 box = mBox.getInnerSize();

    mTick = CGt2dObjectImage(UIImageDictionary::GetTexture(K_TICK_IMAGE));
    mTick.setVisible(ticked);
    mTick.setScaleFloat(KF_TICK_SCALE);
    mTick.setHandle(Vector2(0.5f, 0.5f));
    mTick.setPosition(box * 0.5f);

    mLabel.Construct(Fonts::m2dHelveticaStdCnBd, label, KF_LABEL_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mLabel.setPosition(Vector2(box.X + KF_LABEL_GAP, box.Y * 0.5f));
    mLabel.setHandle(Vector2(0.0f, 0.5f));

    SetTicked(ticked);
    // A box 78 wide and a label 120 wide make 78 + 10 + 120 = 208.
    const Vector2 size(box.X + KF_LABEL_GAP + mLabel.getInnerSize().X, box.Y);
    setInnerSize(size);
    setOriginalSize(size);
}

void SettingsCheckBox::SetTicked(bool ticked)
{
    mbTicked = ticked;
    mBox.SetText(u" ", ticked ? Button::E_STYLE_GREEN : Button::E_STYLE_RED, true);
    mTick.setVisible(ticked);
}

void SettingsCheckBox::Destruct()
{
    mLabel.Destruct();
    mBox.Destruct();
}

void SettingsCheckBox::OnAddToTree()
{
    AddChild(&mLabel, 0);
    AddChild(&mBox, 0);
    AddChild(&mTick, 1);
}

void SettingsCheckBox::OnRemoveFromTree()
{
    mLabel.RemoveFromTree();
    mTick.RemoveFromTree();
    mBox.RemoveFromTree();
}

} // namespace ZarvoLib

#include "VehicleStatBar.h"

#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;

// The frame's own size: the label and the full bar.
const Vector2 K_SIZE(578.0f, 40.0f);
const Vector2 K_LABEL_POSITION(0.0f, 10.0f);

} // namespace

VehicleStatBar::~VehicleStatBar()
{
    RemoveFromTree();
    Destruct();
}

void VehicleStatBar::Construct(int value, StringId::EStringId label, Color colour)
{
    mLabel.RemoveFromTree();
    mLabel.Construct(Fonts::m2dHelveticaStdCnBd, label, KF_LABEL_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    // A label too long for the room left of the bar ("SMASHBREAKER", and longer words in other
    // languages) is made smaller until it fits, centred on the line it would have stood on.
    float height = KF_LABEL_HEIGHT;
    while (mLabel.getContentWidth() > KF_LABEL_MAX_WIDTH && height > KF_LABEL_MIN_HEIGHT) {
        height -= 2.0f;
        mLabel.setTextHeight(height);
    }
    mLabel.setPosition(K_LABEL_POSITION + Vector2(0.0f, (KF_LABEL_HEIGHT - height) * 0.5f));
    mBar.setTexture(View::mDot);
    mBar.setPosition(Vector2(KF_FILL_X, 0.0f));
    mBar.setColour(colour);
    mBarEnd.setImageTexture(TextureSheetManager::GetTexture(K_END_IMAGE));
    mBarEnd.setColour(colour);
    SetFill(static_cast<float>(value));
    mfValue = static_cast<float>(value);
    mAnimator.ClearAllTimelines();
    miTimeline = -1;
    setInnerSize(K_SIZE);
    setOriginalSize(K_SIZE);
    // The label was rebuilt: it joins the bar again when the bar is shown.
    if (getParentFrame())
        AddChild(&mLabel, 0);
}

void VehicleStatBar::SetFill(float rating)
{
    mBar.setInnerSize(Vector2(rating * KF_UNIT, KF_HEIGHT));
    // The cap keeps its own width at the fill's height.
    mBarEnd.setInnerSize(Vector2(mBarEnd.getTextureSize().X, KF_HEIGHT));
    mBarEnd.setPosition(mBar.getPosition() + Vector2(mBar.getInnerSize().X, 0.0f));
}

void VehicleStatBar::SlideTo(float rating)
{
    mAnimator.CreateOrClearTimeline(miTimeline);
    mAnimator.AddKey(miTimeline, 0.0f, mfValue);
    mAnimator.AddKey(miTimeline, KF_SLIDE_SECONDS, rating);
    mAnimator.Play(miTimeline);
}

void VehicleStatBar::Update()
{
    mAnimator.Update(View::GetGameTimestep());
    if (!mAnimator.Exists(miTimeline) || !mAnimator.IsPlaying(miTimeline))
        return;
    mfValue = mAnimator.GetFloat(miTimeline);
    SetFill(mfValue);
}

void VehicleStatBar::Destruct()
{
    mLabel.Destruct();
    mAnimator.ClearAllTimelines();
    miTimeline = -1;
}

void VehicleStatBar::OnAddToTree()
{
    AddChild(&mLabel, 0);
    AddChild(&mBar, 0);
    AddChild(&mBarEnd, 0);
}

void VehicleStatBar::OnRemoveFromTree()
{
    RemoveChild(&mLabel);
    RemoveChild(&mBar);
    RemoveChild(&mBarEnd);
}

} // namespace ZarvoLib

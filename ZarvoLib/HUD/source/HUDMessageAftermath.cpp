/*
 * Puts the aftermath's multiplier and a fire on the base banner. LoadContent prepares a fire that
 * is not yet burning, ShowMessage lets the base fill the banner and then writes the multiplier
 * into the two spare texts, and UpdateAnimation lights the fire and drives band and content from
 * the base's timelines.
 */
#include "HUDMessageAftermath.h"

#include "VyStdC/Integer.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

// The fire stands 60 below the backing's centre (the content frame's coordinates).
const Vector2 K_FIRE_POSITION(35.0f, 160.0f);
constexpr int KI_AFTERMATH_MESSAGE_FIRE_LAYER = 4;
const Vector2 K_AFTERMATH_MESSAGE_CENTRE_HANDLE(0.5f, 0.5f);
// From the backing's position: the "x" and the multiplier.
const Vector2 K_CAPTION_OFFSET(-37.0f, -12.0f);
const Vector2 K_MULTIPLIER_OFFSET(15.0f, 0.0f);
const Vector2 K_AFTERMATH_MESSAGE_SHADOW_OFFSET(3.0f, 6.0f);

void StyleMultiplierText(CGt2dObjectText& text, Vector2 position)
{
    text.setVisible(true);
    text.setHandle(K_AFTERMATH_MESSAGE_CENTRE_HANDLE);
    text.setPosition(position);
    text.setDropShadowColour(Color(0.0f, 0.0f, 0.0f, 0.8f));
    text.setDropShadowOffset(K_AFTERMATH_MESSAGE_SHADOW_OFFSET);
    text.setTextEffect(CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
}

} // namespace

HUDMessageAftermath::HUDMessageAftermath(CGt2dFrame* parent) : HUDMessage(parent) { }

void HUDMessageAftermath::LoadContent()
{
    HUDMessage::LoadContent();
    // The image leaves the tree before the assignment below overwrites the fire that holds it.
    mMessageFire.mFireImage.RemoveFromTree();
    mMessageFire = HUDFire();
    mMessageFire.mFirePosition = K_FIRE_POSITION;
    mMessageFire.mfFireScale = 1.0f;
    mMessageFire.LoadContent();
    mMessageFire.mbActive = false;
    mMessageFire.mFireImage.setVisible(false);
}

void HUDMessageAftermath::ShowMessage(HUDMessageData* request)
{
    // Runs first, because it hides the two spare texts and puts the backing in place. From the
    // backing at (35, 100) the caption comes to (-2, 88) and the number to (50, 100).
    HUDMessage::ShowMessage(request);
    const int multiplier = HUDOverlay::mAftermath.GetMultiplier();
    mIconImage.setVisible(false);

    StyleMultiplierText(mExtraText1, mBackingImage.getPosition() + K_CAPTION_OFFSET);
    mExtraText1.setStringID(StringId::FORMAT_X);

    // Room enough for the longest value: a minus sign, ten digits and the terminator make 12.
    char16_t digits[16] = {};
    Vy::StdC::I32toa(multiplier, digits, 10);
    mExtraText2.setText(vystl::wstring(digits));
    StyleMultiplierText(mExtraText2, mBackingImage.getPosition() + K_MULTIPLIER_OFFSET);
    // The base laid the banner out before these digits were set, so this text is measured again.
    mExtraText2.MeasureSizes();
    mExtraText2.Arrange();
}

void HUDMessageAftermath::OnAddToTree()
{
    HUDMessage::OnAddToTree();
    mContent.AddChild(&mMessageFire.mFireImage, KI_AFTERMATH_MESSAGE_FIRE_LAYER);
}

void HUDMessageAftermath::OnRemoveFromTree()
{
    HUDMessage::OnRemoveFromTree();
    mMessageFire.mFireImage.RemoveFromTree();
}

bool HUDMessageAftermath::UpdateAnimation(float /*elapsedSeconds*/)
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    UpdateWhooshOutAudio();
    mMessageFire.mbActive = true;
    mMessageFire.mFireImage.setVisible(true);
    mMessageFire.Update();
    const float scale = mAnimator.GetFloat(miScaleTimeline);
    mBackground.setScale(Vector2(1.0f, mAnimator.GetFloat(miBackgroundTimeline)));
    // Applied from the first frame, unlike in the base, so the content itself pops in: 0 until 0.2
    // s, 1.3 at 0.4 s and 1.0 at 0.5 s.
    ScaleContent(scale);
    return FinishOnceTheBandHasClosed();
}

} // namespace ZarvoLib

/*
 * Shows a two-line banner driven by the base message's timelines. LoadContent builds the texts
 * empty, ShowMessage fills them from the request and lays them out after the base has placed its
 * own parts, and UpdateAnimation copies the timelines' values to the band, the texts and the
 * content. OnAddToTree attaches a reduced set of parts, which OnRemoveFromTree detaches again.
 */
#include "HUDMessageWheelOfFortune.h"

#include "XnaGraphics/Color.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

constexpr float KF_LARGE_TEXT_HEIGHT = 100.0f;
constexpr float KF_SMALL_TEXT_HEIGHT = 42.0f;
// The Y of each line's centre within mContent, as both texts get a centred handle.
constexpr float KF_LARGE_TEXT_Y = 35.0f;
constexpr float KF_SMALL_TEXT_Y = 110.0f;
constexpr int KI_WHEEL_MESSAGE_BACKGROUND_LAYER = 0;
constexpr int KI_WHEEL_MESSAGE_CONTENT_LAYER = 1;
constexpr int KI_WHEEL_MESSAGE_TEXT_LAYER = 3;
const Vector2 K_WHEEL_MESSAGE_CENTRE_HANDLE(0.5f, 0.5f);

} // namespace

void HUDMessageWheelOfFortune::LoadContent()
{
    mLargeText.Construct(Fonts::m2dHUDMessageFont, StringId::EMPTY_STRING, KF_LARGE_TEXT_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mLargeText.setColour(Color(196, 225, 234));
    mLargeText.setOutlineColour(Color(87, 140, 207));
    mLargeText.setOutlineOffset(Vector2(1.0f, 1.0f));
    mLargeText.setHandle(Vector2(0.0f, 0.5f));
    mSmallText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, KF_SMALL_TEXT_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_DROP_SHADOW);
    HUDMessage::LoadContent();
}

void HUDMessageWheelOfFortune::ShowMessage(HUDMessageData* request)
{
    mLargeText.setStringID(request->meMainLine);
    mSmallText.setStringID(request->meBottomLine);
    // The base call comes first, since the positions and visibility set below have to replace its
    // own.
    HUDMessage::ShowMessage(request);
    mContent.setPosition(mMessagePosition);
    // The band keeps x at 0 and takes just the Y of the message position, 580 by default.
    mBackground.setPosition(Vector2(0.0f, mMessagePosition.Y));
    // Half the content's width centres both lines: a box 600 wide puts them at x = 300.
    const float width = mContent.getBoundingBoxSize().X;
    mSmallText.setPosition(Vector2(width * 0.5f, KF_SMALL_TEXT_Y));
    mSmallText.setHandle(K_WHEEL_MESSAGE_CENTRE_HANDLE);
    mLargeText.setPosition(Vector2(width * 0.5f, KF_LARGE_TEXT_Y));
    mLargeText.setHandle(K_WHEEL_MESSAGE_CENTRE_HANDLE);
    mBackingImage.setVisible(false);
    mIconImage.setVisible(false);
    MeasureSizes();
    Arrange();
}

void HUDMessageWheelOfFortune::OnAddToTree()
{
    AddChild(&mBackground, KI_WHEEL_MESSAGE_BACKGROUND_LAYER);
    mContent.AddChild(&mLargeText, KI_WHEEL_MESSAGE_TEXT_LAYER);
    mContent.AddChild(&mSmallText, KI_WHEEL_MESSAGE_TEXT_LAYER);
    AddChild(&mContent, KI_WHEEL_MESSAGE_CONTENT_LAYER);
    MeasureSizes();
    Arrange();
}

void HUDMessageWheelOfFortune::OnRemoveFromTree()
{
    mContent.RemoveFromTree();
    mBackground.RemoveFromTree();
    mSmallText.RemoveFromTree();
    mLargeText.RemoveFromTree();
    mbShowing = false;
}

bool HUDMessageWheelOfFortune::UpdateAnimation(float /*elapsedSeconds*/)
{
    // Steps by the game timestep; the parameter is ignored.
    mAnimator.Update(FrameClock::GetGameTimestep());
    UpdateWhooshOutAudio();
    const float scale = mAnimator.GetFloat(miScaleTimeline);
    mBackground.setScale(Vector2(1.0f, mAnimator.GetFloat(miBackgroundTimeline)));
    mLargeText.setAlpha(mAnimator.GetFloat(miTopLineAlphaTimeline));
    mSmallText.setAlpha(mAnimator.GetFloat(miMainLineAlphaTimeline));
    // Until the timeline reaches this key the content keeps its size; from then on it follows the
    // scale every frame.
    if (mAnimator.HasReachedKey(miScaleTimeline, "scale_out"))
        ScaleContent(scale);
    return FinishOnceTheBandHasClosed();
}

} // namespace ZarvoLib

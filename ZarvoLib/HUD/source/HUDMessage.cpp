/*
 * Builds and runs a HUD banner: a band across the screen and a content frame with a backing, an
 * icon, three lines and two spare texts. LoadContent makes the parts, ShowMessage fills them from
 * a request, hangs the banner under its parent and sets up the timelines, and UpdateAnimation
 * turns the timeline values into scales, positions and alphas until the band has closed.
 * Subclasses share the animator and can swap the timed run for an opening that holds and a
 * separate closing. Named keys on the scale timeline mark the stage the banner has reached.
 */
#include "ZarvoLibHUD/HUDMessage.h"

#include "VySTL/slot_pool.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// Layers: of the band and the content under the message, and of the parts inside the content.
constexpr int KI_BACKGROUND_LAYER = 0;
constexpr int KI_CONTENT_LAYER = 1;
constexpr int KI_BACKING_LAYER = 1;
constexpr int KI_ICON_LAYER = 2;
constexpr int KI_LINE_LAYER = 3;
constexpr int KI_EXTRA_TEXT_LAYER = 5;
// The layer of the message under its parent.
constexpr int KI_MESSAGE_LAYER = 5;

// Serves the subclasses too: they inherit the operator new below, so KU_POOLED_SIZE has to cover
// the largest of them.
vystl::slot_pool<HUDMessage::KU_POOLED_SIZE, 2> gMessagePool;

// Text heights of the lines and of the spare texts; a top or bottom line wider than
// KF_MAX_LINE_WIDTH drops to KF_SHRUNK_LINE_HEIGHT.
constexpr float KF_LINE_HEIGHT = 54.0f;
constexpr float KF_MAIN_LINE_HEIGHT = 120.0f;
constexpr float KF_EXTRA_TEXT_1_HEIGHT = 120.0f;
constexpr float KF_EXTRA_TEXT_2_HEIGHT = 140.0f;
constexpr float KF_MAX_LINE_WIDTH = 800.0f;
constexpr float KF_SHRUNK_LINE_HEIGHT = 36.0f;

// Places inside the content frame, and of the content and the band in the message.
constexpr Vector2 K_BACKING_POSITION{35.0f, 100.0f};
constexpr Vector2 K_TOP_LINE_POSITION{95.0f, 12.0f};
constexpr Vector2 K_MAIN_LINE_POSITION{100.0f, 100.0f};
constexpr Vector2 K_BOTTOM_LINE_POSITION{120.0f, 165.0f};
constexpr float KF_CONTENT_X = 640.0f;
constexpr Vector2 K_BACKGROUND_POSITION{0.0f, 348.0f};
constexpr Vector2 K_CENTRE_HANDLE{0.5f, 0.5f};

// The key of the scale timeline at which the message starts to leave.
constexpr const char* K_SCALE_OUT = "scale_out";
// The key of the scale timeline at which a waiting message has settled.
constexpr const char* K_MESSAGE_IN = "message_in";
// How long before the end the message starts to leave, seconds.
constexpr float KF_SCALE_OUT_LEAD = 0.5f;

} // namespace

void* HUDMessage::operator new(std::size_t size)
{
    return gMessagePool.allocate(size);
}

void HUDMessage::operator delete(void* block) noexcept
{
    gMessagePool.deallocate(block);
}

HUDMessage::HUDMessage(CGt2dFrame* parent) : mpParentFrame(parent) { }

HUDMessage::~HUDMessage()
{
    AudioMixer::DestroyInstance(mpSound);
    AudioMixer::DestroyInstance(mpWhooshOutSound);
}

// Must run before ShowMessage, which reads the backing's position and needs the constructed texts.
// It also puts the priority back to -1, so calling it afterwards would lose the request's
// priority.
void HUDMessage::LoadContent()
{
    mContent = CGt2dFrame();
    mBackground = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_HUDMESSAGE_BACKING));
    mBackingImage =
        CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING));
    mBackingImage.setPosition(K_BACKING_POSITION);
    mBackingImage.setHandle(K_CENTRE_HANDLE);

    const auto outline = CGt2dObjectText::E_TEXT_EFFECT_OUTLINE;
    mTopLineText.Construct(Fonts::m2dHUDMessageFont, StringId::EMPTY_STRING, KF_LINE_HEIGHT, outline);
    mMainLineText.Construct(Fonts::m2dTorvaneFont, StringId::EMPTY_STRING, KF_MAIN_LINE_HEIGHT,
                            CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
    mBottomLineText.Construct(Fonts::m2dHUDMessageFont, StringId::EMPTY_STRING, KF_LINE_HEIGHT, outline);
    mExtraText1.Construct(Fonts::m2dHUDMessageFont, StringId::EMPTY_STRING, KF_EXTRA_TEXT_1_HEIGHT, outline);
    mExtraText2.Construct(Fonts::m2dHUDMessageFont, StringId::EMPTY_STRING, KF_EXTRA_TEXT_2_HEIGHT, outline);

    mTopLineText.setOutlineColour(Color(35, 31, 32));
    mTopLineText.setOutlineOffset(Vector2(3.0f, 3.0f));
    mMainLineText.setColour(Color(166, 15, 15));
    mMainLineText.setOutlineColour(Color::getWhite());
    mMainLineText.setOutlineOffset(Vector2(2.0f, 2.0f));
    mMainLineText.setDropShadowColour(Color(Color::getBlack(), 0.8f));
    mMainLineText.setDropShadowOffset(Vector2(3.0f, 6.0f));
    mMainLineText.setHandle(Vector2(0.0f, 0.5f));
    // Copied from the top line, so this has to follow the top line's own settings.
    mBottomLineText.setOutlineColour(mTopLineText.getOutlineColour());
    mBottomLineText.setOutlineOffset(mTopLineText.getOutlineOffset());

    miPriority = -1;
    mIconImage = CGt2dObjectImage();
}

// Can be called again on a shown message: it leaves the tree first, so that Show attaches the
// parts anew and lays out the new content. The request is not deleted here; the caller still owns
// it.
void HUDMessage::ShowMessage(HUDMessageData* request)
{
    if (IsInTree())
        RemoveFromTree();
    mbShowing = false;
    mbFinished = false;
    miPriority = request->miPriority;

    mContent.setHandle(K_CENTRE_HANDLE);
    // The icon at the backing's place, drawn at the image table's scale for it.
    mIconImage = CGt2dObjectImage(ImageDictionary::GetTexture(request->meImage));
    mIconImage.setHandle(K_CENTRE_HANDLE);
    // Read before the backing is replaced below; its place is still K_BACKING_POSITION from the
    // last time it was set.
    mIconImage.setPosition(mBackingImage.getPosition());
    const ImageDictionary::ImageData* iconData = ImageDictionary::GetImageData(request->meImage);
    // An image without an entry in the table is drawn at its texture size; with a scale of 0.5 a
    // 200 by 100 texture becomes 100 by 50.
    const float iconScale = iconData != nullptr ? iconData->mfScale : 1.0f;
    mIconImage.setInnerSize(mIconImage.getTextureSize() * iconScale);
    mBackingImage = CGt2dObjectImage(ImageDictionary::GetTexture(request->meBackingImage));
    mBackingImage.setPosition(K_BACKING_POSITION);
    mBackingImage.setHandle(K_CENTRE_HANDLE);
    // With the handle at half height the band opens and closes about its middle line as its
    // vertical scale runs between 0 and 1.
    mBackground.setHandle(Vector2(0.0f, 0.5f));
    mBackground.setColour(Color::getWhite());

    mTopLineText.setStringID(request->meTopLine);
    mTopLineText.setPosition(K_TOP_LINE_POSITION);
    mMainLineText.setStringID(request->meMainLine);
    mMainLineText.setPosition(K_MAIN_LINE_POSITION);
    mBottomLineText.setStringID(request->meBottomLine);
    for (size_t i = 0; i < request->maTextParameters.size(); ++i)
        mBottomLineText.SetStringParam(static_cast<int>(i), request->maTextParameters[i]);
    mBottomLineText.setPosition(K_BOTTOM_LINE_POSITION);
    mBottomLineText.setHandle(Vector2(0.0f, 0.0f));
    // Measured after the strings and parameters are in, since they decide the width. A line of
    // exactly 800 keeps its height of 54, and one of 801 drops to 36. The main line is not
    // checked.
    if (mTopLineText.getInnerSize().X > KF_MAX_LINE_WIDTH)
        mTopLineText.setTextHeight(KF_SHRUNK_LINE_HEIGHT);
    if (mBottomLineText.getInnerSize().X > KF_MAX_LINE_WIDTH)
        mBottomLineText.setTextHeight(KF_SHRUNK_LINE_HEIGHT);

    mContent.setPosition(Vector2(KF_CONTENT_X, static_cast<float>(HostScreen::getConsoleHeight()) * 0.5f));
    mBackground.setPosition(K_BACKGROUND_POSITION);
    mIconImage.setVisible(true);
    Show();

    // The resting places. UpdateAnimation adds the slide offsets to these and not to the current
    // positions, where the offsets would pile up from frame to frame.
    mTopLinePosition = mTopLineText.getPosition();
    mMainLinePosition = mMainLineText.getPosition();
    mBottomLinePosition = mBottomLineText.getPosition();

    AudioMixer::DestroyInstance(mpSound);
    if (request->meSound != AudioDictionary::E_AUDIO_NONE) {
        AudioMixer::CreateInstance(mpSound, request->meSound);
        mpSound->Play();
    }

    mbShowing = true;
    // The spare texts are for subclasses, which turn them on after this method has run.
    mExtraText1.setVisible(false);
    mExtraText2.setVisible(false);
    mTopLineText.setVisible(true);
    mMainLineText.setVisible(true);
    mBottomLineText.setVisible(true);
    mBackingImage.setVisible(true);

    meType = request->meType;
    // Starting scales that the image timeline multiplies. With an image scale of 0.5 in the
    // request, an icon at scale 1.0 reaches 0.6 at 0.3 s, where the timeline stands at 1.2, and
    // settles at 0.5.
    mBackingScale = mBackingImage.getScale();
    mIconScale = mIconImage.getScale() * request->mfImageScale;

    // For a duration of 3.0 s the band is open from 0.2 to 2.8 and shut at 3.0, while the content
    // starts to leave at 2.5 and is gone at 2.9. The duration has to be over 1.0 s, or the leaving
    // key at t - 0.5 would not come after the settling key at 0.5.
    const float t = mfDuration;
    mAnimator.CreateTimeline(miBackgroundTimeline);
    mAnimator.AddKey(miBackgroundTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miBackgroundTimeline, 0.2f, 1.0f);
    mAnimator.AddKey(miBackgroundTimeline, t - 0.2f, 1.0f);
    mAnimator.AddKey(miBackgroundTimeline, t, 0.0f);
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, 0.2f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, 0.4f, 1.3f);
    mAnimator.AddKey(miScaleTimeline, 0.5f, 1.0f);
    mAnimator.AddKey(miScaleTimeline, t - KF_SCALE_OUT_LEAD, 1.0f, K_SCALE_OUT);
    mAnimator.AddKey(miScaleTimeline, t - 0.1f, 0.0f);
    mAnimator.CreateTimeline(miImageScaleTimeline);
    mAnimator.AddKey(miImageScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miImageScaleTimeline, 0.3f, 1.2f);
    mAnimator.AddKey(miImageScaleTimeline, 0.5f, 1.0f);
    mAnimator.CreateTimeline(miTopLineSlideTimeline);
    mAnimator.AddKey(miTopLineSlideTimeline, 0.85f, 0.0f);
    mAnimator.CreateTimeline(miTopLineAlphaTimeline);
    mAnimator.AddKey(miTopLineAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miTopLineAlphaTimeline, 0.5f, 1.0f);
    mAnimator.CreateTimeline(miMainLineAlphaTimeline);
    mAnimator.AddKey(miMainLineAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miMainLineAlphaTimeline, 0.5f, 1.0f);
    mAnimator.CreateTimeline(miMainLineSlideTimeline);
    mAnimator.AddKey(miMainLineSlideTimeline, 1.2f, 0.0f);
    mAnimator.CreateTimeline(miBottomLineSlideTimeline);
    mAnimator.AddKey(miBottomLineSlideTimeline, 1.55f, 0.0f);
    mAnimator.CreateTimeline(miBottomLineAlphaTimeline);
    mAnimator.AddKey(miBottomLineAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miBottomLineAlphaTimeline, 0.5f, 1.0f);

    for (int timeline : {miScaleTimeline, miBackgroundTimeline, miImageScaleTimeline, miTopLineSlideTimeline,
                         miMainLineSlideTimeline, miBottomLineSlideTimeline, miTopLineAlphaTimeline,
                         miMainLineAlphaTimeline, miBottomLineAlphaTimeline})
        mAnimator.Play(timeline);
}

// Returns true once the banner is over. Time comes from the game timestep, not from the argument,
// and the animator moves on first so that sound, values and end test see the same moment.
bool HUDMessage::UpdateAnimation(float /*elapsedSeconds*/)
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    UpdateWhooshOutAudio();
    const float scale = mAnimator.GetFloat(miScaleTimeline);

    mBackground.setScale(Vector2(1.0f, mAnimator.GetFloat(miBackgroundTimeline)));
    const float imageScale = mAnimator.GetFloat(miImageScaleTimeline);
    mBackingImage.setScale(mBackingScale * imageScale);
    mIconImage.setScale(mIconScale * imageScale);
    mTopLineText.setPosition(mTopLinePosition + Vector2(mAnimator.GetFloat(miTopLineSlideTimeline), 0.0f));
    mTopLineText.setAlpha(mAnimator.GetFloat(miTopLineAlphaTimeline));
    mMainLineText.setPosition(mMainLinePosition + Vector2(mAnimator.GetFloat(miMainLineSlideTimeline), 0.0f));
    mMainLineText.setAlpha(mAnimator.GetFloat(miMainLineAlphaTimeline));
    mBottomLineText.setPosition(mBottomLinePosition +
                                Vector2(mAnimator.GetFloat(miBottomLineSlideTimeline), 0.0f));
    // Once its fade-in is over the bottom line keeps the alpha it was last given (subclasses fade
    // it themselves).
    if (mAnimator.IsPlaying(miBottomLineAlphaTimeline))
        mBottomLineText.setAlpha(mAnimator.GetFloat(miBottomLineAlphaTimeline));

    // Before the leaving key the scale value is not applied here: the banner comes in through the
    // images' scale and the lines' alpha. From the key on, the falling value shrinks the whole
    // content.
    if (mAnimator.HasReachedKey(miScaleTimeline, K_SCALE_OUT))
        ScaleContent(scale);
    return FinishOnceTheBandHasClosed();
}

// Sets the content's inner size to the extent of its children times the scale. A box from (10, 0)
// to (410, 200) at scale 0.5 gives 200 by 100.
void HUDMessage::ScaleContent(float scale)
{
    const Vector4 box = mContent.getBoundingBoxOfChildren();
    mContent.setInnerSize(Vector2(box.Z - box.X, box.W - box.Y) * scale);
}

// The band decides the end because it closes last, at 3.0 s against 2.9 for the content when the
// duration is 3.0. A message out of the tree, such as one hidden for a pause, does not finish
// here.
bool HUDMessage::FinishOnceTheBandHasClosed()
{
    if (IsInTree() && mAnimator.IsFinished(miBackgroundTimeline)) {
        mbFinished = true;
        miPriority = -1;
        mbShowing = false;
        return true;
    }
    return false;
}

// Has to run right after the animator's update, as it looks for a key passed in that step. The
// key's existence is tested first because PlayHeldOpening rebuilds the timeline without it;
// PlayClosing brings it back.
void HUDMessage::UpdateWhooshOutAudio()
{
    if (mAnimator.KeyframeExists(miScaleTimeline, K_SCALE_OUT) &&
        mAnimator.HasJustReachedKey(miScaleTimeline, K_SCALE_OUT)) {
        AudioMixer::CreateInstance(mpWhooshOutSound, AudioDictionary::E_HUD_MESSAGE_OUT);
        mpWhooshOutSound->Play();
    }
}

void HUDMessage::OnAddToTree()
{
    AddChild(&mBackground, KI_BACKGROUND_LAYER);
    mContent.AddChild(&mBackingImage, KI_BACKING_LAYER);
    mContent.AddChild(&mIconImage, KI_ICON_LAYER);
    mContent.AddChild(&mTopLineText, KI_LINE_LAYER);
    mContent.AddChild(&mMainLineText, KI_LINE_LAYER);
    mContent.AddChild(&mBottomLineText, KI_LINE_LAYER);
    mContent.AddChild(&mExtraText1, KI_EXTRA_TEXT_LAYER);
    mContent.AddChild(&mExtraText2, KI_EXTRA_TEXT_LAYER);
    AddChild(&mContent, KI_CONTENT_LAYER);
    MeasureSizes();
    Arrange();
}

// Takes out the nested parts as well as the direct children, so that OnAddToTree can attach them
// again. They are members of the message, so the tree must not keep pointers to them once it is
// gone.
void HUDMessage::OnRemoveFromTree()
{
    CGt2dFrame* const parts[] = {&mContent,      &mBackground,     &mBackingImage, &mIconImage, &mTopLineText,
                                 &mMainLineText, &mBottomLineText, &mExtraText1,   &mExtraText2};
    for (CGt2dFrame* part : parts)
        part->RemoveFromTree();
    mbShowing = false;
}

void HUDMessage::UnloadContent()
{
    if (IsInTree())
        RemoveFromTree();
    miPriority = -1;
    AudioMixer::DestroyInstance(mpSound);
    AudioMixer::DestroyInstance(mpWhooshOutSound);
}

void HUDMessage::Reset()
{
    Hide();
}

// Cuts a timed banner short by moving the timelines to the leaving key, at 2.5 s for a duration of
// 3.0.
void HUDMessage::PlayOut()
{
    mAnimator.SetCurrentTimeForAll(mfDuration - KF_SCALE_OUT_LEAD);
}

void HUDMessage::PlayHeldOpening(float settleTime)
{
    mAnimator.ClearKeyframesSafe(miBackgroundTimeline);
    mAnimator.AddKey(miBackgroundTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miBackgroundTimeline, 0.4f, 1.0f);
    mAnimator.ClearKeyframesSafe(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, 0.2f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, 0.6f, 1.3f);
    mAnimator.AddKey(miScaleTimeline, settleTime, 1.0f, K_MESSAGE_IN);
    mAnimator.Play(miBackgroundTimeline);
    mAnimator.Play(miScaleTimeline);
}

// Ends a held message: the content is gone at 0.3 s and the band at 0.5 s. The message_in key goes
// with the old keys, so HasReachedMessageIn turns false.
void HUDMessage::PlayClosing()
{
    mAnimator.ClearKeyframesSafe(miBackgroundTimeline);
    mAnimator.AddKey(miBackgroundTimeline, 0.2f, 1.0f);
    mAnimator.AddKey(miBackgroundTimeline, 0.5f, 0.0f);
    mAnimator.ClearKeyframesSafe(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 1.0f, K_SCALE_OUT);
    mAnimator.AddKey(miScaleTimeline, 0.3f, 0.0f);
    mAnimator.Play(miBackgroundTimeline);
    mAnimator.Play(miScaleTimeline);
}

bool HUDMessage::HasReachedMessageIn()
{
    return mAnimator.KeyframeExists(miScaleTimeline, K_MESSAGE_IN) &&
           mAnimator.HasReachedKey(miScaleTimeline, K_MESSAGE_IN);
}

// An attached message is not added twice, and without a parent frame it stays out of the tree.
void HUDMessage::Show()
{
    if (!IsInTree() && mpParentFrame != nullptr)
        mpParentFrame->AddChild(this, KI_MESSAGE_LAYER);
}

void HUDMessage::Hide()
{
    if (IsInTree())
        RemoveFromTree();
}

} // namespace ZarvoLib

/*
 * Builds and animates the reward panels: a line of text, a vehicle or paint job, or new bonus
 * events at an intersection. Reward supplies the common state machine, which runs from created
 * through sliding in, idle and fading out to faded out, driven by one timeline for the slide and
 * one for the fade. The derived rewards keep that machine but bring their own parts, which PlaceAt
 * shifts together. The owner calls Update every frame, PlayIn to show a reward, SetToIdle to cut
 * the slide short and PlayOut to fade it.
 */
#include "ZarvoLibRewards/Reward.h"

#include "VyStdC/Integer.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

constexpr float K_BADGE_SCALE = 0.9f;
constexpr float K_PANEL_SCALE = 0.7f;
constexpr float K_VEHICLE_SCALE = 0.6f;
constexpr float K_SIGN_SCALE = 0.7f;
constexpr float K_PANEL_HEIGHT = 150.0f;

// Frees a button's text and its animation set instance. The pointer is cleared so that a second
// tear-down deletes null, which does nothing.
void TearDown(Button& button)
{
    button.mText.Destruct();
    delete button.mpAnimationSetInstance;
    button.mpAnimationSetInstance = nullptr;
}

} // namespace

// Appends the index in decimal to the image name, so index 7 gives "intersection_sign7". Sixteen
// characters hold any 32-bit value with its sign and terminator.
vystl::wstring IntersectionSignName(int intersectionIndex)
{
    char16_t digits[16] = {};
    Vy::StdC::I32toa(intersectionIndex, digits, 10);
    vystl::wstring name(u"intersection_sign");
    name.append(digits);
    return name;
}

void Reward::SetSize(Vector2 size)
{
    // The layout layer the display follows sets its scale every frame, which makes the inner size
    // the scale times the original size: without both, the display would shrink to nothing and
    // its centring handle would no longer centre it.
    setInnerSize(size);
    setOriginalSize(size);
}

// Clearing first lets this run again on the same animator, as the derived constructors do after
// Reward::Construct. The slide timeline yields an x offset that ends at 0, the resting place; the
// fade timeline yields an alpha from 1 to 0.
void Reward::CreateTimelines()
{
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miInTimeline);
    mAnimator.AddKey(miInTimeline, 0.0f, KF_SLIDE_FROM);
    mAnimator.AddKey(miInTimeline, KF_SLIDE_TIME, 0.0f);
    mAnimator.CreateTimeline(miOutTimeline);
    mAnimator.AddKey(miOutTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miOutTimeline, KF_FADE_TIME, 0.0f);
}

// Common set-up for all three kinds. The arguments are formatted into the text here, so the
// caller's array need only live until this returns. The offset, voice-over range and sound are
// merely stored; the owner applies and plays them later.
void Reward::Construct(Vector2 offset, AudioDictionary::Range voiceOver, AudioDictionary::EAudio sound,
                       StringId::EStringId text, const vystl::wstring* arguments, int argumentCount,
                       EType type)
{
    mType = type;
    const vystl::wstring shown =
        System::StringUtils::Format(LanguageManager::FindString(text), arguments, argumentCount);
    mPanel.Construct(1.0f);
    mPanel.SetText(shown, Button::E_STYLE_TITLE_NAME, false);
    mPanel.setHandle(Vector2(0.0f, 0.0f));
    mPanel.setScaleFloat(K_PANEL_SCALE);
    mPanel.setPressFeedback(false);
    CreateTimelines();
    mOffset = offset;
    // Read after the text and style are set, so that the size is that of the finished panel.
    SetSize(mPanel.getInnerSize());
    miState = E_STATE_CREATED;
    mVoiceOverRange = voiceOver;
    mSound = sound;
}

void Reward::Destruct()
{
    mAnimator.ClearAllTimelines();
    TearDown(mPanel);
}

void Reward::PlayIn()
{
    mAnimator.Play(miInTimeline);
    miState = E_STATE_SLIDING_IN;
}

// Ends the slide at once. Stopping the timeline alone would leave the parts wherever the last
// frame put them, so they are also placed at offset 0.
void Reward::SetToIdle()
{
    mAnimator.Stop(miInTimeline);
    PlaceAt(0.0f);
    miState = E_STATE_IDLE;
}

void Reward::PlayOut()
{
    mAnimator.Play(miOutTimeline);
    miState = E_STATE_FADING_OUT;
}

void Reward::PlaceAt(float x)
{
    mPanel.setPosition(Vector2(x, 0.0f));
}

// The animator is advanced before its values are read, so the position or alpha belongs to this
// frame. The last value is applied before the state changes, which leaves the panel at its end
// position or at zero alpha.
void Reward::Update()
{
    mAnimator.Update(View::GetGameTimestep());
    if (miState == E_STATE_SLIDING_IN) {
        PlaceAt(mAnimator.GetFloat(miInTimeline));
        if (!mAnimator.IsPlaying(miInTimeline))
            miState = E_STATE_IDLE;
    }
    if (miState == E_STATE_FADING_OUT) {
        setAlpha(mAnimator.GetFloat(miOutTimeline));
        if (!mAnimator.IsPlaying(miOutTimeline))
            miState = E_STATE_FADED_OUT;
    }
    // Compares states by their numeric order, so the enumerators from sliding in to fading out
    // have to stay contiguous. A created or fully faded reward is hidden.
    setVisible(miState >= E_STATE_SLIDING_IN && miState <= E_STATE_FADING_OUT);
}

void Reward::OnAddToTree()
{
    AddChild(&mPanel, 0);
}

void Reward::OnRemoveFromTree()
{
    RemoveChild(&mPanel);
}

void Reward::UpdateGlint(Button& badge)
{
    badge.UpdateGlint(View::GetGameTimestep());
}

void Reward::ConstructNewBadge(Button& badge)
{
    badge.Construct(1.0f);
    badge.mText.setStringID(StringId::NEW);
    badge.SetStyle(Button::E_STYLE_NEW_NAME, false);
    badge.setScaleFloat(K_BADGE_SCALE);
    badge.setPressFeedback(false);
}

// The base is built with an empty text and no sound; the owner plays the vehicle's own select
// sound when it finds none set. The parts are then laid out from left to right, starting from the
// width of the "new" badge.
RewardVehicle::RewardVehicle(Vector2 offset, AudioDictionary::Range voiceOver, vystl::wstring vehicleName,
                             StringId::EStringId title)
{
    Reward::Construct(offset, voiceOver, AudioDictionary::E_AUDIO_NONE, StringId::EMPTY_STRING, nullptr, 0,
                      E_TYPE_VEHICLE);
    CreateTimelines();
    mpVehicleType = VehicleTypes::FindVehicle(vehicleName);
    ConstructNewBadge(mNewBadge);
    const Vector2 badge = mNewBadge.getInnerSize();
    mVehicleFrame.setImageTexture(TextureSheetManager::GetTexture(K_FRAME_IMAGE));
    mVehicleFrame.setHandle(Vector2(0.5f, 0.5f));
    mVehicleFrame.setRotation(45.0f);
    mVehicleFrame.setScaleFloat(K_VEHICLE_SCALE);
    // With a badge 100 wide and 60 high, the centre of the frame lies at (170, 30) and the name
    // plate starts at x 245. The vehicle image shares the frame's centre.
    mVehicleFrame.setPosition(Vector2(badge.X + 70.0f, badge.Y * 0.5f));
    mVehicleImage.setImageTexture(ImageDictionary::GetTexture(VehicleTypes::GetVehicleImage(vehicleName)));
    mVehicleImage.setHandle(Vector2(0.5f, 0.5f));
    mVehicleImage.setScaleFloat(K_VEHICLE_SCALE);
    mVehicleImage.setPosition(mVehicleFrame.getPosition());
    mNamePlate.Construct(1.0f);
    const bool paintJob = vehicleName.find(u"black") != vystl::wstring::npos;
    // A name containing "black" marks a paint job and shows the given title, as does a name for
    // which no vehicle type is found. Other vehicles show their own display name.
    mNamePlate.mText.setStringID(paintJob || !mpVehicleType ? title : mpVehicleType->meDisplayName);
    mNamePlate.SetStyle(Button::E_STYLE_TITLE_NAME, false);
    mNamePlate.SetMaxWidth(KF_NAME_PLATE_MAX_WIDTH);
    mNamePlate.setPosition(Vector2(badge.X + 145.0f, 0.0f));
    mNamePlate.setScaleFloat(K_BADGE_SCALE);
    mNamePlate.setPressFeedback(false);
    SetSize(Vector2(mNamePlate.getPosition().X + mNamePlate.getInnerSize().X, K_PANEL_HEIGHT));
    // The rest positions are taken once the layout is complete. PlaceAt adds the slide offset to
    // these fixed places, so repeated calls do not accumulate.
    mBadgeRest = mNewBadge.getPosition();
    mNamePlateRest = mNamePlate.getPosition();
    mFrameRest = mVehicleFrame.getPosition();
    mImageRest = mVehicleImage.getPosition();
}

void RewardVehicle::PlaceAt(float x)
{
    const Vector2 by(x, 0.0f);
    mNewBadge.setPosition(mBadgeRest + by);
    mNamePlate.setPosition(mNamePlateRest + by);
    mVehicleFrame.setPosition(mFrameRest + by);
    mVehicleImage.setPosition(mImageRest + by);
}

// The base panel never joins the tree for this kind, but Reward::Construct still built it, so it
// is torn down along with the visible buttons.
void RewardVehicle::Destruct()
{
    mAnimator.ClearAllTimelines();
    TearDown(mNewBadge);
    TearDown(mNamePlate);
    TearDown(mPanel);
}

void RewardVehicle::Update()
{
    UpdateGlint(mNewBadge);
    Reward::Update();
}

void RewardVehicle::OnAddToTree()
{
    AddChild(&mNewBadge, 0);
    AddChild(&mVehicleFrame, 1);
    AddChild(&mVehicleImage, 2);
    AddChild(&mNamePlate, 3);
}

void RewardVehicle::OnRemoveFromTree()
{
    RemoveChild(&mNewBadge);
    RemoveChild(&mVehicleFrame);
    RemoveChild(&mVehicleImage);
    RemoveChild(&mNamePlate);
}

// Unlike a vehicle reward this one passes its sound on to the base. The sign sits 5 to the right
// of the badge, and the overall width runs to the sign's right end.
RewardBonusEvents::RewardBonusEvents(int intersectionIndex, Vector2 offset, AudioDictionary::Range voiceOver,
                                     AudioDictionary::EAudio sound)
{
    Reward::Construct(offset, voiceOver, sound, StringId::EMPTY_STRING, nullptr, 0, E_TYPE_BONUS_EVENTS);
    CreateTimelines();
    ConstructNewBadge(mNewBadge);
    mIntersectionSign.setImageTexture(UIImageDictionary::GetTexture(IntersectionSignName(intersectionIndex)));
    mIntersectionSign.setPosition(Vector2(mNewBadge.getInnerSize().X + 5.0f, 3.0f));
    mIntersectionSign.setScaleFloat(K_SIGN_SCALE);
    SetSize(Vector2(mIntersectionSign.getPosition().X + mIntersectionSign.getInnerSize().X, K_PANEL_HEIGHT));
    setPressFeedback(false);
    mBadgeRest = mNewBadge.getPosition();
    mSignRest = mIntersectionSign.getPosition();
}

// Moves badge and sign by the same offset from their saved places, keeping the gap between them
// during the slide.
void RewardBonusEvents::PlaceAt(float x)
{
    const Vector2 by(x, 0.0f);
    mNewBadge.setPosition(mBadgeRest + by);
    mIntersectionSign.setPosition(mSignRest + by);
}

void RewardBonusEvents::Destruct()
{
    mAnimator.ClearAllTimelines();
    TearDown(mNewBadge);
    TearDown(mPanel);
}

void RewardBonusEvents::Update()
{
    UpdateGlint(mNewBadge);
    Reward::Update();
}

void RewardBonusEvents::OnAddToTree()
{
    AddChild(&mNewBadge, 0);
    AddChild(&mIntersectionSign, 0);
}

void RewardBonusEvents::OnRemoveFromTree()
{
    RemoveChild(&mNewBadge);
    RemoveChild(&mIntersectionSign);
}

} // namespace ZarvoLib

/*
 * Shows a star count beside "/" and the maximum, and steps it up one star at a time with a tally
 * sound and a scale pulse. Construct leaves the counter done, showing its start number; a count
 * begins when the caller sets miState to the start delay. Update then moves through counting and
 * settling back to done, calling IncrementStar for each step.
 */
#include "ZarvoLibRewards/TotalStarAmount.h"

#include "VyStdC/Integer.h"
#include "VyText/StringHelpers.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

vystl::wstring Decimal(int value)
{
    // The longest 32-bit value, "-2147483648", needs 12 characters with its terminator, so 16 are
    // enough.
    char16_t buffer[16] = {};
    Vy::StdC::I32toa(value, buffer, 10);
    return vystl::wstring(buffer);
}

const Microsoft::Xna::Framework::Vector2 K_COUNT_HANDLE{1.0f, 1.0f};
const Microsoft::Xna::Framework::Vector2 K_PULSE_PIVOT{1.0f, 0.5f};

} // namespace

TotalStarAmount::~TotalStarAmount()
{
    // Also runs after Destruct has cleared the pointer, so DestroyInstance has to accept null.
    AudioMixer::DestroyInstance(mpTallySound);
}

void TotalStarAmount::Construct()
{
    Construct(Progression::GetTotalStarsWon(), 0, 0.0f, 0.0f, 0.0f);
}

void TotalStarAmount::Construct(int start, int starsToAdd, float starInterval, float startDelay,
                                float endDelay)
{
    vystl::wstring maxText(u"/");
    maxText.append(Decimal(KI_MAX_STARS));
    // Built before the count text, whose rest position is worked out from this text's position and
    // width.
    mMaxText.Construct(Fonts::m2dHelveticaStdBd, maxText, KF_MAX_TEXT_HEIGHT,
                       CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mMaxText.setHandle(Vector2(1.0f, 1.0f));
    mMaxText.setPosition(Vector2(148.0f, 72.0f));
    mMaxText.setColour(Color::getGray());
    mCountText.Construct(Fonts::m2dHelveticaStdBd, Decimal(start), KF_COUNT_TEXT_HEIGHT,
                         CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mCountText.setHandle(K_COUNT_HANDLE);
    mCountText.setPosition(CountRestPosition());
    mCountText.setColour(Color::getCharcoal());
    miStarsToAdd = starsToAdd;
    mfStarInterval = starInterval;
    // Below zero means no step is pending; the first star sets the timer.
    mfStarTimer = -1.0f;
    mfStartDelay = startDelay;
    mfEndDelay = endDelay;
    miState = E_STATE_DONE;
    AudioMixer::DestroyInstance(mpTallySound);
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miPulseTimeline);
    mAnimator.AddKey(miPulseTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miPulseTimeline, starInterval, KF_PULSE_SCALE);
    mStarImage.setImageTexture(TextureSheetManager::GetTexture(K_STAR_IMAGE));
    // Original size too: the layout layer the counter follows sets its scale every frame.
    setInnerSize(mStarImage.getInnerSize());
    setOriginalSize(mStarImage.getInnerSize());
}

Microsoft::Xna::Framework::Vector2 TotalStarAmount::CountRestPosition() const
{
    // The handle is on the right edge, so position minus width gives the left edge: 148 with a
    // width of 60 puts the count's right edge at 88.
    const float maxLeft = mMaxText.getPosition().X - mMaxText.getInnerSize().X * mMaxText.getScale().X;
    return Vector2(maxLeft, KF_COUNT_BOTTOM);
}

void TotalStarAmount::Update()
{
    const float dt = View::GetGameTimestep();
    AudioMixer::UpdatePlayOnceThenDestroy(mpTallySound);
    mAnimator.Update(dt);
    switch (miState) {
    case E_STATE_START_DELAY:
        // Delays and stars left are used up in place, so another count needs a new Construct. From
        // 10 with two stars, delay 2.8, interval 0.4 and end delay 0.5, it shows 11 at about 2.8
        // s, 12 at 3.2 s and is done at 3.7 s.
        mfStartDelay -= dt;
        if (mfStartDelay < 0.0f) {
            IncrementStar();
            --miStarsToAdd;
            if (miStarsToAdd > 0) {
                miState = E_STATE_COUNTING;
                mfStarTimer = mfStarInterval;
            } else {
                miState = E_STATE_SETTLING;
            }
        }
        break;
    case E_STATE_COUNTING:
        if (mfStarTimer >= 0.0f) {
            mCountText.ScaleWithHandle(mAnimator.GetFloat(miPulseTimeline), K_PULSE_PIVOT);
            mfStarTimer -= dt;
            if (mfStarTimer < 0.0f) {
                IncrementStar();
                --miStarsToAdd;
                if (miStarsToAdd > 0)
                    mfStarTimer = mfStarInterval;
                else
                    miState = E_STATE_SETTLING;
            }
        }
        break;
    // The end delay has to outlast the last pulse, which takes one star interval, or the state
    // ends before scale, handle and position are put back.
    case E_STATE_SETTLING:
        if (mAnimator.IsPlaying(miPulseTimeline)) {
            mCountText.ScaleWithHandle(mAnimator.GetFloat(miPulseTimeline), K_PULSE_PIVOT);
        } else {
            mCountText.setScaleFloat(1.0f);
            mCountText.setHandle(K_COUNT_HANDLE);
            mCountText.setPosition(CountRestPosition());
        }
        mfEndDelay -= dt;
        if (mfEndDelay < 0.0f)
            miState = E_STATE_DONE;
        break;
    default:
        break;
    }
}

void TotalStarAmount::IncrementStar()
{
    // The shown text is the only store of the count, so it must stay a plain number: "10" is read
    // as 10 and becomes "11".
    const int shown = Vy::Text::AtoI32(mCountText.getText().c_str());
    mCountText.setText(Decimal(shown + 1));
    AudioMixer::CreateInstance(mpTallySound, static_cast<AudioDictionary::EAudio>(KI_TALLY_SOUND));
    if (mpTallySound)
        mpTallySound->Play();
    // Rewinds first, so a pulse still running from the previous star starts again from scale 1.
    mAnimator.Reset(miPulseTimeline);
    mAnimator.Play(miPulseTimeline);
}

void TotalStarAmount::OnAddToTree()
{
    AddChild(&mStarImage, 0);
    AddChild(&mMaxText, 0);
    AddChild(&mCountText, 0);
}

void TotalStarAmount::OnRemoveFromTree()
{
    RemoveChild(&mStarImage);
    RemoveChild(&mCountText);
    RemoveChild(&mMaxText);
}

void TotalStarAmount::Destruct()
{
    mCountText.Destruct();
    mMaxText.Destruct();
    AudioMixer::DestroyInstance(mpTallySound);
    mAnimator.ClearAllTimelines();
    // The old index is dropped along with the cleared timelines; Construct creates a new one.
    miPulseTimeline = -1;
}

} // namespace ZarvoLib

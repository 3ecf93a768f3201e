/*
 * Plays a looping fire animation and fades it in and out. LoadContent picks a random start frame,
 * so several fires need not burn in step, and Update, while active, advances the frame and runs
 * the two fades. A negative fade value means that fade is not running.
 */
#include "ZarvoLibHUD/HUDFire.h"

#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

TextureSet HUDFire::maFireSet;

void HUDFire::OnAddToTree()
{
    AddChild(&mFireImage, 3);
    MeasureSizes();
    Arrange();
}

void HUDFire::OnRemoveFromTree()
{
    mFireImage.RemoveFromTree();
}

void HUDFire::LoadContent()
{
    maFireSet.Initialize(u"Effects/Fire/Fire_Alpha_", 2, 0, KI_SET_LAST_FRAME);
    // The upper bound is exclusive: the start frame is 0 to 88.
    miFrame = GameRandom::Get().Next(0, KI_LOOP_FRAMES - 1);
    mpFrameTexture = maFireSet.mpFrames[miFrame];
    mFireImage = CGt2dObjectImage(mpFrameTexture);
    mFireImage.setPosition(mFirePosition);
    mFireImage.setHandle(Vector2(0.5f, 1.0f));
    mFireImage.setVisible(false);
    setOriginalSize(mFireImage.getOriginalSize());
}

void HUDFire::Update()
{
    if (!mbActive)
        return;
    const float step = FrameClock::GetGameTimestep();
    mfFrameTimer += step;
    // At most one frame is taken per update and the surplus time is dropped, so a slow frame rate
    // slows the fire.
    if (mfFrameTimer > KF_FRAME_TIME) {
        miFrame = miFrame == KI_LOOP_FRAMES - 1 ? 0 : miFrame + 1;
        mpFrameTexture = maFireSet.mpFrames != nullptr ? maFireSet.mpFrames[miFrame] : nullptr;
        mFireImage.setImageTexture(mpFrameTexture);
        mFireImage.setScaleFloat(mfFireScale);
        mfFrameTimer = 0.0f;
    }
    if (mfFadeIn >= 0.0f) {
        // Doubling the step makes a fade from 0 last half a second: after 0.25 s the alpha is 0.5.
        mfFadeIn += 2.0f * step;
        if (mfFadeIn > 1.0f) {
            mfFadeIn = -1.0f;
            mFireImage.setAlpha(1.0f);
        } else {
            mFireImage.setAlpha(mfFadeIn);
        }
    }
    // Runs after the fade in, so its alpha wins when both are under way.
    if (mfFadeOut >= 0.0f) {
        mfFadeOut += 2.0f * step;
        if (mfFadeOut > 1.0f) {
            mfFadeOut = -1.0f;
            mFireImage.setAlpha(0.0f);
            mbActive = false;
            mFireImage.setVisible(false);
            return;
        }
        mFireImage.setAlpha(1.0f - mfFadeOut);
    }
}

} // namespace ZarvoLib

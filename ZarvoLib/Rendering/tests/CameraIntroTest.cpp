#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace {

using namespace CameraTest;
using ZarvoLib::CameraIntroAnimation;

class CameraIntroTest : public CameraFixture {
protected:
    // As the intro camera screen starts a stage: the standard view, then the intro.
    void PlayIntro()
    {
        mCamera.Reset();
        mCamera.SnapCameraToLookAt(WorldScreen::K_SCREEN_CENTRE);
        Steps(1);
        mStandard = mCamera.getWorldMatrix();
        mCamera.PlayAnimation(u"intro");
    }

    Matrix mStandard;
};

TEST_F(CameraIntroTest, HalfWayTheEyeIsAtTheMidpointOfItsStraightPath)
{
    PlayIntro();
    ASSERT_TRUE(mCamera.getIsPlayingAnimation());
    const Vector3 start = CameraIntroAnimation::K_START_POSITION;
    const Vector3 end = mStandard.getTranslation();
    Steps(60);
    ASSERT_TRUE(mCamera.getIsPlayingAnimation());
    // The sampled path stops one sample (of 20) short of its end: the eye's even speed along it
    // puts the half-way point within half a percent of the path's length of the true midpoint.
    const float length = Vector3::Distance(start, end);
    ExpectNear(mCamera.getWorldPosition(), (start + end) * 0.5f, 0.005f * length);
    // On the line between the two.
    const Vector3 along = Vector3::Normalize(end - start);
    const Vector3 off = mCamera.getWorldPosition() - start;
    ExpectNear(off, along * Vector3::Dot(off, along), 1e-3f, "on the straight line");
}

TEST_F(CameraIntroTest, WhileItPlaysTheViewIsTheIntrosNotTheLookAts)
{
    PlayIntro();
    Steps(1);
    // The first step's matrix: the eye barely off the start point, looking along the start
    // direction, not the standard view that the look-at would rebuild.
    EXPECT_LT(Vector3::Distance(mCamera.getWorldPosition(), CameraIntroAnimation::K_START_POSITION), 2.0f);
    ExpectNear(mCamera.getWorldMatrix().getBackward(),
               Vector3::Normalize(CameraIntroAnimation::K_START_DIRECTION), 0.05f);
    mCamera.UpdateRenderProperties();
    ExpectNear(mCamera.getViewMatrix().getTranslation(), mCamera.mViewMatrix.getTranslation(), 0.0f);

    // The clamps and the drift stand aside: the desired look-at moved far does not pull the
    // look-at while the intro plays.
    mCamera.TranslateDesiredCameraToLookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(20, 0, 0));
    Steps(10);
    ExpectNear(mCamera.getLookAtPosition(), WorldScreen::K_SCREEN_CENTRE, 0.0f);
}

TEST_F(CameraIntroTest, AfterFourSecondsTheStandardViewIsBack)
{
    PlayIntro();
    Steps(119);
    EXPECT_TRUE(mCamera.getIsPlayingAnimation());
    Steps(2);
    EXPECT_FALSE(mCamera.getIsPlayingAnimation());
    ExpectNear(mCamera.getWorldPosition(), mStandard.getTranslation(), 1e-3f);
    ExpectNear(mCamera.getWorldMatrix().getBackward(), mStandard.getBackward(), 1e-5f);
}

TEST_F(CameraIntroTest, PlayingItAgainRestartsFromWhereTheCameraIsAndStandsStillWhilePaused)
{
    PlayIntro();
    Steps(30);
    const Vector3 there = mCamera.getWorldPosition();
    mCamera.PlayAnimation(u"intro");
    ExpectNear(mCamera.mAnimationManager.mIntroAnimation.mPositionSpline.maControlPoints[1], there, 0.0f,
               "the new end is the present eye");
    EXPECT_EQ(mCamera.mAnimationManager.mIntroAnimation.mfTime, 0.0f);

    Run(0.0f);
    Steps(30);
    EXPECT_EQ(mCamera.mAnimationManager.mIntroAnimation.mfTime, 0.0f) << "it waits for the play to run";
}

TEST_F(CameraIntroTest, AnUnknownAnimationPlaysNothing)
{
    mCamera.PlayAnimation(u"outro");
    EXPECT_FALSE(mCamera.getIsPlayingAnimation());
    EXPECT_FALSE(mCamera.mAnimationManager.mIntroAnimation.mbPlaying);
}

TEST(CameraAnimationManager, ACopyPlaysItsOwnIntro)
{
    ZarvoLib::CameraAnimationManager original;
    ZarvoLib::CameraAnimationManager copy(original);
    copy.PlayAnimation(u"intro", Matrix::CreateTranslation(1, 2, 3));
    EXPECT_TRUE(copy.mIntroAnimation.mbPlaying);
    EXPECT_FALSE(original.mIntroAnimation.mbPlaying);
    original = copy;
    EXPECT_EQ(original.mAnimations.at(u"intro"), &original.mIntroAnimation);
}

} // namespace

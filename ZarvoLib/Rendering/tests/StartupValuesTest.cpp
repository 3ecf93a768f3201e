// The values the start-up gives the render pass's, the ground's and the features' statics before
// any code of the game runs. The render pass's are taken before the first test of the program
// runs, since other tests of this program play the render pass and change them.
#include <gtest/gtest.h>

#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibWorld/HUDMessageID.h"
#include "ZarvoLibRendering/CameraPosition.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibRendering/ZoomManager.h"

namespace {

using Microsoft::Xna::Framework::BoundingFrustum;
using Microsoft::Xna::Framework::Matrix;
using ZarvoLib::Rendering;

// The render pass's values as the program starts, taken before any test runs.
struct RenderPassAtStart : testing::Environment {
    void SetUp() override
    {
        mLight = Rendering::getLightDirection();
        mFrustum = Rendering::getCameraFrustum();
        mLightsViewProjection = Rendering::getLightsViewProjectionMatrix();
        mTechnique = Rendering::getTechnique();
    }
    Microsoft::Xna::Framework::Vector3 mLight;
    BoundingFrustum mFrustum;
    Matrix mLightsViewProjection;
    vystl::string mTechnique;
};

RenderPassAtStart* const gpAtStart =
    static_cast<RenderPassAtStart*>(testing::AddGlobalTestEnvironment(new RenderPassAtStart));

TEST(StartupValuesTest, TheRenderPassStartsWithItsLightTheIdentityFrustumAndNoTechnique)
{
    EXPECT_EQ(gpAtStart->mLight.X, 1.0f);
    EXPECT_EQ(gpAtStart->mLight.Y, 1.0f);
    EXPECT_EQ(gpAtStart->mLight.Z, -2.0f);
    const BoundingFrustum identity(Matrix::getIdentity());
    EXPECT_TRUE(gpAtStart->mFrustum.Equals(&identity));
    EXPECT_TRUE(gpAtStart->mLightsViewProjection == Matrix());
    EXPECT_TRUE(gpAtStart->mTechnique.empty());
    ASSERT_EQ(Rendering::mEffectNames.size(), 4u);
    EXPECT_EQ(Rendering::mEffectNames[0], "DrawModel");
    EXPECT_EQ(Rendering::mEffectNames[1], "DrawWater");
    EXPECT_EQ(Rendering::mEffectNames[2], "DrawSpecular");
    EXPECT_EQ(Rendering::mEffectNames[3], "DrawIlluminance");
}

TEST(StartupValuesTest, TheGroundAndTheFeaturesStartEmpty)
{
    EXPECT_TRUE(ZarvoLib::Ground::mTrafficSplines.empty());
    EXPECT_EQ(ZarvoLib::Ground::getTrafficLanes(), &ZarvoLib::Ground::mTrafficSplines);
    EXPECT_EQ(ZarvoLib::Ground::mPuddleManager.getPuddleCount(), 0);
    EXPECT_FALSE(ZarvoLib::LastHurrah::mHUDMessageID.IsValid());
    EXPECT_EQ(ZarvoLib::Meteor::K_PHYSICS_BODY_OFFSET.X, -5.0f);
    EXPECT_EQ(ZarvoLib::Meteor::K_PHYSICS_BODY_OFFSET.Y, -4.0f);
    EXPECT_EQ(ZarvoLib::Meteor::K_PHYSICS_BODY_OFFSET.Z, 0.0f);
}

// The camera starts at the standard distance and the zoomed-in elevation, its clamps at a 16:9
// screen's.
TEST(StartupValuesTest, TheCameraStartsAtItsReferenceAnglesWithTheClampsOfA16To9Screen)
{
    using ZarvoLib::CameraPosition;
    using ZarvoLib::ZoomManager;
    EXPECT_EQ(CameraPosition::mfOriginalCameraDistance, ZoomManager::KF_STANDARD_DISTANCE);
    EXPECT_EQ(CameraPosition::mfOriginalCameraElevation, ZoomManager::KF_ZOOMED_IN_ELEVATION);
    EXPECT_EQ(ZoomManager::mfZoomedInTopClamp, ZoomManager::KF_ZOOMED_IN_TOP_CLAMP_16_9);
    EXPECT_EQ(ZoomManager::mfZoomedInBottomClamp, ZoomManager::KF_ZOOMED_IN_BOTTOM_CLAMP_16_9);
    EXPECT_EQ(ZoomManager::mfZoomedInUnlockedBottomClamp,
              ZoomManager::KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_16_9);
    EXPECT_EQ(ZoomManager::mfZoomedOutTopClamp, ZoomManager::KF_ZOOMED_OUT_TOP_CLAMP_16_9);
    EXPECT_EQ(ZoomManager::mfZoomedOutBottomClamp, ZoomManager::KF_ZOOMED_OUT_BOTTOM_CLAMP_16_9);
    EXPECT_EQ(ZoomManager::mfZoomedOutUnlockedBottomClamp,
              ZoomManager::KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_16_9);
}

} // namespace

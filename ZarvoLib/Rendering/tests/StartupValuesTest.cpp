// The values the start-up gives the render pass's, the ground's and the features' statics before
// any code of the game runs (each test runs in a fresh process under CTest).
#include <gtest/gtest.h>

#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibHUD/HUDMessageID.h"
#include "ZarvoLibRendering/CameraPosition.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibRendering/ZoomManager.h"

namespace {

using Microsoft::Xna::Framework::BoundingFrustum;
using Microsoft::Xna::Framework::Matrix;
using ZarvoLib::Rendering;

TEST(StartupValuesTest, TheRenderPassStartsWithItsLightTheIdentityFrustumAndNoTechnique)
{
    EXPECT_EQ(Rendering::getLightDirection().X, 1.0f);
    EXPECT_EQ(Rendering::getLightDirection().Y, 1.0f);
    EXPECT_EQ(Rendering::getLightDirection().Z, -2.0f);
    const BoundingFrustum identity(Matrix::getIdentity());
    EXPECT_TRUE(Rendering::getCameraFrustum().Equals(&identity));
    EXPECT_TRUE(Rendering::mLightsViewProjectionMatrix == Matrix());
    EXPECT_TRUE(Rendering::getTechnique().empty());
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
    EXPECT_TRUE(ZarvoLib::Ground::mPuddleManager.maPuddles.empty());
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

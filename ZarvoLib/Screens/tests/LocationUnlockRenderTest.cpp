// The location strip's unlock of SKYWING drawn for real (the host's sprite renderer on a headless
// GL context, 640 x 360 with the canvas scaled by half, the data builder's default texture sheets
// and layouts, the dot-pattern test font): the locked card swinging loose with its stars needed
// once the strip has panned to it, and its splinters after the smash, each compared with a
// golden image.
#include <gtest/gtest.h>

#include <string>

#include "AudioTestScope.h"
#include "LayoutScreenRender.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "LocationSelectScreen.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

class LocationUnlockRender : public LayoutScreenRender {
protected:
    void TearDown() override
    {
        Results::mbTollJustFilled = false;
        Results::miLocationTollUnlockedIndex = -1;
        LayoutScreenRender::TearDown();
    }
};

TEST_F(LocationUnlockRender, TheLooseCardAndItsSplintersMatchTheirGoldens)
{
    // A player whose fifteenth star, won in WINDRUSH, just filled SKYWING's toll.
    AudioTest::AudioTestScope sounds;
    Profile::DisableSaving(true);
    Profile::AddPlayerProfile(u"Sam");
    int stars = 15;
    for (const char16_t* level : {u"arcade1", u"classic1", u"endless1"}) {
        PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(level);
        ASSERT_NE(record, nullptr);
        for (bool& star : record->maStarsWon)
            star = stars-- > 0;
    }
    Results::mbTollJustFilled = true;
    Results::miLocationTollUnlockedIndex = 1;

    CGt2dScene scene;
    scene.Construct(70);
    CGt2dScene* const gameScene = View::m2DScene;
    View::m2DScene = &scene;
    {
        LocationSelectScreen screen;
        screen.OnEnter();
        ASSERT_EQ(screen.getState(), LocationSelectScreen::E_STATE_UNLOCK);
        // Placed on SKYWING's card before the first update, and the number on its plate, not at the
        // screen's corner.
        ASSERT_NE(screen.getUnlockAnimation(), nullptr);
        EXPECT_FLOAT_EQ(screen.getUnlockAnimation()->getPosition().X, 670.0f);
        EXPECT_GT(screen.getTollText().getPosition().X, 670.0f + 575.0f - 170.0f);
        EXPECT_GT(screen.getTollText().getPosition().Y, 384.0f - 120.0f);
        struct Shot {
            int frame; // updates since entering, 30 a second
            const char* golden;
        };
        // 2.2 s: swung down on its corner and falling; 2.9 s: the splinters flying apart.
        const Shot shots[] = {{66, "location_unlock_falling.png"}, {87, "location_unlock_splinters.png"}};
        int frame = 0;
        for (const Shot& shot : shots) {
            for (; frame < shot.frame; ++frame)
                screen.Update();
            ASSERT_EQ(screen.getState(), LocationSelectScreen::E_STATE_UNLOCK);
            ExpectGolden(scene, shot.golden);
        }
        screen.OnLeave();
    }
    scene.RemoveFromTreeRecursively();
    View::m2DScene = gameScene;
}

} // namespace

// The garage drawn for real (the host's sprite renderer on a headless GL context, 640 x 360 with
// the canvas scaled by half, the data builder's default texture sheets and layouts, the dot-pattern
// test font): the strip resting on an open vehicle, with its name and its rating bars, and on a
// locked one, with the padlock and the plate of stars that opens it, each compared with a golden
// image.
#include <gtest/gtest.h>

#include <string>

#include "AudioTestScope.h"
#include "LayoutScreenRender.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "VehicleSelectScreen.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

class VehicleSelectRender : public LayoutScreenRender {
protected:
    void TearDown() override
    {
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NONE);
        LayoutScreenRender::TearDown();
    }
};

TEST_F(VehicleSelectRender, TheGarageOnAnOpenAndALockedVehicleMatchesItsGoldens)
{
    AudioTest::AudioTestScope sounds;
    Profile::DisableSaving(true);
    Profile::AddPlayerProfile(u"Sam");
    // Reached from the event page: the back button shows.
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    // The two heaviest vehicles still locked.
    for (const vystl::wstring& name : VehicleTypes::maPlayerVehicles) {
        PlayerVehicleData* record = Profile::GetCurrentProfilePlayerVehicleData(name);
        ASSERT_NE(record, nullptr);
        record->meVehicleState = name == u"heavier_player_red" || name == u"heaviest_player_red"
                                     ? PlayerVehicleData::E_VEHICLE_STATE_LOCKED
                                     : PlayerVehicleData::E_VEHICLE_STATE_DRIVEN;
    }

    CGt2dScene scene;
    scene.Construct(70);
    CGt2dScene* const gameScene = View::m2DScene;
    View::m2DScene = &scene;
    {
        VehicleSelectScreen screen;
        const struct {
            const char16_t* vehicle;
            bool locked;
            const char* golden;
        } shots[] = {
            {u"heavy_player_red", false, "vehicle_select_open.png"},
            {u"heavier_player_red", true, "vehicle_select_locked.png"},
        };
        for (const auto& shot : shots) {
            SCOPED_TRACE(shot.golden);
            screen.SetSelectedVehicle(shot.vehicle);
            screen.OnEnter();
            // The bars have slid and the picture's pop has settled; each frame is placed as a drawn
            // one is, so the strip knows which cards reach into the screen.
            for (int frame = 0; frame < 20; ++frame) {
                screen.Update();
                scene.Sync();
            }
            EXPECT_EQ(screen.getVehicleSelect().GetCurrentSelectedVehicleInternalName(), shot.vehicle);
            EXPECT_EQ(screen.getVehicleSelect().CanSelect(), !shot.locked);
            ExpectGolden(scene, shot.golden);
            screen.OnLeave();
        }
    }
    scene.RemoveFromTreeRecursively();
    View::m2DScene = gameScene;
}

} // namespace

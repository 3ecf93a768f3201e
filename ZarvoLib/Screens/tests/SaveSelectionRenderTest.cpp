// The save selection's pictures drawn for real (the host's sprite renderer on a headless GL
// context, 640 x 360 with the canvas scaled by half, the data builder's default texture sheets,
// the dot-pattern test font): the save list at rest with three profiles, and the two overlays
// (the server-communication badge over the saving indicator), each compared with a golden image.
#include <gtest/gtest.h>

#include "TestSupport/UIRender.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibScreens/SignInMenu.h"
#include "ZarvoLibScreens/AutoSaveComponent.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

class SaveSelectionRender : public TestSupport::UIRender { };

TEST_F(SaveSelectionRender, TheSaveListAndTheTwoOverlaysMatchTheirGoldens)
{
    UseTestFont({&Fonts::m2dHelveticaStdCnBd, &Fonts::m2dHelveticaCondensedBoldItalicFont});
    // The list at rest: two profiles and the guest entry, the first highlighted.
    {
        CGt2dScene scene;
        scene.Construct(70);
        SignInMenu menu;
        menu.Construct();
        menu.SetMode(SignInMenu::E_MODE_NO_BACKING);
        menu.AddProfileEntry(u"ANN", 12, u"1_25.SAV");
        menu.AddProfileEntry(u"BOB", 205, u"2_25.SAV");
        menu.AddProfileEntry(u"GUEST", 3, u"0_25.SAV");
        scene.AddChild(&menu, 10);
        menu.AnimateIn();
        // In place, then (the three tiles do not fit the panel) the list run back to its top.
        View::SetGameTimestep(SignInMenu::KF_IN_TIME);
        vystl::wstring selected, current;
        menu.Update(selected, current, false);
        View::SetGameTimestep(1.0f);
        for (int i = 0; i < 5 && !menu.getIsIdle(); ++i)
            menu.Update(selected, current, false);
        ASSERT_TRUE(menu.getIsIdle());
        ExpectGolden(scene, "save_list.png");
        scene.RemoveFromTreeRecursively();
        menu.Destruct();
        View::SetGameTimestep(0.0f);
    }
    // The overlays where the view puts them while the server badge shows.
    {
        CGt2dScene scene;
        scene.Construct(70);
        ServerCommunicationComponent badge;
        badge.Construct(true);
        badge.setShowRequest(true);
        badge.setPosition({1000.0f, 570.0f});
        AutoSaveComponent indicator;
        indicator.Construct(false);
        indicator.TurnOn();
        indicator.setPosition({1000.0f, 490.0f});
        scene.AddChild(&badge, View::KI_SERVER_COMMUNICATION_LAYER);
        scene.AddChild(&indicator, View::KI_AUTO_SAVE_LAYER);
        // A quarter second in: the bright image half lit, the ring one step on, the arrow a
        // fifth of a turn on.
        for (int i = 0; i < 3; ++i)
            scene.UpdateAnimation(0.1f);
        EXPECT_TRUE(badge.getVisible());
        EXPECT_TRUE(indicator.getVisible());
        ExpectGolden(scene, "overlays.png");
        scene.RemoveFromTreeRecursively();
    }
}

} // namespace

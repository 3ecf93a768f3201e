// Menus drawn for real: the host binds every hook to the platform (sprite renderer on a headless GL
// context), the screen is 640 x 360 with the canvas scaled by half, the buttons' pictures are the
// data builder's default texture sheets loaded as the game loads them, and the texts use the
// dot-pattern test font. A two-answer pop-up menu and a ticker part-way through its band are drawn
// once and compared with a golden image. The host's more-games call is checked on the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport/UIRender.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibMenus/PopUpMenu.h"
#include "ZarvoLibMenus/TickerText.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Vector2;
using namespace ZarvoLib;

class MenuRender : public TestSupport::UIRender { };

TEST_F(MenuRender, ATwoAnswerPopUpMenuAndAScrollingTickerMatchTheGolden)
{
    UseTestFont({&Fonts::m2dHelveticaStdMedCn, &Fonts::m2dHelveticaStdCnBd});
    View::SetGameTimestep(1.0f / 30.0f);
    CGt2dScene scene;
    scene.Construct(70);
    PopUpMenu menu;
    menu.setWidth(800.0f);
    menu.AddEntry(u"RETRY", u"retry");
    menu.AddEntry(u"QUIT", u"quit");
    menu.ArrangeItems(u"retry");
    menu.setPosition({640.0f, 180.0f});
    scene.AddChild(&menu, 10);

    // A band wider than its 400-pixel box, stepped 40 frames (80 pixels) into its scroll.
    CGt2dFrame tickerBacking;
    tickerBacking.setPosition({440.0f, 440.0f});
    tickerBacking.setInnerSize({400.0f, 60.0f});
    tickerBacking.setBackgroundColour(Gfx::Color(20, 30, 50, 255));
    // The ticker's clip box clips its whole draw layer: it draws on a layer of its own.
    scene.AddChild(&tickerBacking, 20);
    TickerText ticker;
    ticker.Construct(u"BREAKING NEWS FROM THE JUNCTION", &Font(), 48.0f, 60.0f, 60.0f, 0.0f, 400.0f, 0,
                     Vector2(), Vector2(), false);
    ticker.setPosition({0.0f, 6.0f});
    tickerBacking.AddChild(&ticker, 0);
    for (int frame = 0; frame < 40; ++frame)
        ticker.Update();
    ASSERT_TRUE(ticker.getSecondCopy().getVisible());

    Platform::RgbaImage image;
    ExpectGolden(scene, "menus.png", &image);
    // Whatever the golden: the answers are buttons, the highlighted one green (canvas x 120 to
    // 283), the other red (canvas x 383 to 520).
    const uint8_t* retry = image.Row(100) + 140 * 4;
    EXPECT_GT(retry[1], retry[0] + 40);
    const uint8_t* quit = image.Row(100) + 400 * 4;
    EXPECT_GT(quit[0], quit[1] + 40);
    // Nothing of the ticker shows outside its box (canvas x 220 to 420).
    for (int x = 425; x < 440; ++x) {
        const uint8_t* outside = image.Row(235) + x * 4;
        EXPECT_EQ(outside[0], 40) << x;
    }

    scene.RemoveFromTreeRecursively();
    ticker.Destruct();
    menu.Destruct();

    // The host's more-games call opens nothing here: it is logged and recorded, and returns.
    Microsoft::Xna::Framework::HardwareInterface::ShowMoreGames();
    const std::vector<std::string>& requests = Game().Game().GetPelmarInterface()->GetRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "ShowMoreGames"), 1);
}

} // namespace

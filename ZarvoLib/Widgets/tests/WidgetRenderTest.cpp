// The buttons drawn for real: the host binds every hook to the platform (sprite renderer on a
// headless GL context), the screen is 640 x 360 with the canvas scaled by half, the pictures are
// the data builder's default texture sheets loaded as the game loads them, and the captions use
// the dot-pattern test font. The seven caption looks, the back button, the paint button and a
// button prompt are drawn once and compared with a golden image.
#include <gtest/gtest.h>

#include "TestSupport/UIRender.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"
#include "ZarvoLibWidgets/ButtonPrompt.h"
#include "ZarvoLibWidgets/PaintButton.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;

class WidgetRender : public TestSupport::UIRender { };

struct Look {
    Button::EStyle style;
    const char16_t* caption;
    bool sheen;
};
const Look K_LOOKS[Button::KI_NUM_STYLES] = {
    {Button::E_STYLE_GREEN, u"CONTINUE", true}, {Button::E_STYLE_NEW_NAME, u"NEW CAR", false},
    {Button::E_STYLE_WHITE, u"SETTINGS", true}, {Button::E_STYLE_WHITE_SMALL_TEXT, u"ABOUT", true},
    {Button::E_STYLE_RED, u"QUIT", true},       {Button::E_STYLE_TITLE_NAME, u"WINDRUSH", false},
    {Button::E_STYLE_BLACK, u"PAUSED", true},
};

TEST_F(WidgetRender, TheSevenButtonLooksAndTheSmallWidgetsMatchTheGolden)
{
    UseTestFont({&Fonts::m2dHelveticaStdCnBd, &Fonts::m2dHelveticaStdMedCnItalic});
    View::SetIOSHardwareString("iPad2");
    CGt2dScene scene;
    scene.Construct(70);
    Button buttons[Button::KI_NUM_STYLES];
    for (int i = 0; i < Button::KI_NUM_STYLES; ++i) {
        Button& button = buttons[i];
        button.Construct(1.0f);
        button.SetText(K_LOOKS[i].caption, K_LOOKS[i].style, K_LOOKS[i].sheen);
        button.setPosition({i < 4 ? 60.0f : 660.0f, 30.0f + 130.0f * static_cast<float>(i % 4)});
        scene.AddChild(&button, 10);
    }
    // The back button keeps to the bottom of the 768-high layout space; its screen frame is
    // lifted here so that it shows whole on the 720-high canvas.
    CGt2dFrame backScreen;
    backScreen.setPosition({0.0f, -60.0f});
    scene.AddChild(&backScreen, 10);
    BackButton back;
    back.Construct();
    backScreen.AddChild(&back, 0);
    PaintButton paint;
    paint.Construct();
    paint.SetBackingColour(Gfx::Color(40, 120, 230, 255));
    paint.setPosition({1080.0f, 420.0f});
    scene.AddChild(&paint, 10);
    ButtonPrompt prompt;
    prompt.Construct(u"B", StringId::EMPTY_STRING, ButtonPrompt::E_IMAGE_FIRST);
    prompt.setPosition({700.0f, 600.0f});
    scene.AddChild(&prompt, 10);

    Platform::RgbaImage image;
    ExpectGolden(scene, "buttons.png", &image);
    // Whatever the golden: the green button's middle is green over the clear colour, the white
    // one's left end (canvas y 290 to 354) is pale.
    const uint8_t* green = image.Row(20) + 60 * 4;
    EXPECT_GT(green[1], green[0] + 40);
    const uint8_t* pale = image.Row(160) + 38 * 4;
    EXPECT_GT(pale[2], 180);

    scene.RemoveFromTreeRecursively();
    for (Button& button : buttons)
        button.Destruct();
    paint.Destruct();
}

} // namespace

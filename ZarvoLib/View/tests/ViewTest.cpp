/*
 * Checks View's static services: the game timestep, the colour-tag callback for text objects, and
 * the real elapsed time. These values and the hardware hooks are process-wide, so a test that sets
 * one puts it back before it ends. The text test replaces font and drawing calls with lambdas, so
 * it checks recorded colours instead of pixels. The clock tests use a stepped platform clock or an
 * injected function, which makes exact tick comparisons possible.
 */
#include <gtest/gtest.h>

#include "Platform/TimeBase.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteFont.h"
#include "TestSupport/DefaultHooks.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "ZarvoLibView/View.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::CGt2dObjectText;
using ZarvoLib::View;

TEST(View, TimestepIsWhatTheFrameDriverSet)
{
    View::SetGameTimestep(1.0f / 30.0f);
    // Exact float equality holds because both sides are the same constant expression and the value
    // is expected back unchanged.
    EXPECT_EQ(View::GetGameTimestep(), 1.0f / 30.0f);
    View::SetGameTimestep(0.0f);
}

// Filled by the DrawString hook, one entry per draw call. At namespace scope, the hook's lambda
// reaches it without a capture.
std::vector<Color> gColours;

TEST(View, ColourTagsChangeTheTextColourUntilTheClosingTag)
{
    // A font of 10 pixels a character; strings are recorded with their colours.
    HardwareInterface::FontLoadFunction = [](const vystl::wstring&) { return 1; };
    HardwareInterface::MeasureLineSpacingFunction = [](int) { return 16; };
    HardwareInterface::MeasureStringXFunction = [](int, const vystl::wstring& t) { return 10.0f * t.size(); };
    HardwareInterface::TextureCreateFunction = [](int, int) { return -1; };
    HardwareInterface::EndRenderingFunction = [] {};
    HardwareInterface::DrawStringFunction = [](int, const vystl::wstring&, Vector2, Color colour, float,
                                               Vector2, bool, Vector2, Color, bool, Vector2, Color,
                                               bool) { gColours.push_back(colour); };
    Microsoft::Xna::Framework::Content::ContentManager content;
    ZarvoLib::CGt2dFont font;
    font.LoadContent(&content, u"FONT");
    Microsoft::Xna::Framework::Graphics::GraphicsDevice device(nullptr, {}, nullptr, nullptr);
    ZarvoLib::CGt2dRenderer::setGraphicsDevice(&device);
    CGt2dObjectText::SetTagCallback(View::TagCallback);

    CGt2dObjectText text;
    text.Construct(&font, vystl::wstring(u"a<colour red>b<colour dark grey>c</colour>d<Image>e"), 16.0f,
                   CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setColour(Color(1, 2, 3, 255));
    // Tags take no room.
    EXPECT_EQ(text.getContentWidth(), 50.0f);
    text.Sync();
    ZarvoLib::CGt2dRenderer::Begin();
    text.Render();
    ZarvoLib::CGt2dRenderer::End();
    // One colour per drawn run, a to e. The closing tag after c returns to the base colour, not to
    // the red that was in force before dark grey, so d has the base colour. The Image tag leaves
    // the colour alone but splits the text, so e is a fifth draw.
    EXPECT_EQ(gColours, (std::vector<Color>{Color(1, 2, 3, 255), Color::getRed(), Color::getDarkGray(),
                                            Color(1, 2, 3, 255), Color(1, 2, 3, 255)}));

    // The callback, hooks and renderer outlive this test, while the device and font are locals, so
    // the static state is cleared before they go out of scope.
    CGt2dObjectText::SetTagCallback(nullptr);
    ZarvoLib::CGt2dRenderer::Release();
    delete font.getSpriteFont();
    HardwareInterface::FontLoadFunction = nullptr;
    HardwareInterface::MeasureLineSpacingFunction = nullptr;
    HardwareInterface::MeasureStringXFunction = nullptr;
    HardwareInterface::TextureCreateFunction = nullptr;
    HardwareInterface::EndRenderingFunction = nullptr;
    HardwareInterface::DrawStringFunction = nullptr;
}

} // namespace

namespace {

TEST(View, RealElapsedTimeFollowsTheStopwatchInHundredNanosecondTicks)
{
    // The stepped platform clock stands still, then moves 1.5 s. The stopwatch starts again at the
    // first reading, whatever ran before in this process. The real-time hooks read that clock.
    TestSupport::DefaultHooks hooks;
    Platform::TimeBase::SetOverride(5000000);
    View::ResetStatics();
    const int64_t start = View::GetRealElapsedTime().getTicks();
    EXPECT_EQ(View::GetRealElapsedTime().getTicks(), start);
    Platform::TimeBase::AdvanceOverride(1500000);
    // The override counts microseconds and a tick is 100 ns: 1500000 * 10 = 15000000.
    EXPECT_EQ(View::GetRealElapsedTime().getTicks() - start, 15000000);
    Platform::TimeBase::ClearOverride();
}

System::TimeSpan gInjected(42);

TEST(View, AnInjectedRealClockAnswersUntilItIsTakenAway)
{
    TestSupport::DefaultHooks hooks;
    View::SetRealClock([] { return gInjected; });
    EXPECT_EQ(View::GetRealElapsedTime().getTicks(), 42);
    // Changing the value behind the same lambda shows that the clock is asked on each reading: a
    // cached 42 would fail, and a smaller value must come through too.
    gInjected = System::TimeSpan(7);
    EXPECT_EQ(View::GetRealElapsedTime().getTicks(), 7);
    View::SetRealClock(nullptr);
    // With the injected clock gone the exact reading is not fixed here, so only its sign is
    // checked.
    EXPECT_GE(View::GetRealElapsedTime().getTicks(), 0);
}

} // namespace

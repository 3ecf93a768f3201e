/*
 * Builds the demo scene with 40 cards on recording hooks, renders it once and checks the recorded
 * calls: how many frames and layers exist, that clipping happened, and that sprites and strings
 * were drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DemoScene.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "XnaDevice/Texture2D.h"

namespace {

using TestSupport::Recorded;

TEST(DemoScene, FortyCardsMakeAboutTwoHundredFramesOverTheLayers)
{
    // Declared first, so the hooks are bound before the font, sheet and scene are built and
    // unbound only after those are destroyed.
    TestSupport::Gt2dTestHooks hooks(640.0f, 360.0f, 0.5f);
    TestSupport::TextTestFont font;
    // The 61 is the number the sprite count below filters on.
    Microsoft::Xna::Framework::Graphics::Texture2D sheet(nullptr, 128, 128, 61);
    Gt2dDemo::DemoScene demo(&sheet, font.Get(), 40);
    EXPECT_EQ(demo.CountFrames(), 191);
    demo.Scene().RenderAll();
    int layersUsed = 0;
    for (int layer = 0; layer < Gt2dDemo::K_LAYERS; ++layer)
        layersUsed += demo.Scene().getBucket(layer).empty() ? 0 : 1;
    EXPECT_GE(layersUsed, 40);
    // The ticker clips its layer: its rectangle (at 140, 620 under the backdrop), halved.
    EXPECT_NE(demo.Scene().getSceneLayer(65)->mpClipFrame, nullptr);
    const auto& events = Recorded().events;
    EXPECT_NE(std::find(events.begin(), events.end(), "scissor 70 310 500 30"), events.end());
    // Sheet cells, the white texture and strings are all drawn.
    const auto sheetSprites = std::count_if(Recorded().sprites.begin(), Recorded().sprites.end(),
                                            [](const TestSupport::SpriteCall& s) { return s.texture == 61; });
    EXPECT_GT(sheetSprites, 40);
    EXPECT_GT(Recorded().strings.size(), 40u);
}

} // namespace

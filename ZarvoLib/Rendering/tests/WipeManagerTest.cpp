// The screen wipe: the circle sweeps one rim vertex per update round an ellipse of half the
// layout screen, only while a circle wipe is active; a reset ends it; the polygon's vertices are
// kept within their five places.

#include <gtest/gtest.h>

#include <cmath>

#include "ZarvoLibRendering/WipeManager.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::WipeManager;

void NoDraw(const vystl::wstring& /*name*/, Vector3 /*position*/, uint32_t /*value*/) { }

TEST(WipeManager, ACircleWipeSweepsItsFanOnlyWhileActive)
{
    WipeManager wipe;
    EXPECT_FALSE(wipe.getIsActive());
    EXPECT_EQ(wipe.getWipeType(), WipeManager::E_WIPE_NONE);
    EXPECT_EQ(wipe.getCircleVertexCount(), WipeManager::KI_CIRCLE_VERTICES);
    wipe.Update(1.0f);
    EXPECT_EQ(wipe.getCircleVertex(2).Position.Y, 0.0f) << "inactive: nothing sweeps";

    wipe.Activate(WipeManager::E_WIPE_CIRCLE, &NoDraw, u"", Vector3(), 0);
    wipe.Update(0.0f);
    ASSERT_EQ(wipe.getCircleVertexCount(), 3) << "the first rim vertex";
    EXPECT_NEAR(wipe.getCircleVertex(2).Position.X, 640.0f * std::sin(3.14159265f / 45.0f), 1e-2f);
    EXPECT_NEAR(wipe.getCircleVertex(2).Position.Y, -360.0f * std::cos(3.14159265f / 45.0f), 1e-2f);

    // 2 s of a 4-s sweep: 180 degrees, 45 steps of 4.
    for (int i = 0; i < 64; ++i)
        wipe.Update(1.0f / 32.0f);
    const int count = wipe.getCircleVertexCount();
    EXPECT_GE(count, 47);
    EXPECT_LE(count, 48);
    const Vector3 rim = wipe.getCircleVertex(count - 1).Position;
    EXPECT_NEAR(std::hypot(rim.X / 640.0f, rim.Y / 360.0f), 1.0f, 1e-4f) << "on the ellipse";
    EXPECT_GT(rim.Y, 350.0f) << "half way round, below the centre";
    // The rim runs one 4-degree step ahead of the sweep: the right half, and at most two steps
    // past it.
    for (int i = 2; i < count; ++i)
        EXPECT_GE(wipe.getCircleVertex(i).Position.X, -640.0f * std::sin(8.0f * 3.14159265f / 180.0f))
            << "vertex " << i;

    for (int i = 0; i < 200; ++i)
        wipe.Update(1.0f / 32.0f);
    EXPECT_EQ(wipe.getCircleVertexCount(), WipeManager::KI_CIRCLE_VERTICES) << "the full circle";

    wipe.Reset();
    EXPECT_FALSE(wipe.getIsActive());
}

TEST(WipeManager, TheShapeKeepsUpToFiveVertices)
{
    WipeManager wipe;
    wipe.SetWipeVertex(0, Vector2(100.0f, 0.0f));
    wipe.SetWipeVertex(3, Vector2(1280.0f, 720.0f));
    wipe.SetWipeVertex(5, Vector2(9.0f, 9.0f));
    wipe.SetWipeVertex(-1, Vector2(9.0f, 9.0f));
    EXPECT_EQ(wipe.getWipeVertex(0).X, 100.0f);
    EXPECT_EQ(wipe.getWipeVertex(3).Y, 720.0f);
    for (const auto& [asked, kept] : {std::pair{4, 4}, {7, 5}, {-2, 0}}) {
        wipe.SetVertexCount(asked);
        EXPECT_EQ(wipe.getVertexCount(), kept);
    }
    wipe.Activate(WipeManager::E_WIPE_SHAPE, &NoDraw, u"", Vector3(), 0);
    wipe.Update(1.0f);
    EXPECT_EQ(wipe.getCircleVertexCount(), WipeManager::KI_CIRCLE_VERTICES) << "a shape does not sweep";
}

} // namespace

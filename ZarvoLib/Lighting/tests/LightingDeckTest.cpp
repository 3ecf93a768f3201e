/*
 * Checks that MeasureSizes leaves a LightingDeck's inner size and bounding box alone, with a plain
 * frame given the same child as the control.
 */
#include <gtest/gtest.h>

#include "ZarvoLibLighting/LightingDeck.h"

namespace {

using ZarvoLib::CGt2dFrame;
using ZarvoLib::LightingDeck;
using Vector2 = CGt2dFrame::Vector2;

TEST(LightingDeck, MeasuringLeavesItsSizesAsTheyWereEvenWithChildren)
{
    // A plain frame beside it shows that the same children would change the sizes.
    LightingDeck deck;
    CGt2dFrame plain;
    CGt2dFrame deckChild;
    CGt2dFrame plainChild;
    for (CGt2dFrame* frame : {static_cast<CGt2dFrame*>(&deck), &plain})
        frame->setInnerSize(Vector2(10.0f, 20.0f));
    for (CGt2dFrame* child : {&deckChild, &plainChild}) {
        // Far larger than the 10 by 20 parents and set off from their origin, so a parent that
        // took its child's box would show it.
        child->setOriginalSize(Vector2(300.0f, 200.0f));
        child->setInnerSize(Vector2(300.0f, 200.0f));
        child->setPosition(Vector2(40.0f, 50.0f));
    }
    deck.AddChild(&deckChild, 0);
    plain.AddChild(&plainChild, 0);
    // Read after the children are added, so only the measuring can account for a difference.
    const Vector2 size = deck.getInnerSize();
    const auto box = deck.getBoundingBox();

    deck.MeasureSizes();
    plain.MeasureSizes();
    EXPECT_EQ(deck.getInnerSize().X, size.X);
    EXPECT_EQ(deck.getInnerSize().Y, size.Y);
    const auto after = deck.getBoundingBox();
    EXPECT_EQ(after.X, box.X);
    EXPECT_EQ(after.Y, box.Y);
    EXPECT_EQ(after.Z, box.Z);
    EXPECT_EQ(after.W, box.W);
    EXPECT_NE(plain.getInnerSize().X, size.X) << "a plain frame takes its children's box";

    // The children are destroyed before their parents, being declared later, so they are detached
    // while both still exist.
    deck.RemoveChild(&deckChild);
    plain.RemoveChild(&plainChild);
}

} // namespace

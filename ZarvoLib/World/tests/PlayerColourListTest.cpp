/*
 * Pins down how colour names, indices and tints map to each other, and how stepping to the next
 * colour behaves at the end of the list.
 */
#include <gtest/gtest.h>

#include "ZarvoLibWorld/PlayerColourList.h"

namespace {

using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::PlayerColourList;

TEST(PlayerColourList, NamesAreExactKeysAndUnknownNamesGiveRedOrWhite)
{
    EXPECT_EQ(PlayerColourList::K_DEFAULT_COLOUR, u"red");
    EXPECT_EQ(PlayerColourList::GetColourNameByIndex(0), u"red");
    EXPECT_EQ(PlayerColourList::GetColourNameByIndex(8), u"black");
    EXPECT_EQ(PlayerColourList::GetColourIndexByName(u"pink"), 7);
    // Matching is case-sensitive, and a miss returns 0, which is also red's index.
    EXPECT_EQ(PlayerColourList::GetColourIndexByName(u"Pink"), 0);
    EXPECT_EQ(PlayerColourList::GetColourIndexByName(u"mauve"), 0);
    EXPECT_EQ(PlayerColourList::GetColour(u"cyan"), Color(89, 191, 203));
    // "black" tints as a light grey.
    EXPECT_EQ(PlayerColourList::GetColour(u"black"), Color(169, 169, 169));
    // A miss here gives white, not the red that index 0 stands for.
    EXPECT_EQ(PlayerColourList::GetColour(u"Red"), Color::getWhite());
}

TEST(PlayerColourList, TheNextColourWrapsAndSkipsBlackUnlessAllowed)
{
    // Black is last, at 8: from 7 the step gives 8 if black is allowed, otherwise 0.
    const struct {
        int index;
        bool allowBlack;
        int next;
    } cases[] = {{0, false, 1}, {7, false, 0}, {7, true, 8}, {8, true, 0}, {8, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayerColourList::GetNextColour(c.index, c.allowBlack), c.next)
            << c.index << " " << c.allowBlack;
}

} // namespace

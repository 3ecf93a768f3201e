/*
 * Holds the table of player colours and looks it up by name or by position. Positions matter
 * beyond this table, since vehicle images are chosen by colour index.
 */
#include "ZarvoLibWorld/PlayerColourList.h"

#include <cassert>

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;

// Order counts: red must stay first, as index 0 is the fallback for unknown names, and black last,
// as GetNextColour goes from it to 0.
const PlayerColor PlayerColourList::maColours[KI_NUM_COLOURS] = {
    {u"red", Color(180, 63, 67)},    {u"blue", Color(64, 102, 178)},   {u"yellow", Color(216, 189, 73)},
    {u"green", Color(128, 179, 63)}, {u"purple", Color(142, 89, 180)}, {u"orange", Color(196, 143, 82)},
    {u"cyan", Color(89, 191, 203)},  {u"pink", Color(184, 91, 153)},   {u"black", Color(169, 169, 169)},
};

const vystl::wstring PlayerColourList::K_DEFAULT_COLOUR = u"red";

// An unknown name gives white, which no row uses.
Color PlayerColourList::GetColour(const vystl::wstring& name)
{
    for (const PlayerColor& colour : maColours)
        if (colour.mName == name)
            return colour.mColour;
    return Color::getWhite();
}

int PlayerColourList::GetColourIndexByName(std::u16string_view name)
{
    for (int i = 0; i < KI_NUM_COLOURS; ++i)
        if (std::u16string_view(maColours[i].mName) == name)
            return i;
    return 0;
}

vystl::wstring PlayerColourList::GetColourNameByIndex(int index)
{
    assert(index >= 0 && index < KI_NUM_COLOURS);
    return maColours[index].mName;
}

// From 7 (pink) the next is 8 (black); without allowBlack that becomes 0 (red).
int PlayerColourList::GetNextColour(int index, bool allowBlack)
{
    const int next = (index + 1) % KI_NUM_COLOURS;
    return !allowBlack && maColours[next].mName == u"black" ? 0 : next;
}

} // namespace ZarvoLib

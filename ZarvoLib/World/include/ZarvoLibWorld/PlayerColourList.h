#pragma once
// The nine named player colours that colour a player's vehicle and name. The coloured player
// vehicle types are named by these names, so the names are keys: compared exactly.

#include <string_view>

#include "VySTL/string.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {

class PlayerColor {
public:
    PlayerColor(vystl::wstring name, Microsoft::Xna::Framework::Graphics::Color colour)
        : mName(std::move(name)), mColour(colour)
    {
    }

    vystl::wstring mName;
    Microsoft::Xna::Framework::Graphics::Color mColour;
};

class PlayerColourList {
public:
    static constexpr int KI_NUM_COLOURS = 9;

    // The colour of the entry named name; white when there is none.
    static Microsoft::Xna::Framework::Graphics::Color GetColour(const vystl::wstring& name);
    // The index 0 to 8 of the entry named name; 0 ("red") when there is none.
    static int GetColourIndexByName(std::u16string_view name);
    // The name of the entry at index, which must be 0 to 8.
    static vystl::wstring GetColourNameByIndex(int index);
    // index + 1, back to 0 after the last; 0 instead of "black" unless allowBlack.
    static int GetNextColour(int index, bool allowBlack);

    // In index order: "red", "blue", "yellow", "green", "purple", "orange", "cyan", "pink",
    // "black" (which tints as a light grey).
    static const PlayerColor maColours[KI_NUM_COLOURS];
    // "red": the colour every plain player vehicle type carries in its name.
    static const vystl::wstring K_DEFAULT_COLOUR;
};

} // namespace ZarvoLib

#pragma once
// The gameplay tips shown while a level loads: a fixed table of 120 tips, each of one game mode
// or of every mode, some held back until a given level is open for the current profile player
// (so a tip never speaks of content the player has not reached). Static; main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibProgression/ITipsProfile.h"

namespace ZarvoLib {

class Tips {
public:
    // The first three follow the order of the game modes.
    enum ETipType : int {
        E_TIP_VOVARA = 0,
        E_TIP_ZERUREZI = 1,
        E_TIP_ZIDIZUDI = 2,
        E_TIP_MISC = 3, // every mode
    };

    struct Tip {
        ETipType meType = E_TIP_MISC;
        StringId::EStringId meTextStringId = StringId::K_NONE;
        // The title of the tip's type; nothing reads it.
        StringId::EStringId meTitleStringId = StringId::K_NONE;
        // The internal name of the level that must be open; empty: always offered.
        vystl::wstring mLevelName;
    };

    static void AddTip(ETipType type, StringId::EStringId text, vystl::wstring levelName);
    static void AddTip(ETipType type, StringId::EStringId text);
    // Rebuilds the table: the 120 tips in their fixed order.
    static void Construct();
    // A tip drawn from the game's random generator (View::mRNG) among the tips of the type and
    // the tips of every mode whose level, if any, is open (state not 0) for the current profile
    // player. Valid until the table is rebuilt. Null, drawing nothing, when no tip qualifies (an
    // empty table); the full table always offers its 16 ungated general tips.
    static const Tip* GetRandomTip(ETipType type);
    // The indexes of the tips GetRandomTip chooses among, in table order.
    static vystl::vector<int> GetCandidates(ETipType type);

    // The profile asked whether a tip's level is open, from now on (null: none, so only the tips
    // behind no level are offered); returns the one it replaces. The profile gives its own.
    static const ITipsProfile* SetProfile(const ITipsProfile* profile);

    static vystl::vector<Tip> maTips;
};

} // namespace ZarvoLib

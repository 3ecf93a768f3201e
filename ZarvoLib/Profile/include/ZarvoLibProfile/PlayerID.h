#pragma once
// Identifies a profile player: the profile store gives each player its record's name as id.

#include "VySTL/string.h"

namespace ZarvoLib {

struct PlayerID {
    // One U+FFFF unit: no player.
    PlayerID() : mId(1, u'\xFFFF') { }
    explicit PlayerID(const vystl::wstring& id) : mId(id) { }

    bool operator==(const PlayerID& other) const { return mId == other.mId; }
    bool operator!=(const PlayerID& other) const { return !(*this == other); }

    vystl::wstring mId;
};

} // namespace ZarvoLib

#pragma once
// What the tips ask of the profile above them: whether a tip's level is open for the current
// profile player. The profile gives its own when the program starts (Tips::SetProfile, through
// FlowUpCalls); without it no player is a profile player, so no tip held back behind a level is
// offered.

#include "VySTL/string.h"

namespace ZarvoLib {

class ITipsProfile {
public:
    // The current player is a profile player and the record of the level is not locked (a level
    // the player has no record of counts as locked).
    virtual bool IsLevelOpen(const vystl::wstring& levelName) const = 0;

protected:
    ~ITipsProfile() = default;
};

} // namespace ZarvoLib

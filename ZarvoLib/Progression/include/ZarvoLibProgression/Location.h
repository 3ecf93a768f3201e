#pragma once
// One of the six locations of the catalogue: the internal names of its nine levels (its three
// intersections' lists one after the other), its name in capitals, which is also its identity,
// the stars the player must have won over the whole catalogue before its toll booth opens, its
// "Location Selected" voice lines (the first alone and the further ones) and its ambience loop.

#include <cstdint>
#include <utility>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

class Location {
public:
    Location(vystl::wstring name, const vystl::vector<vystl::wstring>& levelNames, std::int32_t starsRequired,
             AudioDictionary::Range firstSelectedVoiceOver, AudioDictionary::Range selectedVoiceOvers,
             AudioDictionary::EAudio ambience)
        : maLevelNames(levelNames), mName(std::move(name)), miStarsRequired(starsRequired),
          mFirstSelectedVoiceOver(firstSelectedVoiceOver), mSelectedVoiceOvers(selectedVoiceOvers),
          meAmbience(ambience)
    {
    }

    vystl::vector<vystl::wstring> maLevelNames;
    vystl::wstring mName;
    // The location is blocked while the player's total of stars is below this.
    std::int32_t miStarsRequired;
    AudioDictionary::Range mFirstSelectedVoiceOver;
    AudioDictionary::Range mSelectedVoiceOvers;
    AudioDictionary::EAudio meAmbience;
};

} // namespace ZarvoLib

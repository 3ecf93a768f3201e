#pragma once
// The text of a star award as the player reads it: the award's string in the current language
// with its placeholders filled from the award's numbers, as its type asks. A score is written in
// the language's currency format; every count is bare decimal digits. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibProgression/EStarAwardType.h"
#include "ZarvoLibProgression/StarAwardParam.h"

namespace ZarvoLib {

class StarDescription {
public:
    // Type 0: "{0}" becomes the currency amount of the first number. Types 2 to 18 and 20 to 22:
    // "{0}" becomes the first number. Types 19 and 23: "{0}", "{1}" and "{2}" become the first
    // three numbers. Type 1, types 24 to 26 and any other value: the text as it stands. A string
    // id without text gives the empty string; a number the award lacks counts as 0.
    static vystl::wstring FormatStarDescriptionString(StringId::EStringId text,
                                                      EStarAwardType::EStarAwardType type,
                                                      vystl::vector<StarAwardParam> params);

    // The texts the in-place form writes the numbers into.
    struct Scratch {
        vystl::wstring maNumbers[3];
        vystl::wstring mDigits;
    };
    // The same text written into out, whose storage is reused, as are the scratch's: texts with
    // room enough make no heap call (a star awarded in play).
    static void FormatStarDescriptionInto(vystl::wstring& out, Scratch& scratch, StringId::EStringId text,
                                          EStarAwardType::EStarAwardType type,
                                          const vystl::vector<StarAwardParam>& params);
};

} // namespace ZarvoLib

/*
 * Formats times and numbers as wide text for display.
 */
#include "ZarvoLibPulse/ViewText.h"

#include <cmath>

#include "Z4Language/StringUtils.h"

namespace ZarvoLib {

vystl::wstring ViewText::FormatTime(float seconds)
{
    const int minutes = static_cast<int>(seconds / 60.0f);
    // Both casts drop the fraction, so 59.9 gives "0:59" and never "0:60"; the remainder stays
    // below 60.
    const int wholeSeconds = static_cast<int>(std::fmod(seconds, 60.0f));
    vystl::wstring text = System::StringUtils::wToString(minutes);
    text.push_back(u':');
    text.append(System::StringUtils::wToString(wholeSeconds, 2));
    return text;
}

vystl::wstring ViewText::FormatFloat(float value)
{
    return System::StringUtils::wToString(value, 2u);
}

} // namespace ZarvoLib

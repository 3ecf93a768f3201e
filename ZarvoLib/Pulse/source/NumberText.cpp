/*
 * Writes a float as wide text through the library's two-decimal conversion.
 */
#include "ZarvoLibPulse/NumberText.h"

#include "Z4Language/StringUtils.h"

namespace ZarvoLib {

vystl::wstring NumberText::FormatFloat(float value)
{
    return System::StringUtils::wToString(value, 2u);
}

} // namespace ZarvoLib

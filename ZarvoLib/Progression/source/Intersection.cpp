/*
 * Builds the name of an intersection from the current language's event string on first use, then
 * keeps it in mIntersectionName for later calls.
 */
#include "ZarvoLibProgression/Intersection.h"

#include <utility>

#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"

namespace ZarvoLib {

Intersection::Intersection(vystl::wstring name, std::int32_t locationIndex, std::int32_t intersectionNumber,
                           const vystl::vector<vystl::wstring>& levelNames)
    : maLevelNames(levelNames), miLocationIndex(locationIndex), mName(std::move(name)),
      miIntersectionNumber(intersectionNumber)
{
}

vystl::wstring Intersection::GetIntersectionName()
{
    if (!mIntersectionName.empty())
        return mIntersectionName;
    for (int i = 0; i < 3; ++i)
        maOrdinalSuffixes[i] = KA_ORDINAL_SUFFIXES[i];
    const vystl::wstring arguments[2] = {mName, LanguageManager::FormatNumber(miIntersectionNumber)};
    mIntersectionName = System::StringUtils::Format(
        LanguageManager::FindString(StringId::EVENTSELECT_EVENTNAME), arguments, 2);
    // Number 1 takes entry 0 and number 3 entry 2; another number gets no suffix, which keeps the
    // index inside the array. The suffix goes after the whole formatted text.
    if (miIntersectionNumber >= 1 && miIntersectionNumber <= 3)
        mIntersectionName += maOrdinalSuffixes[miIntersectionNumber - 1];
    return mIntersectionName;
}

} // namespace ZarvoLib

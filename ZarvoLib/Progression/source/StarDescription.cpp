#include "ZarvoLibProgression/StarDescription.h"

#include <cstdint>
#include <string>

#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"

namespace ZarvoLib {

namespace {

std::int32_t NumberAt(const vystl::vector<StarAwardParam>& params, size_t index)
{
    return index < params.size() ? params[index].miValue : 0;
}

vystl::wstring Digits(std::int32_t value)
{
    const std::string digits = std::to_string(value);
    return vystl::wstring(digits.begin(), digits.end());
}

} // namespace

vystl::wstring StarDescription::FormatStarDescriptionString(StringId::EStringId text,
                                                            EStarAwardType::EStarAwardType type,
                                                            vystl::vector<StarAwardParam> params)
{
    const vystl::wstring found = LanguageManager::FindString(text);
    const auto kind = static_cast<std::uint32_t>(type);
    if (kind == EStarAwardType::E_STAR_AWARD_SCORE)
        return System::StringUtils::Format(found, LanguageManager::FormatCurrency(NumberAt(params, 0)), 0);
    if (kind == EStarAwardType::E_STAR_AWARD_SKILLSHOT_SET ||
        kind == EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOT_SET) {
        const vystl::wstring values[3] = {Digits(NumberAt(params, 0)), Digits(NumberAt(params, 1)),
                                          Digits(NumberAt(params, 2))};
        return System::StringUtils::Format(found, values, 3);
    }
    if (kind >= EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER &&
        kind <= EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS)
        return System::StringUtils::Format(found, Digits(NumberAt(params, 0)), 0);
    return found;
}

} // namespace ZarvoLib

/*
 * Writes an award's numbers into scratch texts, as its type asks, and has FormatInto merge them
 * with the language string. The by-value form wraps the in-place one with a scratch of its own.
 */
#include "ZarvoLibProgression/StarDescription.h"

#include <charconv>
#include <cstdint>

#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"

namespace ZarvoLib {

namespace {

std::int32_t NumberAt(const vystl::vector<StarAwardParam>& params, size_t index)
{
    // The bounds check lets an award with too few parameters still format.
    return index < params.size() ? params[index].miValue : 0;
}

// The value in bare decimal digits, written over text.
void DigitsInto(vystl::wstring& text, std::int32_t value)
{
    // The longest value, -2147483648, takes 11 characters, so to_chars has room for every input.
    // It writes no terminator, hence the end pointer in the assign.
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), value);
    text.assign(digits, written.ptr);
}

} // namespace

vystl::wstring StarDescription::FormatStarDescriptionString(StringId::EStringId text,
                                                            EStarAwardType::EStarAwardType type,
                                                            vystl::vector<StarAwardParam> params)
{
    vystl::wstring out;
    Scratch scratch;
    FormatStarDescriptionInto(out, scratch, text, type, params);
    return out;
}

void StarDescription::FormatStarDescriptionInto(vystl::wstring& out, Scratch& scratch,
                                                StringId::EStringId text, EStarAwardType::EStarAwardType type,
                                                const vystl::vector<StarAwardParam>& params)
{
    const vystl::wstring& found = LanguageManager::FindStringText(text);
    vystl::wstring* numbers = scratch.maNumbers;
    // Unsigned, so a negative type becomes a huge value and ends in the plain text branch.
    const auto kind = static_cast<std::uint32_t>(type);
    if (kind == EStarAwardType::E_STAR_AWARD_SCORE) {
        LanguageManager::FormatCurrency(&numbers[0], &scratch.mDigits, NumberAt(params, 0));
        // One number is passed, so only entry 0 of the scratch needs filling.
        System::StringUtils::FormatInto(out, found, numbers, 1);
    } else if (kind == EStarAwardType::E_STAR_AWARD_SKILLSHOT_SET ||
               kind == EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOT_SET) {
        // These two types are tested before the range below because type 19 lies inside it and
        // would otherwise get one number instead of three.
        for (size_t i = 0; i < 3; ++i)
            DigitsInto(numbers[i], NumberAt(params, i));
        System::StringUtils::FormatInto(out, found, numbers, 3);
    } else if (kind >= EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER &&
               kind <= EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS) {
        DigitsInto(numbers[0], NumberAt(params, 0));
        System::StringUtils::FormatInto(out, found, numbers, 1);
    } else {
        out.assign(found);
    }
}

} // namespace ZarvoLib

#include "IllegalCharacters.h"

#include <cstddef>
#include <cstdint>

#include "VySTL/hash_map.h"
#include "VySTL/vector.h"

namespace ZarvoLib {
namespace {

constexpr size_t K_SUPPORTED = SIZE_MAX;

} // namespace

// Replacing the illegal characters c0, c1, ... one after the other turns each occurrence of ci in
// text into the replacement with the later passes applied to it. Only the illegal characters that
// the replacement itself holds change it, so it takes one form per "stage": the number of those
// characters among c0..ci. Stage s expands the replacement's units of a later stage q > s into the
// form of stage q and keeps the rest; the last stage is the replacement as given.
vystl::wstring ReplaceCharactersOutside(const vystl::wstring& text, const vystl::wstring& replacement,
                                        const vystl::wstring& supported)
{
    // Each unit of text: K_SUPPORTED, or its place in the order of first occurrence.
    vystl::hash_map<char16_t, size_t> order;
    size_t illegalCount = 0;
    for (char16_t unit : text) {
        if (order.count(unit))
            continue;
        order.emplace(unit, supported.find(unit) == vystl::wstring::npos ? illegalCount++ : K_SUPPORTED);
    }
    if (illegalCount == 0)
        return text;

    // The stage of each illegal character, in order of first occurrence.
    vystl::vector<char16_t> illegal(illegalCount);
    for (const auto& [unit, place] : order) {
        if (place != K_SUPPORTED)
            illegal[place] = unit;
    }
    vystl::vector<size_t> stage(illegalCount);
    size_t stageCount = 0;
    for (size_t place = 0; place < illegalCount; ++place) {
        if (replacement.find(illegal[place]) != vystl::wstring::npos)
            ++stageCount;
        stage[place] = stageCount;
    }

    vystl::vector<vystl::wstring> forms(stageCount + 1);
    forms[stageCount] = replacement;
    for (size_t s = stageCount; s-- > 0;) {
        for (char16_t unit : replacement) {
            const auto it = order.find(unit);
            const bool later = it != order.end() && it->second != K_SUPPORTED && stage[it->second] > s;
            if (later)
                forms[s] += forms[stage[it->second]];
            else
                forms[s] += unit;
        }
    }

    vystl::wstring result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        const size_t place = order.find(unit)->second;
        if (place == K_SUPPORTED)
            result += unit;
        else
            result += forms[stage[place]];
    }
    return result;
}

} // namespace ZarvoLib

#include "VyStdC/Strlcpy3Class.h"

#include "VyStdC/String.h"

namespace Vy {
namespace StdC {
namespace Internal {
namespace {

// Measures, sizes the result to exactly that length and converts into it; a text that cannot be
// converted (a negative measure) gives the empty string.
template <class Dest, class Source>
Dest ConvertWhole(const Source& source)
{
    Dest result;
    const int length =
        Strlcpy(static_cast<typename Dest::value_type*>(nullptr), source.c_str(), 0, source.size());
    if (length <= 0)
        return result;
    result.resize(static_cast<std::size_t>(length));
    Strlcpy(result.data(), source.c_str(), result.size() + 1, source.size());
    return result;
}

} // namespace

vystl::basic_string<char>
Strlcpy3Class<vystl::basic_string<char>, vystl::basic_string<char16_t>>::Strlcpy3Impl(
    const vystl::basic_string<char16_t>& source)
{
    return ConvertWhole<vystl::basic_string<char>>(source);
}

vystl::basic_string<char16_t>
Strlcpy3Class<vystl::basic_string<char16_t>, vystl::basic_string<char>>::Strlcpy3Impl(
    const vystl::basic_string<char>& source)
{
    return ConvertWhole<vystl::basic_string<char16_t>>(source);
}

} // namespace Internal
} // namespace StdC
} // namespace Vy

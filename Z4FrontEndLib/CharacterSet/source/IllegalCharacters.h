#pragma once
// The replacement of the characters a set does not hold.

#include "VySTL/string.h"

namespace ZarvoLib {

// A copy of text in which every UTF-16 unit that supported does not hold is replaced by
// replacement. The result is the one of replacing the illegal characters one after the other, in
// the order of their first occurrence in text, each everywhere it stands at that moment (inside the
// replacements already made too, but never inside the replacement it has just inserted); it is
// built in one pass over text, so a long text with many different illegal characters costs no
// more than its length times the replacement.
vystl::wstring ReplaceCharactersOutside(const vystl::wstring& text, const vystl::wstring& replacement,
                                        const vystl::wstring& supported);

} // namespace ZarvoLib

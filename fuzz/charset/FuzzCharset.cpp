// Loads arbitrary bytes as the character-set file (from memory) and replaces characters with the set loaded.
// Every input must load without fault: the set holds exactly the little-endian units of each
// 1,024-byte block up to that block's first unit 0, and a replacement over a text made of the
// input equals replacing the illegal characters one after the other.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "ReplaceOneAfterTheOther.h"
#include "Z4CharacterSet/SupportedCharacterSet.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::SupportedCharacterSet;

char16_t UnitAt(const uint8_t* data, size_t at)
{
    return char16_t(data[at] | data[at + 1] << 8);
}

// The file's characters, block by block.
vystl::wstring ExpectedSet(const uint8_t* data, size_t size)
{
    vystl::wstring set;
    for (size_t block = 0; block < size; block += 1024) {
        const size_t end = block + std::min<size_t>(1024, size - block);
        for (size_t at = block; at + 1 < end; at += 2) {
            if (UnitAt(data, at) == 0)
                break;
            set += UnitAt(data, at);
        }
    }
    return set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SupportedCharacterSet::ConstructFromBytes(data, size);
    const vystl::wstring& set = SupportedCharacterSet::getSupportedCharacters();
    Check(set == ExpectedSet(data, size), "set differs from the file's units");

    // A text of the input's units, in byte order the other way round so that it holds characters
    // outside the set too, and a replacement of up to three of them (a replacement of n different
    // illegal characters can grow the text by up to 2^n, so keep n small).
    vystl::wstring text;
    for (size_t at = 0; at + 1 < size && text.size() < 512; at += 2)
        text += char16_t(data[at] << 8 | data[at + 1]);
    const vystl::wstring replacement = text.substr(0, size ? data[0] % 4 : 0);
    const vystl::wstring result = SupportedCharacterSet::ReplaceIllegalCharacters(text, replacement);
    Check(result == ReplaceOneAfterTheOther(text, replacement, set), "replacement differs");
    vystl::wstring written(u"left from before");
    SupportedCharacterSet::ReplaceIllegalCharacters(text, replacement, &written);
    Check(written == result, "the text written in place differs from the copy");
    for (char16_t unit : result)
        Check(set.find(unit) != vystl::wstring::npos || replacement.find(unit) != vystl::wstring::npos,
              "an illegal character that is in no replacement was kept");
    return 0;
}

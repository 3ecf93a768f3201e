/*
 * Picks the set's asset path by exact platform name and turns each raw block into characters added
 * to the caller's string.
 */
#include "CharacterSetFile.h"

#include "Z4Language/LanguageManager.h"

namespace ZarvoLib {
namespace CharacterSetFile {

vystl::wstring PathForPlatform(const vystl::string& platform)
{
    if (platform == "X360")
        return u"X360/FONTS/EFIGS_CHARACTERSET.BIN";
    if (platform == "PS3")
        return u"PS3/FONTS/EFIGS_CHARACTERSET.BIN";
    if (platform == "iOS")
        return u"IOS/FONTS/EFIGS_CHARACTERSET.BIN";
    return u"Content/Fonts/EFIGS_CharacterSet.txt";
}

void AppendBlock(const uint8_t* bytes, int32_t byteCount, vystl::wstring* characters)
{
    // Fewer than two bytes hold no whole unit, so the string stays unchanged.
    if (!bytes || byteCount < 2)
        return;
    *characters += LanguageManager::ByteToUnicode(bytes, byteCount / 2, true);
}

} // namespace CharacterSetFile
} // namespace ZarvoLib

#include "Z4CharacterSet/SupportedCharacterSet.h"

#include "CharacterSetFile.h"
#include "IllegalCharacters.h"
#include "XnaSystem/FileStream.h"

namespace ZarvoLib {
namespace {

// What the host's platform hook answers on this platform.
vystl::string DefaultPlatform()
{
    return "iOS";
}

} // namespace

vystl::wstring SupportedCharacterSet::mSupportedCharacters;
SupportedCharacterSet::GetPlatformFunction SupportedCharacterSet::mGetPlatformFunction =
    &DefaultPlatform;

void SupportedCharacterSet::setGetPlatformFunction(GetPlatformFunction function)
{
    mGetPlatformFunction = function ? function : &DefaultPlatform;
}

void SupportedCharacterSet::Construct()
{
    const vystl::wstring path = CharacterSetFile::PathForPlatform(mGetPlatformFunction());
    // A file that cannot be opened reads nothing: the set stays empty.
    System::IO::FileStream file(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    mSupportedCharacters.clear();
    uint8_t block[CharacterSetFile::K_BLOCK_SIZE];
    int read;
    while ((read = file.Read(block, 0, sizeof block)) > 0)
        CharacterSetFile::AppendBlock(block, read, &mSupportedCharacters);
}

vystl::wstring SupportedCharacterSet::ReplaceIllegalCharacters(vystl::wstring text,
                                                               vystl::wstring replacement)
{
    return ReplaceCharactersOutside(text, replacement, mSupportedCharacters);
}

} // namespace ZarvoLib

/*
 * Keeps one shared string of supported characters, filled from the platform's file or from bytes
 * in memory, and replaces in a text whatever that string lacks. Both loaders empty it first and
 * cut their input into equal blocks, since a unit 0 ends only its own block. Until a load
 * succeeds, every unit counts as illegal.
 */
#include "Z4CharacterSet/SupportedCharacterSet.h"

#include "CharacterSetFile.h"
#include "IllegalCharacters.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"

namespace ZarvoLib {

vystl::wstring SupportedCharacterSet::mSupportedCharacters;

void SupportedCharacterSet::Construct()
{
    using Microsoft::Xna::Framework::HardwareInterface;
    const vystl::string platform = HardwareInterface::GetPlatform();
    const vystl::wstring path = CharacterSetFile::PathForPlatform(platform);
    // A file that cannot be opened reads nothing: the set stays empty.
    System::IO::FileStream file(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    mSupportedCharacters.clear();
    uint8_t block[CharacterSetFile::K_BLOCK_SIZE];
    int read;
    // The count read is passed on, so a short block brings in no stale bytes of the one before.
    while ((read = file.Read(block, 0, sizeof block)) > 0)
        CharacterSetFile::AppendBlock(block, read, &mSupportedCharacters);
}

void SupportedCharacterSet::ConstructFromBytes(const uint8_t* data, size_t size)
{
    constexpr size_t K_BLOCK = static_cast<size_t>(CharacterSetFile::K_BLOCK_SIZE);
    mSupportedCharacters.clear();
    for (size_t at = 0; at < size; at += K_BLOCK) {
        // A size of 1025 gives blocks of 1024 and 1 bytes.
        const size_t block = size - at < K_BLOCK ? size - at : K_BLOCK;
        CharacterSetFile::AppendBlock(data + at, static_cast<int32_t>(block), &mSupportedCharacters);
    }
}

vystl::wstring SupportedCharacterSet::ReplaceIllegalCharacters(vystl::wstring text,
                                                               vystl::wstring replacement)
{
    return ReplaceCharactersOutside(text, replacement, mSupportedCharacters);
}

void SupportedCharacterSet::ReplaceIllegalCharacters(const vystl::wstring& text,
                                                     const vystl::wstring& replacement, vystl::wstring* out)
{
    // One unsupported unit sends the whole text through the replacement.
    for (const char16_t unit : text) {
        if (mSupportedCharacters.find(unit) == vystl::wstring::npos) {
            // Copied rather than moved in, so out keeps its storage for the next text.
            const vystl::wstring replaced = ReplaceCharactersOutside(text, replacement, mSupportedCharacters);
            // out may be text itself, so it is written only once the result is complete.
            out->assign(replaced);
            return;
        }
    }
    if (out != &text)
        out->assign(text);
}

} // namespace ZarvoLib

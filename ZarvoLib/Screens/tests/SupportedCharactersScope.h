#pragma once
// The characters the fonts can draw, set for a test's lifetime and put back when it ends.
#include <cstdint>
#include <string>
#include <vector>

#include "Z4CharacterSet/SupportedCharacterSet.h"

namespace AccountFlowTest {

class SupportedCharactersScope {
public:
    explicit SupportedCharactersScope(const std::u16string& characters)
        : mSaved(ZarvoLib::SupportedCharacterSet::getSupportedCharacters().c_str())
    {
        Set(characters);
    }
    ~SupportedCharactersScope() { Set(mSaved); }
    SupportedCharactersScope(const SupportedCharactersScope&) = delete;
    SupportedCharactersScope& operator=(const SupportedCharactersScope&) = delete;

    // The letters, digits, space, line break and common punctuation.
    static constexpr const char16_t* K_PLAIN =
        u"\nabcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?'-()@";

private:
    static void Set(const std::u16string& characters)
    {
        // The character-set file's form: UTF-16 units, little-endian.
        std::vector<uint8_t> bytes;
        for (char16_t c : characters) {
            bytes.push_back(static_cast<uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
        }
        ZarvoLib::SupportedCharacterSet::ConstructFromBytes(bytes.data(), bytes.size());
    }

    std::u16string mSaved;
};

} // namespace AccountFlowTest

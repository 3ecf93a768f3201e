/*
 * Answers language questions by reading the user's preferred languages afresh on each call and
 * matching the first entry against a constant table. Each language getter picks one column of the
 * row found, so the answers change as soon as the stored preference does, and no copy is kept in
 * the object. The object itself holds only the quit, prepared and region values that Construct
 * resets. File name rewriting is independent of all this and works directly in the caller's
 * buffer.
 */
#include "CSHardware/CSHardware.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/UserDefaults.h"

namespace CSHardware {
namespace {

struct LanguageAnswer {
    const char* mpPreferred;
    const char* mpURLCode;
    const char* mpFerrobyString;
    int miCode;
    const char* mpLanguage;
};

// The array reference of length five accepts only four characters plus the terminator. "enUS"
// gives 0x656E5553, which is 1701729619.
constexpr int FourCharacterCode(const char (&text)[5])
{
    return int(unsigned(uint8_t(text[0])) << 24 | unsigned(uint8_t(text[1])) << 16 |
               unsigned(uint8_t(text[2])) << 8 | unsigned(uint8_t(text[3])));
}

// In table order; the first exact match wins. "en-GB" is known only to GetLanguage; the last row
// answers everything else.
const LanguageAnswer KA_LANGUAGE_ANSWERS[] = {
    {"en", "en", "en_US", FourCharacterCode("enUS"), "en-us"},
    {"de", "de", "de", FourCharacterCode("deDE"), "de"},
    {"es", "es", "es", FourCharacterCode("esES"), "es"},
    {"fr", "fr", "fr", FourCharacterCode("frFR"), "fr-fr"},
    {"it", "it", "it", FourCharacterCode("itIT"), "it"},
};
const LanguageAnswer K_OTHER_LANGUAGE = {"", "en_US", "en_US", FourCharacterCode("enUS"), "en-us"};

std::string GetPreferredLanguage()
{
    const std::vector<std::string> languages = Platform::UserDefaults::GetStringArray("AppleLanguages");
    return languages.empty() ? std::string() : languages[0];
}

const LanguageAnswer& FindAnswer()
{
    // The copied preference dies on return, but the row handed back is static, so its pointers
    // outlive the call.
    const std::string preferred = GetPreferredLanguage();
    for (const LanguageAnswer& answer : KA_LANGUAGE_ANSWERS) {
        if (preferred == answer.mpPreferred)
            return answer;
    }
    return K_OTHER_LANGUAGE;
}

} // namespace

void CSHardware::Construct()
{
    mbQuitRequested = false;
    mbPrepared = false;
    miRegion = 0;
}

bool CSHardware::Prepare()
{
    mbPrepared = true;
    return true;
}

bool CSHardware::Release()
{
    mbPrepared = false;
    return true;
}

const char* CSHardware::GetURLLanguageCode() const
{
    return FindAnswer().mpURLCode;
}

const char* CSHardware::GetFerrobyLanguageString() const
{
    return FindAnswer().mpFerrobyString;
}

int CSHardware::GetLanguageCode() const
{
    return FindAnswer().miCode;
}

const char* CSHardware::GetLanguage() const
{
    if (GetPreferredLanguage() == "en-GB")
        return "en-us";
    return FindAnswer().mpLanguage;
}

void CSHardware::MakeFileNameHardwareSpecific(char* name)
{
    // The length is measured again on each pass, so the zero written over a carriage return also
    // ends the loop.
    for (size_t i = 0; i < std::strlen(name); ++i) {
        if (name[i] == '\\')
            name[i] = '/';
        else if (name[i] >= 'a' && name[i] <= 'z')
            name[i] = char(name[i] - 'a' + 'A');
        else if (name[i] == '\r')
            name[i] = 0;
    }
}

} // namespace CSHardware

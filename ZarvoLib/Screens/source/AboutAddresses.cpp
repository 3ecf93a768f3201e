/*
 * Composes the https address of a page from its number, a language code and three host settings. A
 * setting that is not a plain host with an optional port gives way to a built-in default, and an
 * unsuitable language code to the fallback code. A page number out of range, such as the about
 * screen's -1, yields an empty string, which callers must test for.
 */
#include "ZarvoLibScreens/AboutAddresses.h"

#include <cctype>

#include "Platform/UserDefaults.h"

namespace ZarvoLib {
namespace AboutAddresses {

namespace {

constexpr size_t K_MAX_HOST_LENGTH = 253;
constexpr size_t K_MAX_LANGUAGE_CODE_LENGTH = 16;

// The legal pages' paths, before and after the language code.
struct LegalPath {
    const char* mpBefore;
    const char* mpAfter;
};
const LegalPath K_LEGAL_PATHS[3] = {
    {"/legalapp/WEBPRIVACY/US/", "/PC/"},
    {"/legalapp/WEBTERMS/US/", "/PC/"},
    {"/legalapp/mobileeula/US/", "/OTHER/"},
};

// The setting's text; empty (which no host is) when it is not set.
std::string Setting(const char* key)
{
    return Platform::UserDefaults::HasKey(key) ? Platform::UserDefaults::GetString(key) : std::string();
}

bool IsLanguageCode(const char* code)
{
    if (!code || !*code)
        return false;
    size_t length = 0;
    // The code goes into the path as it stands, hence the narrow character set: "en_US" passes,
    // "en/US" would add a path segment. Sixteen characters pass, a seventeenth fails.
    for (; code[length]; ++length)
        if (length >= K_MAX_LANGUAGE_CODE_LENGTH ||
            !(std::isalpha(static_cast<unsigned char>(code[length])) || code[length] == '_' ||
              code[length] == '-'))
            return false;
    return true;
}

} // namespace

bool IsPlainHost(const std::string& host)
{
    if (host.empty() || host.size() > K_MAX_HOST_LENGTH)
        return false;
    const size_t colon = host.find(':');
    // Without a colon, find gives npos and substr takes the whole text. A second colon ends up in
    // the port and fails the digit test.
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-')
        return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'))
            return false;
    if (colon == std::string::npos)
        return true;
    const std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5)
        return false;
    long number = 0;
    for (const char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        // At most five digits keep this within 99999, so it cannot overflow; "70000" fails the
        // range test below.
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 65535;
}

std::string Compose(int page, const char* languageCode, const std::string& legalHost,
                    const std::string& studioHost, const std::string& makerHost)
{
    if (page < 0 || page >= KI_NUM_PAGES)
        return std::string();
    const auto host = [](const std::string& setting, const char* fallback) {
        return IsPlainHost(setting) ? setting : std::string(fallback);
    };
    if (page == E_PAGE_STUDIO_WEBSITE)
        return "https://" + host(studioHost, K_DEFAULT_STUDIO_HOST) + "/";
    if (page == E_PAGE_MAKER_WEBSITE)
        return "https://" + host(makerHost, K_DEFAULT_MAKER_HOST) + "/";
    const std::string code = IsLanguageCode(languageCode) ? languageCode : K_FALLBACK_LANGUAGE_CODE;
    // The two websites have returned above; the table's rows must follow the numbering of the
    // legal pages.
    const LegalPath& path = K_LEGAL_PATHS[page];
    return "https://" + host(legalHost, K_DEFAULT_LEGAL_HOST) + path.mpBefore + code + path.mpAfter;
}

std::string Address(int page, const char* languageCode)
{
    return Compose(page, languageCode, Setting(K_LEGAL_HOST_KEY), Setting(K_STUDIO_HOST_KEY),
                   Setting(K_MAKER_HOST_KEY));
}

} // namespace AboutAddresses
} // namespace ZarvoLib

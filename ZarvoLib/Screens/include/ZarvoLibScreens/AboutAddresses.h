#pragma once
// The addresses of the web pages the about screen opens: the privacy policy, the terms of service
// and the end-user licence agreement on the legal-documents server, with the language code in
// their paths, and the home pages of the studio's and of the maker's websites.
//
// The three hosts are user settings (keys below), so that a build can point them at real servers;
// by default they lie in the reserved ".invalid" domain, which never resolves. A host setting that
// is not a plain host name (letters, digits, '-' and '.', with an optional ":port") is ignored for
// its default, so a setting can change only the host of an address, never its scheme or path.

#include <string>

namespace ZarvoLib {
namespace AboutAddresses {

enum EPage : int {
    E_PAGE_PRIVACY_POLICY = 0,
    E_PAGE_TERMS_OF_SERVICE = 1,
    E_PAGE_END_USER_LICENSE_AGREEMENT = 2,
    E_PAGE_STUDIO_WEBSITE = 3,
    E_PAGE_MAKER_WEBSITE = 4,
};
constexpr int KI_NUM_PAGES = 5;

constexpr const char* K_LEGAL_HOST_KEY = "LegalDocumentsHost";
constexpr const char* K_STUDIO_HOST_KEY = "StudioWebsiteHost";
constexpr const char* K_MAKER_HOST_KEY = "MakerWebsiteHost";
constexpr const char* K_DEFAULT_LEGAL_HOST = "legal-documents.invalid";
constexpr const char* K_DEFAULT_STUDIO_HOST = "studio.invalid";
constexpr const char* K_DEFAULT_MAKER_HOST = "maker.invalid";
// Used in place of a language code that is not 1 to 16 letters, '-' or '_'.
constexpr const char* K_FALLBACK_LANGUAGE_CODE = "en_US";

// True for a plain host name with an optional port.
bool IsPlainHost(const std::string& host);
// The page's address with the language code in the legal pages' paths, at the hosts of the
// settings; empty for a page outside 0 to 4.
std::string Address(int page, const char* languageCode);
// The same at the hosts given (each one that is not a plain host gives way to its default).
std::string Compose(int page, const char* languageCode, const std::string& legalHost,
                    const std::string& studioHost, const std::string& makerHost);

} // namespace AboutAddresses
} // namespace ZarvoLib

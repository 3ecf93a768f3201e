// Feeds bytes to the composition of the about screen's addresses: the first byte picks the page
// (also ones that do not exist), the rest is split at line feeds into the language code and the
// three host settings. An address is empty exactly for a page that does not exist; otherwise it is
// "https://", a plain host name, and the page's fixed path with a language code of letters, '-'
// and '_' only, and holds no control character, blank, '%', '?', '#' or '@'.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "ZarvoLibScreens/AboutAddresses.h"

using FuzzSupport::Check;
namespace About = ZarvoLib::AboutAddresses;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int page = static_cast<int>(static_cast<int8_t>(data[0]));
    std::vector<std::string> parts(4);
    size_t part = 0;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == '\n' && part + 1 < parts.size())
            ++part;
        else
            parts[part].push_back(static_cast<char>(data[i]));
    }
    const std::string address = About::Compose(page, parts[0].c_str(), parts[1], parts[2], parts[3]);
    const bool exists = page >= 0 && page < About::KI_NUM_PAGES;
    Check(address.empty() != exists, "an address for a page that does not exist, or none for one that does");
    if (!exists)
        return 0;
    const std::string scheme = "https://";
    Check(address.compare(0, scheme.size(), scheme) == 0, "the address lost its scheme");
    const size_t slash = address.find('/', scheme.size());
    Check(slash != std::string::npos, "the address has no path");
    Check(About::IsPlainHost(address.substr(scheme.size(), slash - scheme.size())),
          "a host that is not a plain host name reached the address");
    for (const char c : address)
        Check(static_cast<unsigned char>(c) > ' ' && c != 0x7F && c != '%' && c != '?' && c != '#' &&
                  c != '@',
              "the address holds a byte no address of these pages has");
    return 0;
}

#include "fnd/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "fnd/Url.h"

namespace fnd {
namespace {

std::string PaddedCode(const std::string& code)
{
    return code.size() >= 3 ? code : std::string(3 - code.size(), '0') + code;
}

} // namespace

char Reachability::connectionType() const
{
    if (mFixed)
        return *mFixed;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return 'N';
    bool up = false;
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next)
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK);
    ::freeifaddrs(list);
    return up ? 'W' : 'N';
}

std::string carrierCode(const std::optional<CarrierInfo>& carrier)
{
    if (!carrier)
        return "000000";
    const std::string country =
        carrier->mobileCountryCode ? PaddedCode(*carrier->mobileCountryCode) : std::string("000");
    std::string network;
    if (carrier->mobileNetworkCode && !carrier->mobileNetworkCode->empty())
        network = PaddedCode(*carrier->mobileNetworkCode);
    else
        network = carrier->carrierName == "Verizon" ? "012" : "000";
    return country + network;
}

DeviceInfo DeviceInfo::current()
{
    DeviceInfo info;
    utsname names{};
    if (::uname(&names) == 0) {
        info.model = names.machine;
        info.systemName = names.sysname;
        info.systemVersion = names.release;
    }
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        info.name = host;
    return info;
}

bool Application::canOpenURL(const std::string& url) const
{
    const std::optional<Url> parsed = Url::parse(url);
    if (!parsed)
        return false;
    return parsed->scheme() == "http" || parsed->scheme() == "https" || mSchemes.count(parsed->scheme()) > 0;
}

bool Application::openURL(const std::string& url)
{
    if (!Url::parse(url))
        return false;
    mOpened.push_back(url);
    return canOpenURL(url);
}

void Application::registerScheme(const std::string& scheme)
{
    std::string lower = scheme;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    mSchemes.insert(lower);
}

} // namespace fnd

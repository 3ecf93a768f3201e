/*
 * Decides which links may be opened, by scheme and by a list of hosts taken from the bundle's
 * settings. The hosts are trimmed, lowercased and stripped of blanks when the policy is built, so
 * that allows needs just an exact comparison.
 */
#include "zelkpromo/LinkPolicy.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "fnd/Url.h"

namespace zelk {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// At least one digit must follow the prefix: "vy12" passes, "vy" alone does not.
bool IsGameScheme(const std::string& scheme)
{
    return scheme.size() > 2 && scheme.compare(0, 2, "vy") == 0 &&
           std::all_of(scheme.begin() + 2, scheme.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

LinkPolicy::LinkPolicy(std::vector<std::string> hosts)
{
    for (std::string& host : hosts)
        if (!host.empty())
            mHosts.push_back(Lower(std::move(host)));
}

// With no setting the list is empty, which refuses all https and http links. " a , b,," gives "a",
// "b" and an empty entry that the constructor drops.
LinkPolicy LinkPolicy::fromBundle(const fnd::Bundle& bundle)
{
    const std::string* setting = bundle.objectForInfoDictionaryKey("ZelkLinkHosts").asString();
    std::istringstream listed(setting ? *setting : std::string());
    std::vector<std::string> hosts;
    for (std::string host; std::getline(listed, host, ',');) {
        const size_t first = host.find_first_not_of(" \t");
        hosts.push_back(first == std::string::npos
                            ? std::string()
                            : host.substr(first, host.find_last_not_of(" \t") - first + 1));
    }
    return LinkPolicy(std::move(hosts));
}

// Game schemes pass without a look at the host. For https the host must be listed exactly, as a
// listed name does not cover its subdomains. Plain http needs a loopback host that is listed too,
// and other schemes are refused.
bool LinkPolicy::allows(const std::string& link) const
{
    const std::optional<fnd::Url> url = fnd::Url::parse(link);
    if (!url)
        return false;
    const std::string& scheme = url->scheme();
    if (IsGameScheme(scheme) || scheme == "vypelmar")
        return true;
    const std::string& host = url->host();
    const bool listed = !host.empty() && std::find(mHosts.begin(), mHosts.end(), host) != mHosts.end();
    if (scheme == "https")
        return listed;
    const bool loopback = host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
    return scheme == "http" && loopback && listed;
}

} // namespace zelk

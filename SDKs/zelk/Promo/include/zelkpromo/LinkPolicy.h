#pragma once
// The one gate through which links leave the SDK for the system (other games, the browser): the
// launch schemes of the maker's games ("vy" followed by a number), the social UI's own scheme
// "vypelmar", and https links whose host is on the allow-list. The allow-list is a setting, the
// information dictionary's "ZelkLinkHosts" (comma-separated host names), empty by default, so no
// web link leaves until a host is listed; plain http is let through only for a listed loopback
// host (the tests' servers). Everything else (javascript:, file:, data:, unlisted hosts, text
// that is no URL) is refused. Main thread only.

#include <string>
#include <vector>

#include "fnd/Bundle.h"

namespace zelk {

class LinkPolicy {
public:
    LinkPolicy() = default;
    // Host names are compared in lower case.
    explicit LinkPolicy(std::vector<std::string> hosts);
    static LinkPolicy fromBundle(const fnd::Bundle& bundle);

    bool allows(const std::string& link) const;
    const std::vector<std::string>& hosts() const { return mHosts; }

private:
    std::vector<std::string> mHosts;
};

} // namespace zelk

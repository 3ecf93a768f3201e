#include "SignedOut.h"

#include <cstdio>
#include <set>
#include <string>

namespace CSNetwork {

void LogSignedOutOnce(const char* operation)
{
    static std::set<std::string> sLogged;
    if (sLogged.insert(operation).second)
        std::fprintf(stderr, "Network: signed out, %s is not sent\n", operation);
}

} // namespace CSNetwork

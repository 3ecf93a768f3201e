#include "LogOnce.h"

#include <cstdio>
#include <set>
#include <string>

namespace CSInterface {

void LogUnavailableOnce(const char* service)
{
    static std::set<std::string> sLogged;
    if (sLogged.insert(service).second)
        std::fprintf(stderr, "CSPS3Interface: %s is not available on this platform yet\n", service);
}

} // namespace CSInterface

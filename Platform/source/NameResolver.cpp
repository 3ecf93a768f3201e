/*
 * Turns a host name into an IPv4 address, through the system resolver or through a replacement
 * function while one is set. Resolve reads the atomic override once, so a change from another
 * thread cannot fall between its test and its call.
 */
#include "Platform/NameResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>

namespace Platform {
namespace NameResolver {

namespace {

std::atomic<ResolveFn> g_override{nullptr};

bool SystemResolve(const char* name, uint32_t* address)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* results = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &results) != 0 || results == nullptr)
        return false;
    bool found = false;
    // The first IPv4 entry wins; the output is left untouched when there is none.
    for (const addrinfo* entry = results; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in in;
            std::memcpy(&in, entry->ai_addr, sizeof(in));
            *address = ntohl(in.sin_addr.s_addr);
            found = true;
            break;
        }
    }
    freeaddrinfo(results);
    return found;
}

} // namespace

bool Resolve(const char* name, uint32_t* address)
{
    const ResolveFn resolve = g_override.load();
    return resolve != nullptr ? resolve(name, address) : SystemResolve(name, address);
}

void SetOverride(ResolveFn resolve)
{
    g_override.store(resolve);
}

void ClearOverride()
{
    g_override.store(nullptr);
}

} // namespace NameResolver
} // namespace Platform

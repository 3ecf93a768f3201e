#pragma once
// Host-name lookup, standing in for the platform's host resolution: getaddrinfo restricted to
// IPv4, stream sockets and TCP, so the hosts file answers first and then the configured name
// servers. Blocks the calling thread; callers that must not block run it on a thread of their own.
//
// Tests answer names themselves through an override, so no test depends on an outside name
// server. All functions are safe to call from any thread.

#include <cstdint>

namespace Platform {
namespace NameResolver {

// Answers name with one IPv4 address in host order (first dotted number in the top byte) and
// true, or false when the name has no IPv4 address.
using ResolveFn = bool (*)(const char* name, uint32_t* address);

bool Resolve(const char* name, uint32_t* address);

// While an override is set, Resolve asks it instead of the system.
void SetOverride(ResolveFn resolve);
void ClearOverride();

} // namespace NameResolver
} // namespace Platform

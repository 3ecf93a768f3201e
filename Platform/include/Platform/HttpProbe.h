#pragma once
// One plain HTTP/1.1 GET whose body is read and thrown away, standing in for the platform's HTTP
// read stream where a caller only needs the request to have been made (a connectivity check).
// Blocks the calling thread, but never longer than the time limit given: name lookup excepted,
// connecting, sending and reading all count against it, on the monotonic clock.

#include <cstdint>

namespace Platform {
namespace HttpProbe {

// GETs path from host (a name through NameResolver, or a dotted quad) on port, with
// "Connection: close". Returns the response's status code, or -1 when the name cannot be
// resolved, the connection fails, the time limit runs out first or the answer is not HTTP.
int32_t Get(const char* host, int32_t port, const char* path, int32_t timeoutMs);

} // namespace HttpProbe
} // namespace Platform

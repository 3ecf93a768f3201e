#pragma once
// The signed-out network layer logs each kind of request it cannot serve the first time it
// arrives.

namespace CSNetwork {

void LogSignedOutOnce(const char* operation);

} // namespace CSNetwork

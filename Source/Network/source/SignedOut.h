#pragma once
// The signed-out network layer logs each kind of request it cannot serve the first time it
// arrives. Also the layer's one conversion of the game's wide text to UTF-8.

#include <cstddef>
#include <string>

namespace CSNetwork {

void LogSignedOutOnce(const char* operation);

// UTF-16 text (16-bit units; a surrogate half is encoded as it stands) as UTF-8.
std::string WideToUtf8(const char16_t* text, size_t length);
// The same written into utf8, whose room is reused.
void WideToUtf8(const char16_t* text, size_t length, std::string& utf8);

} // namespace CSNetwork

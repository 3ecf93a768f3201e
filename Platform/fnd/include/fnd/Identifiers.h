#pragma once
// Identifiers and digests the SDK makes: random UUIDs (the platform's canonical upper-case
// form) and MD5 digests (the system's libcrypto; file names of cached pictures, the platform's
// digest of texts). MD5 here names and checks things; it proves nothing and is never a secret.

#include <cstddef>
#include <string>
#include <string_view>

#include "fnd/Value.h"

namespace fnd {

// A version 4 UUID from the system's secure random bytes: "1B4E28BA-2FA1-41D2-883F-0016D3CCA427".
std::string makeUuid();

// The 16 digest bytes (none only when the system's digest fails).
Bytes md5(const void* data, size_t size);
// The digest as 32 hexadecimal digits, lower case unless upperCase.
std::string md5Hex(std::string_view text, bool upperCase = false);

} // namespace fnd

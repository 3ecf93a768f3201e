#pragma once
// Cryptographically secure random bytes from the operating system (getrandom), for key material,
// connection randoms and padding. Blocks only until the system's pool is first seeded; safe to
// call from any thread. Never returns predictable bytes: when the system cannot give them the
// process stops, since every caller would otherwise send guessable secrets.

#include <cstddef>

namespace Platform {
namespace SecureRandom {

// Fills length bytes at out.
void Fill(void* out, size_t length);

} // namespace SecureRandom
} // namespace Platform

#pragma once
// The batch scrambler of 'cryp': '@', the length + 1 in lower-case hex, '-', then each byte of the
// text and its terminator XORed with the key (cycled); a result below 22 or equal to '=' has its
// top bit flipped, so the scrambled text holds no zero, no '=' and no low control character.
// Obfuscation only: the key is fixed.

#include <cstdint>

// Writes the scrambled form of input[0, length) and a terminator into output, which must hold
// length + 12 bytes; returns the output's text length, or -1 when it does not fit or the key is
// empty.
int32_t TelemetryScramble(char* output, int32_t outputSize, const char* input, int32_t length,
                          const char* key);
// Reads a scrambled text back into output (terminated); returns the text length, or -1 for a text
// that is not a whole scrambled form or does not fit.
int32_t TelemetryUnscramble(char* output, int32_t outputSize, const char* input, const char* key);

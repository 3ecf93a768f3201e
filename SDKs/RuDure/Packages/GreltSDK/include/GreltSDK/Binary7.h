#pragma once
// Packs any bytes into bytes that all have their top bit set, so binary data can travel inside a
// text field: the input bits, least significant first, byte after byte, go out seven at a time in
// the low bits of each output byte, with bit 7 set; the last 1 to 6 bits are padded with zeros.

#include <cstdint>

// Needs (inputLength * 8 + 6) / 7 output bytes, plus one for the terminating zero when terminate
// is nonzero. Returns the pointer after the last encoded byte (at the zero when terminated), or
// null, with nothing written, when the output is too small or a length is negative.
unsigned char* Binary7Encode(unsigned char* output, int32_t outputSize, const unsigned char* input,
                             int32_t inputLength, int32_t terminate);

// Seven bits per output byte, least significant input bit first.
#include "GreltSDK/Binary7.h"

unsigned char* Binary7Encode(unsigned char* output, int32_t outputSize, const unsigned char* input,
                             int32_t inputLength, int32_t terminate)
{
    if (output == nullptr || inputLength < 0 || (input == nullptr && inputLength > 0))
        return nullptr;
    const int64_t needed = (static_cast<int64_t>(inputLength) * 8 + 6) / 7 + (terminate != 0 ? 1 : 0);
    if (needed > outputSize)
        return nullptr;
    uint32_t bits = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < inputLength; ++i) {
        bits |= static_cast<uint32_t>(input[i]) << count;
        count += 8;
        while (count >= 7) {
            *output++ = static_cast<unsigned char>(0x80 | (bits & 0x7F));
            bits >>= 7;
            count -= 7;
        }
    }
    if (count > 0)
        *output++ = static_cast<unsigned char>(0x80 | bits);
    if (terminate != 0)
        *output = 0;
    return output;
}

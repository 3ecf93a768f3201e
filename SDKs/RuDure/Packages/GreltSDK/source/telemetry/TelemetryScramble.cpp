// XOR with a cycled key, keeping the result free of zeros, '=' and low control characters.
#include "telemetry/TelemetryScramble.h"

#include "GreltSDK/PlatStr.h"

#include <cstring>

int32_t TelemetryScramble(char* output, int32_t outputSize, const char* input, int32_t length,
                          const char* key)
{
    const int32_t keyLength = key != nullptr ? static_cast<int32_t>(std::strlen(key)) : 0;
    if (output == nullptr || input == nullptr || length < 0 || keyLength == 0)
        return -1;
    const int32_t head = gs_snzprintf(output, outputSize, "@%x-", static_cast<uint32_t>(length) + 1);
    if (head == 0 || static_cast<int64_t>(head) + length + 2 > outputSize)
        return -1;
    char* out = output + head;
    for (int32_t i = 0; i <= length; ++i) {
        const char in = i < length ? input[i] : 0;
        auto value = static_cast<signed char>(in ^ key[i % keyLength]);
        if (value < 22 || value == '=')
            value = static_cast<signed char>(static_cast<unsigned char>(value) ^ 0x80);
        out[i] = static_cast<char>(value);
    }
    out[length + 1] = 0;
    return head + length + 1;
}

int32_t TelemetryUnscramble(char* output, int32_t outputSize, const char* input, const char* key)
{
    const int32_t keyLength = key != nullptr ? static_cast<int32_t>(std::strlen(key)) : 0;
    if (output == nullptr || input == nullptr || input[0] != '@' || keyLength == 0)
        return -1;
    int64_t count = 0;
    const char* p = input + 1;
    for (; (*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f'); ++p) {
        count = count * 16 + (*p <= '9' ? *p - '0' : *p - 'a' + 10);
        if (count > outputSize)
            return -1;
    }
    if (*p != '-' || count < 1 || static_cast<int64_t>(std::strlen(p + 1)) < count)
        return -1;
    ++p;
    for (int64_t i = 0; i < count; ++i) {
        auto value = static_cast<unsigned char>(p[i] ^ key[i % keyLength]);
        if (value >= 128)
            value = static_cast<unsigned char>(value & 0x7F);
        output[i] = static_cast<char>(value);
    }
    output[count - 1] = 0;
    return static_cast<int32_t>(std::strlen(output));
}

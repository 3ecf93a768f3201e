/*
 * Makes random UUID text and MD5 digests, with hex text written high half of each byte first.
 */
#include "fnd/Identifiers.h"

#include <cstdint>

#include <openssl/evp.h>

#include "Platform/SecureRandom.h"

namespace fnd {

std::string makeUuid()
{
    uint8_t bytes[16];
    Platform::SecureRandom::Fill(bytes, sizeof bytes);
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    // Dashes go before bytes 4, 6, 8 and 10, giving groups of 8, 4, 4, 4 and 12 digits, 36
    // characters in all.
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 15]);
    }
    return text;
}

Bytes md5(const void* data, size_t size)
{
    Bytes digest(16);
    unsigned int length = 0;
    // A failed digest is returned empty, so md5Hex then gives an empty string instead of 32
    // digits.
    if (EVP_Digest(data, size, digest.data(), &length, EVP_md5(), nullptr) != 1 || length != digest.size())
        digest.clear();
    return digest;
}

std::string md5Hex(std::string_view text, bool upperCase)
{
    const char* hex = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (const uint8_t byte : md5(text.data(), text.size())) {
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 15]);
    }
    return out;
}

} // namespace fnd

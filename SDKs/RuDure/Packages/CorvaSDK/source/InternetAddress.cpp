/*
 * Formats the stored address as dotted text, most significant byte first.
 */
#include "InternetAddress.h"

#include <cstdio>

namespace Corva {

const char* InternetAddress::asString(char* buffer, uint32_t size) const
{
    if (size == 0)
        return buffer;
    const auto byteAt = [this](int shift) {
        return static_cast<unsigned short>((miAddress >> shift) & 0xFF);
    };
    const int written =
        std::snprintf(buffer, size, "%hu.%hu.%hu.%hu", byteAt(24), byteAt(16), byteAt(8), byteAt(0));
    if (written < 0 || static_cast<uint32_t>(written) >= size)
        buffer[0] = '\0';
    return buffer;
}

} // namespace Corva

// Address text and byte order.
#include "GreltSDK/SocketAddr.h"

#include <netinet/in.h>

#include <cstring>

#include "GreltSDK/PlatStr.h"
#include "platform/TextBytes.h"

namespace {

// Converts IPv4 addresses between dotted text, host-order numbers and the bytes of a sockaddr, and
// builds and compares sockaddrs. Text is read either by a strict four-part parser or by
// SockaddrInParse2, which also takes ports. Numbers stay in host order until they are stored in a
// sockaddr. No state is kept between calls.
constexpr int32_t K_TEXT_SIZE = 16; // "255.255.255.255" and its terminator

using GreltText::IsDigit;
using GreltText::ReadDecimal;

// Four dotted parts, each accumulated in 8 bits; false when a '.' is missing after one of the
// first three.
bool ParseDottedQuad(const char* text, uint32_t* address)
{
    uint32_t result = 0;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        // An empty part counts as 0 and a large one wraps: "300" goes 3, 30, 300 and keeps 44.
        uint8_t value = 0;
        while (IsDigit(*p))
            value = static_cast<uint8_t>(value * 10 + (*p++ - '0'));
        result = (result << 8) | value;
        if (part < 3) {
            if (*p != '.')
                return false;
            ++p;
        }
    }
    *address = result;
    return true;
}

void PutAddressBytes(sockaddr* address, uint32_t hostOrder)
{
    // Byte 4 is where the IPv4 address starts, after the family and the port.
    GreltText::PutBigEndian32(reinterpret_cast<unsigned char*>(address) + 4, hostOrder);
}

uint32_t GetAddressBytes(const sockaddr* address)
{
    return GreltText::GetBigEndian32(reinterpret_cast<const unsigned char*>(address) + 4);
}

} // namespace

uint32_t SocketInTextGetAddr(const char* text)
{
    uint32_t address = 0;
    return ParseDottedQuad(text, &address) ? address : 0;
}

int32_t SockaddrInSetAddrText(sockaddr* address, const char* text)
{
    uint32_t value = 0;
    if (!ParseDottedQuad(text, &value)) {
        // Family and port stay as they were; only the address is cleared.
        PutAddressBytes(address, 0);
        return -1;
    }
    PutAddressBytes(address, value);
    return 0;
}

char* SocketInAddrGetText(uint32_t address, char* buffer, int32_t size)
{
    if (size <= 0)
        return nullptr;
    // Short buffers are refused even when this address would fit, so success never depends on the
    // value.
    if (size < K_TEXT_SIZE) {
        buffer[0] = 0;
        return nullptr;
    }
    gs_snzprintf(buffer, size, "%a", address);
    return buffer;
}

char* SockaddrInGetAddrText(const sockaddr* address, char* buffer, int32_t size)
{
    return SocketInAddrGetText(GetAddressBytes(address), buffer, size);
}

int32_t SockaddrInParse2(uint32_t* address, int32_t* port, int32_t* port2, const char* text)
{
    int32_t flags = 0;
    const char* p = text;
    while (*p >= 1 && *p <= 32)
        ++p;
    uint32_t value = 0;
    if (IsDigit(*p) || *p == '.') {
        while (IsDigit(*p) || *p == '.') {
            // A dot moves the parts up and digits build the low byte: "1.2" goes 1, 0x100, 0x102.
            if (*p == '.')
                value <<= 8;
            else
                value = (value & ~0xFFu) + (value & 0xFFu) * 10 + static_cast<uint32_t>(*p - '0');
            ++p;
        }
        if (value != 0)
            flags |= 1;
    }
    *address = value;
    // Skips a host name, so "host:80" gives address 0, port 80 and flags 2.
    while (*p != 0 && *p != ':')
        ++p;
    *port = 0;
    if (*p == ':') {
        ++p;
        *port = ReadDecimal(p);
        flags |= 2;
    }
    if (port2 != nullptr) {
        *port2 = 0;
        if (*p == ':') {
            ++p;
            *port2 = ReadDecimal(p);
            flags |= 4;
        }
    }
    return flags;
}

sockaddr SockaddrInMake(uint32_t address, uint16_t port)
{
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(port);
    in.sin_addr.s_addr = htonl(address);
    sockaddr result;
    std::memcpy(&result, &in, sizeof(result));
    return result;
}

int32_t SockaddrCompare(const sockaddr* address1, const sockaddr* address2)
{
    if (address1->sa_family != address2->sa_family)
        return static_cast<int32_t>(address1->sa_family) - static_cast<int32_t>(address2->sa_family);
    // For IPv4 only port and address count, not the padding.
    const size_t length = address1->sa_family == AF_INET ? 6 : 14;
    return std::memcmp(reinterpret_cast<const unsigned char*>(address1) + 2,
                       reinterpret_cast<const unsigned char*>(address2) + 2, length);
}

uint32_t SocketHtonl(uint32_t value)
{
    // Assumes a little-endian host: 0x7F000001 becomes 0x0100007F.
    return __builtin_bswap32(value);
}

uint32_t SocketNtohl(uint32_t value)
{
    return __builtin_bswap32(value);
}

uint16_t SocketHtons(uint16_t value)
{
    return __builtin_bswap16(value);
}

uint16_t SocketNtohs(uint16_t value)
{
    return __builtin_bswap16(value);
}

// The string hash, the user-name comparison and the address text.
#include "GreltSDK/NetHelpers.h"

#include "GreltSDK/PlatStr.h"

namespace {

// 0 maps to 0; bytes 1-32, 127 and 128-255 are ignored (-1); letters fold to upper case.
int32_t MapNameByte(unsigned char c)
{
    if (c == 0)
        return 0;
    if (c <= 32 || c >= 127)
        return -1;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    return c;
}

// The next byte of the name that is not ignored, mapped; the name stays on its terminator.
int32_t NextNameByte(const unsigned char*& name)
{
    for (;;) {
        const int32_t mapped = MapNameByte(*name);
        if (mapped != 0)
            ++name;
        if (mapped >= 0)
            return mapped;
    }
}

} // namespace

int32_t NetHash(const char* text)
{
    uint32_t hash = 0;
    for (const char* p = text; *p != 0; ++p) {
        const uint32_t arithmetic = static_cast<uint32_t>(static_cast<int32_t>(hash) >> 27);
        const uint32_t byte = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
        hash = arithmetic ^ (hash << 5) ^ byte;
    }
    return static_cast<int32_t>(hash);
}

int32_t GreltUsernameCompare(const unsigned char* name1, const unsigned char* name2)
{
    for (;;) {
        const int32_t c1 = NextNameByte(name1);
        const int32_t c2 = NextNameByte(name2);
        if (c1 != c2)
            return c1 - c2;
        if (c1 == 0)
            return 0;
    }
}

int32_t GreltAddrFromHostAddr(GreltAddrT* addr, const void* hostAddr)
{
    if (hostAddr == nullptr || reinterpret_cast<uintptr_t>(hostAddr) % 4 != 0)
        return 0;
    const uint32_t host = *static_cast<const uint32_t*>(hostAddr);
    const uint32_t network = __builtin_bswap32(host);
    gs_snzprintf(addr->text, static_cast<int32_t>(sizeof(addr->text)), "$%08x", network);
    return 1;
}

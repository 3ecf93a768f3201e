// Reads the fuzz bytes as an address text with SockaddrInParse2 (with and without the second
// port) and the two dotted-quad readers; checks that the readers agree, that the flags say what
// was read, and that an address written as text reads back the same.
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "GreltSDK/SocketAddr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    const std::string text(reinterpret_cast<const char*>(data), size); // cut at any zero byte

    uint32_t address = 0;
    int32_t port = -1;
    int32_t port2 = -1;
    const int32_t flags = SockaddrInParse2(&address, &port, &port2, text.c_str());
    Check((flags & ~7) == 0, "unknown flag");
    Check(((flags & 1) != 0) == (address != 0), "address flag disagrees with the address");
    Check(port >= 0 && port2 >= 0, "negative port");
    Check((flags & 2) != 0 || (port == 0 && (flags & 4) == 0), "port without its flag");
    uint32_t address2 = 0;
    int32_t portAgain = -1;
    const int32_t flags2 = SockaddrInParse2(&address2, &portAgain, nullptr, text.c_str());
    Check(flags2 == (flags & 3) && address2 == address && portAgain == port, "second port changes the rest");

    const uint32_t quad = SocketInTextGetAddr(text.c_str());
    sockaddr_in in;
    std::memset(&in, 0xA5, sizeof(in));
    const int32_t set = SockaddrInSetAddrText(reinterpret_cast<sockaddr*>(&in), text.c_str());
    Check(set == 0 || set == -1, "unexpected result");
    Check(ntohl(in.sin_addr.s_addr) == quad, "the two dotted-quad readers disagree");

    char written[16];
    Check(SocketInAddrGetText(quad, written, sizeof(written)) == written, "an address does not fit 16 bytes");
    Check(SocketInTextGetAddr(written) == quad, "written address does not read back");
    return 0;
}

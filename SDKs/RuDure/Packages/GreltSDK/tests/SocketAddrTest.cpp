// Address texts, the address:port parser, comparison and byte order.
#include "GreltSDK/SocketAddr.h"

#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstring>

namespace {

TEST(SocketAddr, DottedQuads)
{
    struct Case {
        const char* text;
        uint32_t address;
    };
    // Shows how lenient the parser is: an empty part counts as 0, text after the fourth number is
    // ignored, and 256 in the top byte is shifted out, leaving 0x00010101. Too few parts give 0.
    const Case cases[] = {
        {"10.1.2.3", 0x0A010203},  {"1.2.3", 0}, {"1..2.3", 0x01000203}, {"1.2.3.4x", 0x01020304},
        {"256.1.1.1", 0x00010101}, {"", 0},      {"a.b.c.d", 0},         {"127.0.0.1:80", 0x7F000001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocketInTextGetAddr(c.text), c.address) << c.text;
        sockaddr address;
        // Filled with ones so that an address of 0 after a failed parse proves that the call wrote
        // it.
        std::memset(&address, 0xFF, sizeof(address));
        // An address of 0 alone does not say whether the text was bad, so the three malformed
        // texts are picked out by hand and must return -1.
        const bool wellFormed = std::strcmp(c.text, "1.2.3") != 0 && c.text[0] != 0 && c.text[0] != 'a';
        EXPECT_EQ(SockaddrInSetAddrText(&address, c.text), wellFormed ? 0 : -1) << c.text;
        EXPECT_EQ(ntohl(reinterpret_cast<sockaddr_in*>(&address)->sin_addr.s_addr), c.address) << c.text;
    }
}

TEST(SocketAddr, AddressTextNeedsSixteenBytes)
{
    char buffer[20];
    EXPECT_STREQ(SocketInAddrGetText(0xC0A80001, buffer, 16), "192.168.0.1");
    EXPECT_STREQ(SocketInAddrGetText(0xFFFFFFFF, buffer, 16), "255.255.255.255");
    std::strcpy(buffer, "x");
    EXPECT_EQ(SocketInAddrGetText(0xC0A80001, buffer, 15), nullptr);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "x");
    EXPECT_EQ(SocketInAddrGetText(0xC0A80001, buffer, 0), nullptr);
    EXPECT_STREQ(buffer, "x");

    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(0x7F000001);
    EXPECT_STREQ(SockaddrInGetAddrText(reinterpret_cast<sockaddr*>(&in), buffer, 20), "127.0.0.1");
}

TEST(SocketAddr, AddressPortParser)
{
    struct Case {
        const char* text;
        bool withSecond;
        int32_t flags;
        uint32_t address;
        int32_t port;
        int32_t port2;
    };
    // Each dot shifts the value by eight bits and the next number is added: "1.300" is 256 + 300 =
    // 0x22C. An overlong port stops growing at nine digits, which still fits an int32_t.
    const Case cases[] = {
        {"10.0.0.1:3658", false, 3, 0x0A000001, 3658, 0},
        {":80", false, 2, 0, 80, 0},
        {"1.2.3.4:5:6", true, 7, 0x01020304, 5, 6},
        {"1.2.3.4:5:6", false, 3, 0x01020304, 5, 0},
        {" \t1.2.3.4", true, 1, 0x01020304, 0, 0},
        {"0.0.0.0:", false, 2, 0, 0, 0},
        {"host:99", false, 2, 0, 99, 0},
        {"1.300", false, 1, 0x0000022C, 0, 0}, // 300 in the low byte spills into the next one
        {"", true, 0, 0, 0, 0},
        {"1.2.3.4:99999999999999", false, 3, 0x01020304, 99999999 * 10 + 9, 0},
    };
    for (const Case& c : cases) {
        // Starting values that no case expects, so an output left unwritten shows up, even for the
        // empty text.
        uint32_t address = 0xDEAD;
        int32_t port = -5;
        int32_t port2 = -5;
        EXPECT_EQ(SockaddrInParse2(&address, &port, c.withSecond ? &port2 : nullptr, c.text), c.flags)
            << c.text;
        EXPECT_EQ(address, c.address) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
        if (c.withSecond) {
            EXPECT_EQ(port2, c.port2) << c.text;
        }
    }
}

TEST(SocketAddr, CompareAndByteOrder)
{
    sockaddr_in a{};
    sockaddr_in b{};
    a.sin_family = b.sin_family = AF_INET;
    a.sin_port = htons(80);
    b.sin_port = htons(80);
    a.sin_addr.s_addr = htonl(0x0A000001);
    b.sin_addr.s_addr = htonl(0x0A000001);
    const auto* pa = reinterpret_cast<const sockaddr*>(&a);
    const auto* pb = reinterpret_cast<const sockaddr*>(&b);
    EXPECT_EQ(SockaddrCompare(pa, pb), 0);
    b.sin_zero[0] = 9; // bytes past the address do not count for IPv4
    EXPECT_EQ(SockaddrCompare(pa, pb), 0);
    b.sin_addr.s_addr = htonl(0x0A000002);
    EXPECT_LT(SockaddrCompare(pa, pb), 0);
    b.sin_family = AF_INET6;
    // The family is compared before the address, and the result is the plain difference of the
    // two.
    EXPECT_EQ(SockaddrCompare(pa, pb), AF_INET - AF_INET6);

    // The expected values are byte-swapped, as on a little-endian host.
    EXPECT_EQ(SocketHtonl(0x01020304u), 0x04030201u);
    EXPECT_EQ(SocketNtohl(0x04030201u), 0x01020304u);
    EXPECT_EQ(SocketHtons(0x1234), 0x3412);
    EXPECT_EQ(SocketNtohs(0x3412), 0x1234);
}

} // namespace

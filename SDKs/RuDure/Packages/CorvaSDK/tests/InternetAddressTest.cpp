// Dotted text of host-order IPv4 addresses: the first number is the top byte, numbers carry no
// leading zeros, and a buffer too small for the whole text gets none of it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "InternetAddress.h"

namespace CorvaTest {
namespace {

using Corva::InternetAddress;

TEST(InternetAddressTest, WritesTheTopByteFirst)
{
    struct Case {
        uint32_t address;
        const char* text;
    };
    const Case cases[] = {
        {0xC0A80001u, "192.168.0.1"}, // byte order: the top byte leads
        {0x00000000u, "0.0.0.0"}, // zeros without padding
        {0xFFFFFFFFu, "255.255.255.255"}, // the longest text, 15 characters
        {0x7F000001u, "127.0.0.1"},
        {0x0A00FF08u, "10.0.255.8"}, // each byte on its own, no carry between them
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof(buffer));
        const InternetAddress address(c.address);
        EXPECT_EQ(address.asString(buffer, sizeof(buffer)), buffer);
        EXPECT_STREQ(buffer, c.text) << std::hex << c.address;
    }
}

TEST(InternetAddressTest, ATextThatDoesNotFitLeavesTheBufferEmpty)
{
    // Sentinels after the given size catch any write past it.
    char buffer[24];
    const InternetAddress address(0xC0A8640Bu); // "192.168.100.11", 14 characters
    for (const uint32_t size : {1u, 8u, 14u}) {
        std::memset(buffer, '#', sizeof(buffer));
        EXPECT_EQ(address.asString(buffer, size), buffer) << size;
        EXPECT_STREQ(buffer, "") << "cut to a different address at size " << size;
        EXPECT_EQ(std::string(buffer + size, sizeof(buffer) - size), std::string(sizeof(buffer) - size, '#'))
            << size;
    }
    std::memset(buffer, '#', sizeof(buffer));
    address.asString(buffer, 15);
    EXPECT_STREQ(buffer, "192.168.100.11") << "exactly the text and its terminator";
    EXPECT_EQ(buffer[15], '#');
    address.asString(buffer, 0);
    EXPECT_STREQ(buffer, "192.168.100.11") << "nothing is written at size 0";
}

} // namespace
} // namespace CorvaTest

// The lobby packet wallet: a tagged, encrypted packet round trip between two wallets keyed
// crosswise, the tag check, and the disabled wallet leaving packets alone.
#include "crypt/CryptStp1.h"
#include "GreltTestSupport.h"
#include "ToolRun.h"

#include <cstring>
#include <string>

// g++ 12 with the thread sanitizer's instrumentation warns that the strings below may be read
// uninitialized (a false report from its inlined string code); they are built whole.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

using CryptStp1 = GreltTest::Fixture;

// Sends like the lobby connection: size, tag, encrypt whole.
std::string Seal(CryptStp1T* wallet, const std::string& body)
{
    std::string packet = body;
    packet.resize(static_cast<size_t>(CryptStp1EncryptSize(wallet, static_cast<int32_t>(body.size()))));
    EXPECT_EQ(CryptStp1EncryptHash(wallet, &packet[0], static_cast<int32_t>(packet.size())), 0);
    CryptStp1EncryptData(wallet, &packet[0], static_cast<int32_t>(packet.size()));
    return packet;
}

TEST_F(CryptStp1, PacketsRoundTripBetweenCrossKeyedWallets)
{
    uint8_t image[84];
    std::memcpy(image, GreltTest::Pattern(84, 4).data(), 84);
    uint8_t secret[32], ticket[52];
    EXPECT_EQ(CryptStp1OpenWallet(image, secret, ticket), 1);
    EXPECT_EQ(std::memcmp(secret, image, 32), 0);
    EXPECT_EQ(std::memcmp(ticket, image + 32, 52), 0);
    EXPECT_EQ(CryptStp1OpenWallet(image, nullptr, nullptr), 1);

    // The server's wallet: its send half is the client's receive half.
    uint8_t swapped[32];
    std::memcpy(swapped, secret + 16, 16);
    std::memcpy(swapped + 16, secret, 16);
    CryptStp1T client{}, server{};
    EXPECT_EQ(CryptStp1UseSecret(&client, secret), 1);
    EXPECT_EQ(CryptStp1UseSecret(&server, swapped), 1);
    EXPECT_EQ(CryptStp1EncryptSize(&client, 12), 20);
    EXPECT_EQ(CryptStp1DecryptSize(&client, 20), 20); // nothing received yet

    for (const std::string& body : {std::string("login packet"), GreltTest::Pattern(300, 2)}) {
        std::string packet = Seal(&client, body);
        EXPECT_NE(packet.substr(0, body.size()), body);
        // The receiver decrypts the 12-byte header first, then the rest.
        CryptStp1DecryptData(&server, &packet[0], 12);
        CryptStp1DecryptData(&server, &packet[12], static_cast<int32_t>(packet.size() - 12));
        EXPECT_EQ(CryptStp1DecryptHash(&server, packet.data(), static_cast<int32_t>(packet.size())), 0);
        EXPECT_EQ(CryptStp1DecryptSize(&server, static_cast<int32_t>(packet.size())),
                  static_cast<int32_t>(body.size()));
        EXPECT_EQ(packet.substr(0, body.size()), body);
    }
}

TEST_F(CryptStp1, TagChecks)
{
    uint8_t secret[32] = {9};
    CryptStp1T wallet{};
    CryptStp1UseSecret(&wallet, secret);
    std::string packet = "hello, lobby" + std::string(8, '\0');
    ASSERT_EQ(CryptStp1EncryptHash(&wallet, &packet[0], 20), 0);
    EXPECT_EQ(CryptStp1EncryptHash(&wallet, &packet[0], 7), -1);

    // Before anything was received the tag is not checked.
    std::string forged = packet;
    forged[0] ^= 1;
    EXPECT_EQ(CryptStp1DecryptHash(&wallet, forged.data(), 20), 0);
    uint8_t nothing = 0;
    CryptStp1DecryptData(&wallet, &nothing, 0);
    EXPECT_EQ(CryptStp1DecryptHash(&wallet, packet.data(), 20), 0);
    EXPECT_EQ(CryptStp1DecryptHash(&wallet, forged.data(), 20), -2);
    EXPECT_EQ(CryptStp1DecryptHash(&wallet, packet.data(), 7), -1);
    EXPECT_EQ(CryptStp1DecryptSize(&wallet, 7), 7);
}

TEST_F(CryptStp1, ADisabledWalletLeavesPacketsAlone)
{
    CryptStp1T wallet{};
    uint8_t secret[32] = {1};
    CryptStp1UseSecret(&wallet, secret);
    EXPECT_EQ(CryptStp1UseSecret(&wallet, nullptr), 0);
    std::string packet = "plain packet";
    const std::string before = packet;
    EXPECT_EQ(CryptStp1EncryptSize(&wallet, 12), 12);
    EXPECT_EQ(CryptStp1EncryptHash(&wallet, &packet[0], 12), 0);
    CryptStp1EncryptData(&wallet, &packet[0], 12);
    CryptStp1DecryptData(&wallet, &packet[0], 12);
    EXPECT_EQ(CryptStp1DecryptHash(&wallet, packet.data(), 3), 0);
    EXPECT_EQ(CryptStp1DecryptSize(&wallet, 12), 12);
    EXPECT_EQ(packet, before);
}

} // namespace

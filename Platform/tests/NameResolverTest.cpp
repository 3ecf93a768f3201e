// Name lookup through the system and through the override, and the probe's failures.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "Platform/HttpProbe.h"
#include "Platform/NameResolver.h"

namespace {

// The override holds for the whole process. Clearing it in TearDown also covers a test that ends
// early at a failed ASSERT, so no later lookup goes to OnlyTestNames.
class NameResolverTest : public ::testing::Test {
protected:
    void TearDown() override { Platform::NameResolver::ClearOverride(); }
};

// A lookup that knows a single name and answers it with 127.0.0.1. For other names it returns
// false and leaves the address alone.
bool OnlyTestNames(const char* name, uint32_t* address)
{
    if (std::string(name) != "probe.test.local")
        return false;
    *address = 0x7F000001;
    return true;
}

TEST_F(NameResolverTest, SystemAnswersLocalhostAndTheOverrideReplacesIt)
{
    uint32_t address = 0;
    ASSERT_TRUE(Platform::NameResolver::Resolve("localhost", &address));
    EXPECT_EQ(address, 0x7F000001u);
    EXPECT_TRUE(Platform::NameResolver::Resolve("10.2.3.4", &address));
    // The first part of the address is the highest byte of the number: 10, 2, 3, 4 become 0A, 02,
    // 03, 04.
    EXPECT_EQ(address, 0x0A020304u);

    Platform::NameResolver::SetOverride(OnlyTestNames);
    address = 0;
    // The system resolved this name above. With the override set there is no falling back to the
    // system, so it fails.
    EXPECT_FALSE(Platform::NameResolver::Resolve("localhost", &address));
    EXPECT_TRUE(Platform::NameResolver::Resolve("probe.test.local", &address));
    EXPECT_EQ(address, 0x7F000001u);
}

TEST_F(NameResolverTest, ProbeReadsTheStatusAndFailsWithoutAPeer)
{
    // A one-shot server on loopback answering one request with a 204.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets bind pick a free one; getsockname reads it back for the
    // probe.
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(0x7F000001);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&in), sizeof(in)), 0);
    // Listening starts before the server thread and the probe do, so a connection made before
    // accept is reached waits in the queue.
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof(in);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&in), &length);
    const int port = ntohs(in.sin_port);
    std::string request;
    std::thread server([&] {
        const int peer = ::accept(listener, nullptr, nullptr);
        char buffer[1024];
        // The request may arrive in pieces, so it is gathered until the blank line that ends its
        // headers, or until the peer closes or fails.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(peer, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        const char answer[] = "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n";
        ::send(peer, answer, sizeof(answer) - 1, MSG_NOSIGNAL);
        ::close(peer);
    });
    Platform::NameResolver::SetOverride(OnlyTestNames);
    EXPECT_EQ(Platform::HttpProbe::Get("probe.test.local", port, "/util/test.jsp", 60000), 204);
    // The server thread appends to request, so it must be finished before the text is looked at
    // here.
    server.join();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(request.rfind("GET /util/test.jsp HTTP/1.1\r\nHost: probe.test.local\r\n", 0), 0u) << request;

    ::close(listener); // nothing listens there now: refused
    EXPECT_EQ(Platform::HttpProbe::Get("127.0.0.1", port, "/", 60000), -1);
    EXPECT_EQ(Platform::HttpProbe::Get("unknown.test.local", port, "/", 60000), -1);
}

} // namespace

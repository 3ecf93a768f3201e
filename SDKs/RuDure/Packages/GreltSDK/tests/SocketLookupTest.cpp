// Host-name lookups: the hosts file through the system, a private network namespace with a hosts
// file of its own, names answered by the resolver override, and dotted quads that need no thread.
#include "GreltSDK/NetMem.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "Platform/NameResolver.h"
#include "TestSupport/TempDir.h"

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using SocketLookupTest = GreltTest::Fixture;

// Polls the record until it is done; 0 when it never is within a minute (a limit that only
// keeps a fault from hanging the test).
int32_t WaitDone(SocketLookupT* lookup)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (lookup->Done(lookup) == 0 && std::chrono::steady_clock::now() < limit)
        sched_yield();
    return lookup->Done(lookup);
}

TEST_F(SocketLookupTest, LocalhostComesFromTheHostsFile)
{
    ASSERT_EQ(SocketCreate(0), 0);
    SocketLookupT* lookup = SocketLookup("localhost", 5000);
    ASSERT_NE(lookup, nullptr);
    EXPECT_TRUE(lookup->hasThread);
    EXPECT_EQ(WaitDone(lookup), 1);
    EXPECT_EQ(lookup->address.load(), 0x7F000001u);
    lookup->Free(lookup);
}

bool AnswerTestNames(const char* name, uint32_t* address)
{
    if (std::string(name) != "peer.test.local")
        return false;
    *address = 0x0A090807;
    return true;
}

TEST_F(SocketLookupTest, ResolverAnswersAndFailuresReachTheRecord)
{
    Platform::NameResolver::SetOverride(AnswerTestNames);
    SocketLookupT* found = ProtoNameAsync("peer.test.local", 0);
    SocketLookupT* missing = SocketLookup("unknown.test.local", 0);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(WaitDone(found), 1);
    EXPECT_EQ(found->address.load(), 0x0A090807u);
    EXPECT_EQ(WaitDone(missing), -1);
    found->Free(found);
    missing->Free(missing);
    EXPECT_EQ(SocketLookup("peer.test.local", -1), nullptr);
}

int g_lookupFrees = 0;

TEST_F(SocketLookupTest, DottedQuadIsDoneAtOnceWithoutAThread)
{
    g_lookupFrees = 0;
    const GreltMemHooksT heap = GreltMemGetHooks();
    static GreltMemHooksT s_heap;
    s_heap = heap;
    GreltMemSetHooks({heap.alloc, [](void* block, int32_t id, int32_t group, void* user) {
                          ++g_lookupFrees;
                          s_heap.free(block, id, group, user);
                      }});
    SocketLookupT* lookup = SocketLookup("10.1.2.3", 0);
    ASSERT_NE(lookup, nullptr);
    EXPECT_FALSE(lookup->hasThread);
    EXPECT_EQ(lookup->Done(lookup), 1);
    EXPECT_EQ(lookup->address.load(), 0x0A010203u);
    lookup->Free(lookup);
    EXPECT_EQ(g_lookupFrees, 1); // released at once
}

TEST_F(SocketLookupTest, ExhaustedMemoryGivesNoRecord)
{
    GreltMemSetHooks({[](int32_t, int32_t, int32_t, void*) -> void* { return nullptr; },
                      [](void*, int32_t, int32_t, void*) {}});
    EXPECT_EQ(SocketLookup("localhost", 0), nullptr);
    EXPECT_EQ(SocketCreate(0), -2);
}

// The inner half of the namespace test: runs only inside the namespace the outer half makes.
TEST_F(SocketLookupTest, InsidePrivateNamespace)
{
    if (std::getenv("GRELT_TEST_IN_NETNS") == nullptr)
        GTEST_SKIP() << "runs inside the namespace made by PrivateNamespaceHostsFile";
    ASSERT_EQ(SocketCreate(0), 0);
    SocketLookupT* found = SocketLookup("peer.test.local", 1000);
    SocketLookupT* missing = SocketLookup("unknown.test.local", 1000);
    EXPECT_EQ(WaitDone(found), 1);
    EXPECT_EQ(found->address.load(), 0x0A090807u);
    // Only loopback exists here: no name server can be reached, so the name fails at once.
    EXPECT_EQ(WaitDone(missing), -1);
    found->Free(found);
    missing->Free(missing);
}

TEST_F(SocketLookupTest, PrivateNamespaceHostsFile)
{
    if (std::getenv("GRELT_TEST_IN_NETNS") != nullptr)
        GTEST_SKIP() << "already inside";
    if (std::system("unshare -rnm true 2>/dev/null") != 0)
        GTEST_SKIP() << "this machine does not let a user make a network namespace";
    TestSupport::TempDir dir;
    const std::string hosts = dir.WriteFile("hosts", "127.0.0.1 localhost\n10.9.8.7 peer.test.local\n");
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    const std::string command = "unshare -rnm sh -c 'mount --bind " + hosts +
                                " /etc/hosts && ip link set lo up && GRELT_TEST_IN_NETNS=1 exec " + self +
                                " --gtest_filter=SocketLookupTest.InsidePrivateNamespace'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace

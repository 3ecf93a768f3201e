#pragma once
// Broadcast tests run only inside a private network namespace that the test makes: a user and
// network namespace (unshare -rnm) with only loopback up, so no packet can leave the machine.
// The outer half re-runs this test binary inside it with a filter; the inner half runs only there.
// A machine that cannot make the namespace fails the outer test: it never skips silently.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace GreltTest {

constexpr const char* K_NETNS_VARIABLE = "GRELT_TEST_IN_PRIVATE_NET";

inline bool InPrivateNetwork()
{
    return std::getenv(K_NETNS_VARIABLE) != nullptr;
}

// Runs the tests matching filter inside a fresh namespace. With multicast, loopback also carries
// the multicast range 239.0.0.0/8 (still only inside the namespace).
inline void RunInPrivateNetwork(const std::string& filter, bool multicast = false)
{
    ASSERT_EQ(std::system("unshare -rnm true"), 0)
        << "this machine does not let a user make a network namespace (unshare -rnm): the broadcast tests "
           "cannot run here (a chroot refuses user namespaces; a root of its own made with pivot_root, or "
           "the machine itself, allows them)";
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    const std::string command =
        std::string("unshare -rnm sh -c 'ip link set lo up && ") +
        (multicast ? "ip link set lo multicast on && ip route add 239.0.0.0/8 dev lo && " : "") +
        K_NETNS_VARIABLE + "=1 exec " + self + " --gtest_filter=" + filter + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace GreltTest

// The inner half of a namespace test: skipped outside the namespace, where the outer half runs it.
#define GRELT_INSIDE_PRIVATE_NETWORK()                                                                       \
    do {                                                                                                     \
        if (!GreltTest::InPrivateNetwork())                                                                  \
            GTEST_SKIP() << "runs inside the private network namespace its outer test makes";                \
    } while (0)

// The outer half: a test that runs the inner tests matching filter inside a fresh namespace.
#define GRELT_PRIVATE_NETWORK_TEST(name, filter)                                                             \
    TEST(PrivateNetworkTest, name)                                                                           \
    {                                                                                                        \
        if (GreltTest::InPrivateNetwork())                                                                   \
            GTEST_SKIP() << "already inside";                                                                \
        GreltTest::RunInPrivateNetwork(filter);                                                              \
    }

// The socket tests' Python peer: what a failed wait leaves for the failure message.

#include "PythonPeer.h"

#include <gtest/gtest.h>

namespace {

// A peer that ends before printing what the test waits for (a server whose port is taken, say)
// leaves its error output behind, so the failure names the cause instead of nothing.
TEST(PythonPeerTest, APeerThatEndsBeforeSayingTheTextLeavesItsErrorOutput)
{
    GreltTest::PythonPeer peer(
        {"-c", "import sys\nprint('starting')\nsys.stderr.write('address already in use\\n')\nsys.exit(3)"});
    EXPECT_FALSE(peer.WaitForText("listening"));
    EXPECT_EQ(peer.output(), "starting\n");
    EXPECT_EQ(peer.errors(), "address already in use\n");
    EXPECT_EQ(peer.Wait(), 3);
}

} // namespace

// The test servers' ports: a port handed to one process is never handed to another while the
// first lives, even before (or without) its server binding it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "FreePort.h"

namespace {

// The port another process gets when it walks from start; -1 when it could not be asked.
int PortOfAnotherProcess(int start)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int port = GreltTest::ClaimFreePortFrom(start);
        const ssize_t written = ::write(pipeEnds[1], &port, sizeof(port));
        ::_exit(written == sizeof(port) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    int port = -1;
    if (::read(pipeEnds[0], &port, sizeof(port)) != sizeof(port))
        port = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return port;
}

// Two processes walking from the same place: the second gets another port, although nothing is
// bound to the first yet (a server may take seconds to start on a busy machine).
TEST(FreePort, APortHandedToOneProcessIsNotHandedToAnother)
{
    const int start = static_cast<int>(::getpid()) % GreltTest::kFreePortCount;
    const int mine = GreltTest::ClaimFreePortFrom(start);
    ASSERT_NE(mine, 0);
    ASSERT_TRUE(GreltTest::PortIsUnbound(mine));
    const int other = PortOfAnotherProcess(start);
    EXPECT_GT(other, 0);
    EXPECT_NE(other, mine);
}

} // namespace

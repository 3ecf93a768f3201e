"""The program tests' doors: a closed door refuses connections yet keeps its port, so it opens again
on that port whatever other programs bind or connect meanwhile."""

import errno
import socket
import time
import unittest

from tests import live


def connects(port):
    """True when a connection to the port is taken, False when it is refused."""
    try:
        socket.create_connection(("127.0.0.1", port), timeout=10).close()
        return True
    except OSError as error:
        if error.errno != errno.ECONNREFUSED:
            raise
        return False


def settle(port, taken):
    """Waits until connections to the port are taken (or refused); the door's accept loop looks at
    its mode every tenth of a second. A minute only keeps a fault from holding the test."""
    limit = time.monotonic() + 60
    while connects(port) != taken and time.monotonic() < limit:
        time.sleep(0.05)
    return connects(port) == taken


class DoorTest(unittest.TestCase):
    def test_a_closed_door_refuses_connections_and_keeps_its_port(self):
        target = socket.socket()
        self.addCleanup(target.close)
        target.bind(("127.0.0.1", 0))
        target.listen(8)
        door = live.Door(target.getsockname()[1])
        self.addCleanup(door.stop)
        self.assertTrue(connects(door.port))
        door.set_mode(live.CLOSED)
        self.assertTrue(settle(door.port, taken=False))
        # Nobody else can take the port while the door is closed (an outgoing connection's port
        # or a server's bind would otherwise be free to).
        other = socket.socket()
        self.addCleanup(other.close)
        with self.assertRaises(OSError) as refused:
            other.bind(("127.0.0.1", door.port))
        self.assertEqual(refused.exception.errno, errno.EADDRINUSE)
        door.set_mode(live.OPEN)
        self.assertTrue(settle(door.port, taken=True))


if __name__ == "__main__":
    unittest.main()

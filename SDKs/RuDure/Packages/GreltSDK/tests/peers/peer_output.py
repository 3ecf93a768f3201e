"""The output of the test peers: one whole line at a time.

The peers print from several threads (UDP readers beside HTTP handler threads), and the tests
read their output while they run. print writes its parts and the line's end one by one, so
another thread's line, or the test's read, could come between them: each line goes out in one
write, under a lock.
"""
import sys
import threading

_LOCK = threading.Lock()


def say(*parts):
    """Writes the parts, separated by blanks, as one line."""
    line = " ".join(str(part) for part in parts) + "\n"
    with _LOCK:
        sys.stdout.write(line)
        sys.stdout.flush()

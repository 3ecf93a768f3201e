"""Runs a program test script's tests, all of them or one shard's: with GTEST_TOTAL_SHARDS=n and
GTEST_SHARD_INDEX=i in the environment (as CTest sets them for a script it runs in n processes side
by side, the variables GoogleTest's sharding reads), every n-th test from the i-th, in the order of
the tests' names, so every run splits the same way and the n shards together run each test once.
"""

import os
import sys
import unittest


def tests_of(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from tests_of(test)
        else:
            yield test


def main():
    """Runs the tests of the __main__ module that fall in this process's shard and exits 0 when
    they all passed (unittest's own summary is printed, as unittest.main prints it)."""
    try:
        total = int(os.environ.get("GTEST_TOTAL_SHARDS", "1"))
        index = int(os.environ.get("GTEST_SHARD_INDEX", "0"))
    except ValueError:
        sys.exit("GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX must be whole numbers")
    if total < 1 or not 0 <= index < total:
        sys.exit(f"no shard {index} of {total}")
    every = sorted(tests_of(unittest.defaultTestLoader.loadTestsFromModule(sys.modules["__main__"])),
                   key=lambda test: test.id())
    mine = every[index::total]
    if not mine:
        sys.exit(f"shard {index} of {total} has none of the {len(every)} tests")
    result = unittest.TextTestRunner().run(unittest.TestSuite(mine))
    sys.exit(0 if result.wasSuccessful() else 1)

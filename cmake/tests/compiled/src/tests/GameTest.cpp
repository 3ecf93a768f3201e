// A test file that no target lists.

#pragma once
// The entry points of a fuzz target (QuietStderr.cpp holds libFuzzer's start-up), and what a
// target may add to that start-up.

#include <cstddef>
#include <cstdint>

extern "C" {

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
int LLVMFuzzerInitialize(int* argc, char*** argv);

// Called once before the first input under libFuzzer, when the target defines it; the replay
// driver never calls it. What it prepares is then not taken for a leak of the first input.
void FuzzTargetPrepare() __attribute__((weak));
}

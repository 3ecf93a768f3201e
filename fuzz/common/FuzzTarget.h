#pragma once
// What a fuzz target may add to libFuzzer's start-up (QuietStderr.cpp holds the start-up itself).

extern "C" {

// Called once before the first input under libFuzzer, when the target defines it; the replay
// driver never calls it. What it prepares is then not taken for a leak of the first input.
void FuzzTargetPrepare() __attribute__((weak));
}

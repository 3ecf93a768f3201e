#pragma once
// Captures the process's standard output and error for a test that scans them (for example for
// secrets that must never be printed); if the test never takes them, they are printed at the end
// so that nothing it said is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace TestSupport {

class OutputCapture {
public:
    OutputCapture()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~OutputCapture()
    {
        if (!mbTaken)
            std::fputs(take().c_str(), stderr);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;
    std::string take()
    {
        mbTaken = true;
        return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }

private:
    bool mbTaken = false;
};

} // namespace TestSupport

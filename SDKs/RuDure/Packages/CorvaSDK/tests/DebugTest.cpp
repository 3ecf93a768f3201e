// The diagnostic hooks: the default assertion stops the process with the interrupt signal only
// when its condition is false, a set hook gets every argument and its data, a verification never
// stops anything, and the record printer's line sink lets no line out of the process.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "CorvaSDK/Debug.h"
#include "CorvaTestSupport.h"
#include "Heat2TestRecords.h"
#include "PrintEncoder.h"

namespace CorvaTest {
namespace {

using namespace Corva;

volatile std::sig_atomic_t gInterrupts = 0;

// Counts the interrupt signals raised in this process while it lives, then puts the old action back.
class InterruptCounter {
public:
    InterruptCounter()
    {
        gInterrupts = 0;
        struct sigaction action = {};
        action.sa_handler = [](int) { gInterrupts = gInterrupts + 1; };
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &mPrevious);
    }
    ~InterruptCounter() { sigaction(SIGINT, &mPrevious, nullptr); }
    InterruptCounter(const InterruptCounter&) = delete;
    InterruptCounter& operator=(const InterruptCounter&) = delete;

private:
    struct sigaction mPrevious = {};
};

struct AssertCall {
    int miCalls = 0;
    bool mbCondition = true;
    std::string mExpression;
    std::string mFile;
    unsigned long miLine = 0;
};

void recordAssert(bool condition, const char* expression, const char* file, unsigned long line, void* data)
{
    auto* call = static_cast<AssertCall*>(data);
    ++call->miCalls;
    call->mbCondition = condition;
    call->mExpression = expression;
    call->mFile = file;
    call->miLine = line;
}

class DebugTest : public RecordTest { };

TEST_F(DebugTest, TheDefaultAssertionInterruptsOnlyWhenTheConditionFails)
{
    InterruptCounter interrupts;
    Debug::callAssertHook(true, "count > 0", "queue.cpp", 12);
    EXPECT_EQ(gInterrupts, 0);
    Debug::callAssertHook(false, "count > 0", "queue.cpp", 12);
    EXPECT_EQ(gInterrupts, 1);
}

TEST_F(DebugTest, ASetHookGetsEveryArgumentAndANullOneBringsTheDefaultBack)
{
    InterruptCounter interrupts;
    AssertCall call;
    Debug::SetAssertHook(&recordAssert, &call);
    // The hook decides what a failure means: the default's signal is not raised.
    Debug::callAssertHook(false, "size <= capacity", "buffer.cpp", 4096);
    EXPECT_EQ(call.miCalls, 1);
    EXPECT_FALSE(call.mbCondition);
    EXPECT_EQ(call.mExpression, "size <= capacity");
    EXPECT_EQ(call.mFile, "buffer.cpp");
    EXPECT_EQ(call.miLine, 4096u);
    Debug::callAssertHook(true, "ok", "buffer.cpp", 7);
    EXPECT_EQ(call.miCalls, 2) << "a holding condition reaches the hook as well";
    EXPECT_TRUE(call.mbCondition);
    EXPECT_EQ(gInterrupts, 0);

    Debug::SetAssertHook(nullptr, &call);
    Debug::callAssertHook(false, "x", "y.cpp", 1);
    EXPECT_EQ(call.miCalls, 2);
    EXPECT_EQ(gInterrupts, 1);
}

TEST_F(DebugTest, AFailedVerificationStopsNothingAndSkipsTheAssertionHook)
{
    InterruptCounter interrupts;
    Debug::callVerifyHook("false && \"not now\"", "connection.cpp", 181);
    EXPECT_EQ(gInterrupts, 0) << "with the default assertion in place";
    AssertCall call;
    Debug::SetAssertHook(&recordAssert, &call);
    Debug::callVerifyHook("false && \"not now\"", "connection.cpp", 181);
    EXPECT_EQ(call.miCalls, 0);
    EXPECT_EQ(gInterrupts, 0);
}

// The printer's lines reach the sink with every secret already redacted, and the sink prints
// none of them.
TEST_F(DebugTest, TheLineSinkLetsNoPrintedRecordOut)
{
    Secrets secrets;
    fillSecrets(secrets, "hunter2-secret");

    struct Seen {
        int miLines = 0;
        bool mbSecret = false;
    } seen;
    uint8_t storage[1024];
    RawBuffer buffer(storage, sizeof(storage));
    PrintEncoder printer;
    printer.setBuffer(buffer);
    printer.setLineCallback(
        [](const char* line, void* context) {
            auto* lines = static_cast<Seen*>(context);
            ++lines->miLines;
            lines->mbSecret = lines->mbSecret || std::string(line).find("hunter2") != std::string::npos;
            DebugLinePrinter(line);
        },
        &seen);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(printer.visit(secrets, secrets));
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen.miLines, 10);
    EXPECT_FALSE(seen.mbSecret);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

} // namespace
} // namespace CorvaTest

// The partitioned convolution engine against direct convolution, with responses written by the
// data builder's impulse-response writer.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AudioHarness.h"
#include "ConvolutionSignals.h"
#include "DataBuilder/ImpulseResponseWriter.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/convolution/FastFirEngine.h"

namespace {

using namespace Vy::Audio::Core;
using AudioTest::DirectConvolution;
using AudioTest::EngineDriver;
using AudioTest::RelativeError;

// Owns the bytes of a written response. Records() points into mFile, so the Response has to
// outlive every driver call that is given the pointer.
struct Response {
    std::vector<uint8_t> mFile;
    const int16_t* Records() const
    {
        // The engine takes the 16-bit records alone, so the pointer skips the file header.
        return reinterpret_cast<const int16_t*>(mFile.data() + DataBuilder::K_IMPULSE_RESPONSE_HEADER_BYTES);
    }
};

// A negative `kept` keeps all b bins and stores 2b + 2 values, 514 for b = 256. Otherwise only 2 *
// kept values are stored, which must match the K passed to Start.
Response MakeResponse(const std::vector<std::vector<float>>& channels, int b, int kept = -1)
{
    DataBuilder::ImpulseResponseLayout layout;
    layout.mPartitionLength = b;
    layout.mKeptBins = kept < 0 ? b : kept;
    layout.mSpectrumValues = kept < 0 ? 2 * b + 2 : 2 * kept;
    return Response{DataBuilder::WriteImpulseResponseFile(channels, layout)};
}

// Each test starts with an empty engine on a counting allocator, and teardown fails the test if a
// block is still live after Reset. A test that swaps the allocator has to put this one back before
// it ends.
class FastFirEngineTest : public ::testing::Test {
protected:
    void SetUp() override { mEngine.mpAllocator = &mAllocator; }
    void TearDown() override
    {
        mEngine.Reset();
        EXPECT_EQ(mAllocator.miLive.load(), 0);
    }

    // Allocates and fully configures slot 0.
    void Start(int inputs, int outputs, int b, int k, int irChannels, int irLength, int maxLength = 0,
               int kept = -1)
    {
        // AllocateMemory takes no channel counts, so they are set on the engine before it is
        // called.
        mEngine.mInputChannels = inputs;
        mEngine.mOutputChannels = outputs;
        // A failed ASSERT here returns from Start only, and the calling test carries on.
        ASSERT_EQ(mEngine.AllocateMemory(256, b, k, irLength, maxLength), 1);
        ASSERT_TRUE(mEngine.Configure(256, b, kept < 0 ? b : kept, k, irChannels, irLength, 0, true));
        mEngine.LoadDistributionCalc(nullptr);
    }

    // Declared before the engine so that it is destroyed after it.
    TestSupport::CountingAllocator mAllocator;
    FastFirEngine mEngine;
};

// One layout to run. With mIrChannels 1, both outputs share the same response; with mInputs 1,
// both are fed by the same input.
struct ConvolutionCase {
    int mPartitionLength;
    int mInputs;
    int mOutputs;
    int mIrChannels;
    size_t mIrLength;
};

// Mono and stereo layouts, one and several phases, a response that ends inside a partition.
TEST_F(FastFirEngineTest, OutputIsTwiceTheDirectConvolutionAfterTheLatency)
{
    // The lengths take 4, 5, 6 and 3 partitions, the last one only partly filled: 2100 frames at
    // 1024 leave 52 in the third. With calls of 256 frames, B = 1024 spreads a block over four
    // calls and B = 256 uses one.
    const ConvolutionCase cases[] = {
        {256, 1, 1, 1, 1000}, {1024, 1, 2, 1, 5000}, {512, 2, 2, 2, 3000}, {1024, 1, 2, 2, 2100}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "B " << test.mPartitionLength << " in " << test.mInputs << " out "
                                        << test.mOutputs << " ir " << test.mIrChannels);
        std::vector<std::vector<float>> irs, inputs;
        // Each channel gets its own seed, so mixed-up channels would show as an error.
        for (int c = 0; c < test.mIrChannels; ++c)
            irs.push_back(AudioTest::DecayingResponse(test.mIrLength, unsigned(10 + c)));
        for (int c = 0; c < test.mInputs; ++c)
            inputs.push_back(AudioTest::ConvolutionNoise(6000, unsigned(20 + c)));
        const int b = test.mPartitionLength;
        const Response response = MakeResponse(irs, b);
        Start(test.mInputs, test.mOutputs, b, 2 * b + 2, test.mIrChannels, int(test.mIrLength));
        // Two partitions less one call: 256 frames for B = 256, 1792 for B = 1024.
        const size_t latency = size_t(2 * b - 256);
        // The longest result, 6000 frames of noise through 5000 of response, ends after 10999
        // frames, so the comparison covers the whole tail.
        const size_t frames = 12288;
        EngineDriver driver(mEngine);
        const auto outputs = driver.Run(inputs, frames + latency, response.Records(), nullptr, 1.0f, 0.0f);
        for (int c = 0; c < test.mOutputs; ++c) {
            const auto& x = inputs[size_t(test.mInputs == 1 ? 0 : c)];
            const auto& h = irs[size_t(test.mIrChannels == 1 ? 0 : c)];
            const auto want = DirectConvolution(x, h, frames);
            // Dropping the latency lines got[i] up with want[i].
            std::vector<float> got(outputs[size_t(c)].begin() + long(latency), outputs[size_t(c)].end());
            EXPECT_LT(RelativeError(got, want, 2.0, 0, frames), 2e-4) << "channel " << c;
            for (size_t i = 0; i < latency; ++i)
                ASSERT_EQ(outputs[size_t(c)][i], 0.0f) << "before the latency, frame " << i;
        }
        // The next case has another layout, so the memory is given back before Start allocates
        // again.
        mEngine.Reset();
    }
}

// A response of one unit sample turns the engine into a pure delay with a gain of 2, so a unit
// impulse has to come out as a single 2.0. For B = 1024 that is frame 1792 of 4096, with near
// silence everywhere else.
TEST_F(FastFirEngineTest, ImpulseLeavesTwoPartitionsMinusOneCallLater)
{
    for (int b : {256, 1024}) {
        const Response response = MakeResponse({{1.0f}}, b);
        Start(1, 1, b, 2 * b + 2, 1, 1);
        EngineDriver driver(mEngine);
        const auto out = driver.Run({{1.0f}}, size_t(4 * b), response.Records(), nullptr, 1.0f, 0.0f)[0];
        const size_t latency = size_t(2 * b - 256);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], i == latency ? 2.0f : 0.0f, 1e-5f) << "B " << b << " frame " << i;
        mEngine.Reset();
    }
}

TEST_F(FastFirEngineTest, LoadTableSpreadsOneBlockOverItsCalls)
{
    // One response of 40 partitions with half the bins cut, mono in, stereo out.
    Start(1, 2, 1024, 1024, 1, 40 * 1024, 0, 512);
    const int32_t* table = mEngine.LoadTable();
    // One row per call of the block. The first column adds up to the 40 partitions (9 + 14 + 13 +
    // 4). The 1 in the first row matches the single input and the 2 in the last row the two
    // outputs; those two rows carry fewer partitions.
    const int32_t want[4][3] = {{9, 1, 0}, {14, 0, 0}, {13, 0, 0}, {4, 0, 2}};
    for (int phase = 0; phase < 4; ++phase)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table[3 * phase + i], want[phase][i]) << "phase " << phase << " item " << i;
    // 512 of 1024 bins are kept.
    EXPECT_FLOAT_EQ(mEngine.mCutPercent, 50.0f);
    mEngine.Reset();

    // With B = 256 everything falls in the one phase.
    Start(1, 2, 256, 514, 1, 40 * 256);
    EXPECT_EQ(mEngine.LoadTable()[0], 40);
    EXPECT_EQ(mEngine.LoadTable()[1], 1);
    EXPECT_EQ(mEngine.LoadTable()[2], 2);
}

TEST_F(FastFirEngineTest, PartitionsRampUpOnePerBlockAfterAStart)
{
    // Exactly six partitions of 256 frames.
    const auto ir = AudioTest::DecayingResponse(6 * 256, 3);
    const Response response = MakeResponse({ir}, 256);
    Start(1, 1, 256, 514, 1, int(ir.size()));
    EngineDriver driver(mEngine);
    const auto input = AudioTest::ConvolutionNoise(4096, 4);
    for (int block = 0; block < 8; ++block) {
        driver.Call({input}, size_t(block) * 256, response.Records(), nullptr, 1.0f, 0.0f);
        // Block 0 expects 1 active partition and block 5 expects 6; from then on the count stays
        // at 6, the length of the response.
        EXPECT_EQ(mEngine.maActivePartitions[0], std::min(block + 1, 6)) << "block " << block;
        EXPECT_EQ(mEngine.maActivePartitions[1], 0);
    }
}

// Slot 0 runs alone for 20 blocks, then the line is enlarged and slot 1 joins without a restart of
// slot 0. Each slot has its own gain, and the sum is checked against two direct convolutions.
TEST_F(FastFirEngineTest, SecondResponseAddsInTheFrequencyDomainAfterTheLineGrows)
{
    const int b = 256;
    // 700 frames need 3 partitions and the second response's 3000 need 12, so the first allocation
    // is too short for both.
    const auto ir0 = AudioTest::DecayingResponse(700, 5);
    const auto ir1 = AudioTest::DecayingResponse(3000, 6);
    const Response first = MakeResponse({ir0}, b), second = MakeResponse({ir1}, b);
    Start(1, 1, b, 2 * b + 2, 1, int(ir0.size()));
    const int capacity = mEngine.mCapacity;
    const auto input = AudioTest::ConvolutionNoise(20000, 7);
    EngineDriver driver(mEngine);
    // Slot 0 plays for a while, so the ring has wrapped when it grows.
    for (size_t at = 0; at < 5120; at += 256)
        driver.Call({input}, at, first.Records(), nullptr, 1.0f, 0.0f);
    ASSERT_EQ(mEngine.ReAllocateMemory(b, 2 * b + 2, int(ir1.size())), 1);
    EXPECT_GT(mEngine.mCapacity, capacity);
    // Slot 1 begins its ramp from no active partitions.
    mEngine.maActivePartitions[1] = 0;
    // The last argument is false because slot 0 is already running; Start passes true for a first
    // configuration.
    ASSERT_TRUE(mEngine.Configure(256, b, b, 2 * b + 2, 1, int(ir1.size()), 1, false));
    // The load is worked out again now that there are two responses to share among the calls.
    mEngine.LoadDistributionCalc(nullptr);
    std::vector<float> out;
    for (size_t at = 5120; at < 20480; at += 256) {
        driver.Call({input}, at, first.Records(), second.Records(), 0.5f, 2.0f);
        out.insert(out.end(), driver.Output(0), driver.Output(0) + 256);
    }
    // Once the second response's ramp has covered it, the output is both convolutions.
    const size_t latency = size_t(2 * b - 256);
    const auto want0 = DirectConvolution(input, ir0, 20480), want1 = DirectConvolution(input, ir1, 20480);
    std::vector<double> want(20480);
    // The same gains as in the driver calls, 0.5 and 2.0.
    for (size_t i = 0; i < want.size(); ++i)
        want[i] = 0.5 * want0[i] + 2.0 * want1[i];
    // Indexed by input frame: output frame t belongs to input frame t - latency.
    std::vector<float> got(5120 - latency, 0.0f);
    got.insert(got.end(), out.begin(), out.end());
    // The window opens at 12000, well after slot 1's twelve-block ramp, which ends near frame
    // 8192, so the zeros put in front of `got` are never compared. It closes at 20224, where `got`
    // ends.
    EXPECT_LT(RelativeError(got, want, 2.0, 12000, 20480 - latency), 2e-4);
}

TEST_F(FastFirEngineTest, ZeroGainAndZeroDivisorContributeNothing)
{
    // K = 16 gives eight complex values, few enough to check the multiply step by hand.
    Start(1, 1, 256, 16, 1, 256);
    std::vector<float> signal(16, 1.0f), acc(16, 0.0f);
    std::vector<int16_t> record(24, 100);
    // Both records hold nonzero data, so only the zero gains can keep the sum at zero.
    mEngine.MultiplyAccumulateComplex(signal.data(), record.data(), record.data(), acc.data(), 0.0f, 0.0f);
    for (float v : acc)
        EXPECT_EQ(v, 0.0f);
    // The first value of a record is the divisor of the others. Zero has to mean no contribution,
    // not a division that fills the sum with infinities.
    record[0] = 0;
    mEngine.MultiplyAccumulateComplex(signal.data(), record.data(), nullptr, acc.data(), 1.0f, 0.0f);
    for (float v : acc)
        EXPECT_EQ(v, 0.0f);
    // 100 / 50 makes each record value 2. The sum is still zero after the two calls before, so it
    // now holds the product alone.
    record[0] = 50;
    mEngine.MultiplyAccumulateComplex(signal.data(), record.data(), nullptr, acc.data(), 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(acc[0], 0.0f); // (1 + i)(2 + 2i) = 4i
    EXPECT_FLOAT_EQ(acc[1], 4.0f);
}

// Makes each of the first three allocations fail in turn. The engine must then refuse to be
// configured, still accept calls and put out silence, and leave no block behind.
TEST_F(FastFirEngineTest, FailedAllocationLeavesASilentEngine)
{
    AudioTest::FailingAllocator failing;
    mEngine.mpAllocator = &failing;
    const Response response = MakeResponse({{1.0f}}, 256);
    for (int failAt = 1; failAt <= 3; ++failAt) {
        failing.Arm(failAt);
        EXPECT_EQ(mEngine.AllocateMemory(256, 256, 514, 256, 0), 0) << "allocation " << failAt;
        EXPECT_FALSE(mEngine.Configure(256, 256, 256, 514, 1, 256, 0, true));
        EngineDriver driver(mEngine);
        const auto out =
            driver.Run({std::vector<float>(2048, 1.0f)}, 2048, response.Records(), nullptr, 1.0f, 0.0f);
        for (float v : out[0])
            ASSERT_EQ(v, 0.0f);
        // Blocks obtained before the failing one have been given back as well.
        EXPECT_EQ(failing.miLive.load(), 0);
    }
    // Disarmed, so the allocation below succeeds and there is a working line for the failed growth
    // to leave intact.
    failing.Arm(0);
    mEngine.mInputChannels = 1;
    ASSERT_EQ(mEngine.AllocateMemory(256, 256, 514, 256, 0), 1);
    failing.Arm(1);
    EXPECT_EQ(mEngine.ReAllocateMemory(256, 514, 100 * 256), 0);
    // 256 frames at B = 256 are one partition; the failed growth to 100 leaves that capacity in
    // place.
    EXPECT_EQ(mEngine.mCapacity, 1);
    // The local allocator dies with this scope, before TearDown, so the engine releases its memory
    // and returns to the fixture's allocator here.
    mEngine.Reset();
    mEngine.mpAllocator = &mAllocator;
}

TEST_F(FastFirEngineTest, LayoutsItCannotRunAreRefused)
{
    mEngine.mOutputChannels = 2;
    EXPECT_EQ(mEngine.AllocateMemory(256, 384, 770, 1000, 0), 0); // not a power of two
    EXPECT_EQ(mEngine.AllocateMemory(256, 128, 258, 1000, 0), 0); // shorter than a call
    EXPECT_EQ(mEngine.AllocateMemory(256, 256, 516, 1000, 0), 0); // K past bin B
    EXPECT_EQ(mEngine.AllocateMemory(256, 256, 7, 1000, 0), 0); // K odd
    // A valid allocation, so that each refusal below comes from Configure's own arguments.
    ASSERT_EQ(mEngine.AllocateMemory(256, 256, 514, 1000, 0), 1);
    EXPECT_FALSE(mEngine.Configure(256, 256, 256, 514, 3, 1000, 0, true)); // 3 IR channels for 2 outputs
    EXPECT_FALSE(mEngine.Configure(256, 256, 256, 514, 1, 1000, 2, true)); // no slot 2
    EXPECT_FALSE(mEngine.Configure(256, 512, 256, 1026, 1, 1000, 0, true)); // not the allocated B
    EXPECT_FALSE(mEngine.Configure(256, 256, 256, 514, 1, 2000, 0, true)); // longer than the line
    // Has to come before the successful call below, which sets slot 0 running.
    EXPECT_FALSE(mEngine.Configure(256, 256, 256, 514, 1, 1000, 1, false)); // nothing running yet
    EXPECT_TRUE(mEngine.Configure(256, 256, 256, 514, 2, 1000, 0, true));
    // Slot 0 now runs with two response channels, so slot 1 cannot join with one.
    EXPECT_FALSE(mEngine.Configure(256, 256, 256, 514, 1, 1000, 1, false)); // another channel layout
}

} // namespace

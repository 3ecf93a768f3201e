#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

#include "FrameCounters/GLCalls.h"
#include "FrameCounters/HeapCalls.h"
#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"

namespace {

using FrameCounters::GLCallCounter;

// Reached through pointers the optimiser cannot see through: it may drop a heap call whose block
// is only freed.
void* (*volatile gpMalloc)(std::size_t) = &std::malloc;
void* (*volatile gpCalloc)(std::size_t, std::size_t) = &std::calloc;
void* (*volatile gpRealloc)(void*, std::size_t) = &std::realloc;
void* (*volatile gpNew)(std::size_t) = &::operator new;

// A heap call made outside the driver counts as the program's; one made inside a GL call as the
// driver's; none counts once counting has stopped.
TEST(HeapCalls, CountTheProgramsCallsApartFromTheDrivers)
{
    FrameCounters::StartCountingHeapCalls();
    void* outside = gpMalloc(24);
    {
        FrameCounters::DriverScope scope;
        std::free(gpMalloc(24));
        {
            FrameCounters::DriverScope nested;
            std::free(gpCalloc(2, 8));
        }
        std::free(gpRealloc(nullptr, 8));
    }
    void* made = gpNew(16);
    FrameCounters::StopCountingHeapCalls();
    std::free(outside);
    ::operator delete(made);
    std::free(gpMalloc(8));
    const FrameCounters::HeapCallCounts counts = FrameCounters::GetHeapCallCounts();
    EXPECT_EQ(counts.mlProgram, 2) << "malloc and operator new outside the scopes";
    EXPECT_EQ(counts.mlDriver, 3) << "malloc, calloc and realloc inside the scopes";
}

// Other threads count too; the count starts from zero each time.
TEST(HeapCalls, CountEveryThreadFromZero)
{
    FrameCounters::StartCountingHeapCalls();
    void* first = gpMalloc(8);
    FrameCounters::StartCountingHeapCalls();
    std::thread worker([] { std::free(gpMalloc(16)); });
    worker.join();
    FrameCounters::StopCountingHeapCalls();
    std::free(first);
    EXPECT_GE(FrameCounters::GetHeapCallCounts().mlProgram, 1);
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlDriver, 0);
}

// A resumed count adds to the count before the stop; calls while stopped are left out.
TEST(HeapCalls, AResumedCountAddsToTheCountBeforeTheStop)
{
    FrameCounters::StartCountingHeapCalls();
    std::free(gpMalloc(8));
    FrameCounters::StopCountingHeapCalls();
    std::free(gpMalloc(8));
    std::free(gpMalloc(8));
    FrameCounters::ResumeCountingHeapCalls();
    std::free(gpMalloc(8));
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 2);
}

// A heap call straight from the driver's libraries outside any GL call, as EGL makes a frame's
// fence at an offscreen present, counts as the driver's, not the program's.
TEST(HeapCalls, CallsFromTheDriversLibrariesAreTheDrivers)
{
    ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError();
    Platform::GLContext::EndOffscreenFrame();
    FrameCounters::StartCountingHeapCalls();
    for (int frame = 0; frame < 4; ++frame)
        Platform::GLContext::EndOffscreenFrame();
    FrameCounters::StopCountingHeapCalls();
    const FrameCounters::HeapCallCounts counts = FrameCounters::GetHeapCallCounts();
    EXPECT_EQ(counts.mlProgram, 0);
    EXPECT_GE(counts.mlDriver, 4) << "a fence a frame";
}

void OwnFunction() { }

TEST(HeapCalls, DriverCodeIsTheGLLibrariesAndNotTheProgram)
{
    EXPECT_TRUE(FrameCounters::IsDriverCode(reinterpret_cast<const void*>(Platform::RealGL().Clear)));
    EXPECT_FALSE(FrameCounters::IsDriverCode(reinterpret_cast<const void*>(&OwnFunction)));
    EXPECT_FALSE(FrameCounters::IsDriverCode(reinterpret_cast<const void*>(&std::free)));
    EXPECT_FALSE(FrameCounters::IsDriverCode(nullptr));
}

// Over the null table: each call counts once by its function, draws and state changes are summed
// from their functions, and the table that was current comes back when the counter goes.
TEST(GLCalls, CountDrawsAndStateChangesByFunction)
{
    const Platform::GLFunctions* before = Platform::InstallGL(&Platform::NullGL());
    {
        GLCallCounter counter;
        const Platform::GLFunctions& gl = Platform::GL();
        gl.UseProgram(3);
        gl.Uniform4fv(0, 1, nullptr);
        gl.BindTexture(GL_TEXTURE_2D, 1);
        gl.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.BufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
        gl.BindVertexArrayOES(2);
        EXPECT_EQ(counter.Count(GLCallCounter::E_UseProgram), 1);
        EXPECT_EQ(counter.CountDraws(), 2);
        EXPECT_EQ(counter.CountStateChanges(), 4);
        counter.Reset();
        EXPECT_EQ(counter.CountDraws(), 0);
        EXPECT_EQ(counter.CountStateChanges(), 0);
    }
    EXPECT_EQ(&Platform::GL(), &Platform::NullGL());
    Platform::InstallGL(before);
}

// A counter made before the program's first GL call (as the level benchmark makes it) stays
// installed once that call has resolved the driver. The check runs in a fresh process of this
// binary, where no GL call has been made yet.
TEST(GLCalls, ACounterInstalledBeforeTheFirstCallKeepsCounting)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GLCallCounter counter;
            Platform::GL().GetError();
            Platform::GL().GetError();
            std::exit(&Platform::GL() != &Platform::RealGL() && counter.Count(GLCallCounter::E_GetError) == 2
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(GLCalls, StateChangesLeaveOutDrawsUploadsAndQueries)
{
    struct Row {
        GLCallCounter::EFunction meFunction;
        bool mbStateChange;
    };
    const Row rows[] = {
        {GLCallCounter::E_Enable, true},           {GLCallCounter::E_BlendFunc, true},
        {GLCallCounter::E_UniformMatrix4fv, true}, {GLCallCounter::E_VertexAttribPointer, true},
        {GLCallCounter::E_DrawElements, false},    {GLCallCounter::E_Clear, false},
        {GLCallCounter::E_TexSubImage2D, false},   {GLCallCounter::E_GenTextures, false},
        {GLCallCounter::E_GetError, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GLCallCounter::IsStateChange(row.meFunction), row.mbStateChange) << row.meFunction;
}

} // namespace

#pragma once
// Counts GL calls: while a GLCallCounter lives, every GL call goes through its table, which counts
// the call by function and forwards it to the table that was current before, inside a
// DriverScope (so the driver's heap calls are told apart from the program's). It is installed
// for the thread that makes it; with a GL thread started after it, the calls are counted there,
// as they reach the driver (GLThread::Finish before reading makes the counts whole). One counter
// at a time.

#include <array>
#include <atomic>

#include "Platform/GLFunctions.h"

namespace FrameCounters {

class GLCallCounter {
public:
    enum EFunction : int {
#define ZARVO_GL_COUNTED_ENUM(ret, name, params, args) E_##name,
        ZARVO_GL_FUNCTIONS(ZARVO_GL_COUNTED_ENUM)
#undef ZARVO_GL_COUNTED_ENUM
            E_COUNT
    };

    GLCallCounter();
    ~GLCallCounter();
    GLCallCounter(const GLCallCounter&) = delete;
    GLCallCounter& operator=(const GLCallCounter&) = delete;

    // Zeroes every count.
    void Reset();
    long Count(EFunction function) const
    {
        return maCounts[function].load(std::memory_order_relaxed);
    }
    // glDrawArrays and glDrawElements.
    long CountDraws() const;
    // Calls that change the context's state for later draws: binds, enables, blend, depth,
    // stencil, cull and colour masks, the program, uniforms, vertex attributes, viewport and
    // scissor, texture parameters and pixel storage. Not counted: draws, clears, data uploads,
    // creating and deleting objects, queries.
    long CountStateChanges() const;
    // Whether the function is one CountStateChanges counts.
    static bool IsStateChange(EFunction function);

    // The counting table's entry points add to the current counter.
    static GLCallCounter* GetActive()
    {
        return spActive;
    }
    void Add(EFunction function)
    {
        maCounts[function].fetch_add(1, std::memory_order_relaxed);
    }
    const Platform::GLFunctions& Forward() const
    {
        return *mpForward;
    }

private:
    std::array<std::atomic<long>, E_COUNT> maCounts{};
    const Platform::GLFunctions* mpForward;
    static inline GLCallCounter* spActive = nullptr;
};

} // namespace FrameCounters

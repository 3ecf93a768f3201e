#pragma once
// The font rasterizer's allocation hooks over the process heap, counting the blocks handed out and
// not yet given back, so a target can check that an input left nothing allocated. Install sets
// the hooks; Live is the count.

#include <atomic>
#include <cstdlib>

#include "Check.h"
#include "Fontara/MemHandler.h"

namespace FuzzSupport {

struct RasterizerHeap {
    static std::atomic<int>& Live()
    {
        static std::atomic<int> live{0};
        return live;
    }
    static void* Alloc(unsigned long size)
    {
        ++Live();
        return std::malloc(size ? size : 1);
    }
    static void Free(void* p)
    {
        if (p) {
            --Live();
            std::free(p);
        }
    }
    static void* Realloc(void* p, int size) { return std::realloc(p, static_cast<size_t>(size)); }
    static void Install() { FontaraMemObject::SetAllocatorCallbacks(Alloc, Free, Realloc); }
    // Runs body with the hooks installed and checks that it gave back every block it took.
    template <class Body>
    static void RunBalanced(Body&& body)
    {
        Install();
        const int before = Live();
        body();
        Check(Live() == before, "the rasterizer kept blocks after everything was deleted");
    }
};

} // namespace FuzzSupport

#pragma once
// A fixed heap for the reader's tests, with a check that everything taken was given back.

#include <cstddef>
#include <memory>

#include "HgxMemory/HeapMalloc.h"

namespace HgxJsonTest {

class TestHeap {
public:
    explicit TestHeap(size_t size) : mBlock(new unsigned char[size])
    {
        mHeap.Construct(mBlock.get(), static_cast<int>(size));
        miInitialLargest = LargestBlock();
    }
    ~TestHeap() { mHeap.Destruct(); }
    TestHeap(const TestHeap&) = delete;
    TestHeap& operator=(const TestHeap&) = delete;

    HgxMemory::HeapMalloc& get() { return mHeap; }

    // The largest free block after merging every free neighbour. Once everything is given back
    // it equals the figure measured when the heap was new.
    size_t LargestBlock() { return mHeap.getAllocator().GetLargestFreeBlock(true); }

    bool AllGivenBack() { return LargestBlock() == miInitialLargest; }

private:
    std::unique_ptr<unsigned char[]> mBlock;
    HgxMemory::HeapMalloc mHeap;
    size_t miInitialLargest = 0;
};

} // namespace HgxJsonTest

#pragma once
// A heap allocator for tests that counts the blocks it hands out and gets back, so a test can
// check that everything taken came back, and remembers the names allocations were made under.
// It can be told to refuse every allocation. Any thread may use it.

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "QxMalloc/ICoreAllocator.h"

namespace TestSupport {

class CountingAllocator : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char* name, unsigned flags) override
    {
        return Alloc(size, name, flags, K_MIN_ALIGNMENT, 0);
    }
    void* Alloc(size_t size, const char* name, unsigned, unsigned alignment, unsigned) override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mLastName = name ? name : "";
            ++maNamed[mLastName];
        }
        if (mbFail)
            return nullptr;
        void* block = nullptr;
        if (posix_memalign(&block, alignment < K_MIN_ALIGNMENT ? K_MIN_ALIGNMENT : alignment,
                           size ? size : 1) != 0)
            return nullptr;
        ++miLive;
        ++miAllocations;
        return block;
    }
    void Free(void* block, size_t) override
    {
        if (!block)
            return;
        --miLive;
        ++miFrees;
        std::free(block);
    }

    // The name of the latest allocation ("" for none or a null name), refused ones included.
    std::string getLastName() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLastName;
    }
    // How many allocations were asked for under the name, refused ones included.
    int getNamedCount(const std::string& name) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto it = maNamed.find(name);
        return it == maNamed.end() ? 0 : it->second;
    }

    // Blocks handed out and not given back yet.
    std::atomic<int> miLive{0};
    std::atomic<int> miAllocations{0};
    std::atomic<int> miFrees{0};
    // While set, every allocation returns null.
    std::atomic<bool> mbFail{false};

private:
    // What malloc gives; also the least any block gets.
    static constexpr unsigned K_MIN_ALIGNMENT = 16;

    mutable std::mutex mMutex;
    std::string mLastName;
    std::map<std::string, int> maNamed;
};

} // namespace TestSupport

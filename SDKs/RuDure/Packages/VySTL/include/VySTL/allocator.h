#pragma once
// The one allocation hook of every container, and the allocator that routes container storage
// through it. The hook is a plain allocation of the size; operator delete[] frees it.

#include <cstddef>
#include <new>

void* operator new[](std::size_t size, const char* name, int flags, unsigned debugFlags, const char* file,
                     int line);
void operator delete[](void* block, const char* name, int flags, unsigned debugFlags, const char* file,
                       int line) noexcept;

namespace vystl {

// Number of blocks the hook has handed out since the process began; lets a test or a
// benchmark show that a steady frame allocates nothing.
std::size_t AllocationCount();

template <class T>
class allocator {
public:
    using value_type = T;

    allocator() noexcept = default;
    explicit allocator(const char* name) noexcept : mpName(name) { }
    template <class U>
    allocator(const allocator<U>& other) noexcept : mpName(other.getName())
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                      "vystl containers hold types of at most the default new alignment");
        return static_cast<T*>(::operator new[](count * sizeof(T), mpName, 0, 0, __FILE__, __LINE__));
    }
    void deallocate(T* block, std::size_t) noexcept { ::operator delete[](block); }

    const char* getName() const noexcept { return mpName; }

    template <class U>
    bool operator==(const allocator<U>&) const noexcept
    {
        return true;
    }

private:
    const char* mpName = "vystl";
};

} // namespace vystl

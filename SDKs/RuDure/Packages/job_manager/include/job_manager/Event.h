#pragma once
// A small action run when a job starts or finishes: write a word, call a function, or release
// one barrier of another job. Events are values; copying one copies the action.

#include <atomic>
#include <cstdint>

namespace Vy {
namespace Jobs {

class Event {
public:
    enum Type : uint32_t {
        kTypeNone = 0,
        kTypeWriteWord = 1, // write the word's low 32 bits to the uint32_t at address value
        kTypeCallFunction = 2, // call the word as void(uintptr_t) with the value (null: nothing)
        kTypeWriteWordAlso = 3, // the same as kTypeWriteWord
        kTypeBarrier = 0x80000001, // release one barrier of the job instance in the word
    };

    enum When : uint32_t {
        kWhenStarted = 0,
        kWhenFinished = 1, // any other value means when the job starts
    };

    Event() = default;
    Event(uint32_t type, uintptr_t word, uint64_t value) : muType(type), muWord(word), muValue(value) { }

    // For every type but the barrier, a set counter that is not 0 is lowered first and only the
    // lowering that reaches 0 performs the action; a counter already at 0 performs it.
    void Run() const;

    uint32_t muType = kTypeNone;
    std::atomic<int32_t>* mpCounter = nullptr;
    uintptr_t muWord = 0;
    uint64_t muValue = 0;
};

} // namespace Jobs
} // namespace Vy

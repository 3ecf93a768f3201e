#pragma once
// Jobs: everything the online client does later is a job (a deferred call, a timer or a remote
// call waiting for its reply). The scheduler keeps jobs in intrusive lists and runs the due ones
// from the hub's idle; a job that ran or was erased is destroyed and returned to the framework
// memory group.

#include <cstdint>
#include <new>

#include "CorvaSDK/Allocator.h"

namespace Corva {

// A job id: bits 0-26 number the job, bit 27 marks a job scheduled with a delay. Ids compare
// with bit 27 masked off; a masked value of 0 names no job.
class JobId {
public:
    static constexpr uint32_t K_DELAYED_BIT = 0x08000000u;
    static constexpr uint32_t K_COMPARE_MASK = 0xF7FFFFFFu;
    static constexpr uint32_t K_MAX_NUMBER = 0x07FFFFFFu;

    constexpr JobId() = default;
    constexpr JobId(uint32_t value) : miValue(value) { } // NOLINT: ids travel as plain numbers

    constexpr uint32_t get() const { return miValue; }
    constexpr operator uint32_t() const { return miValue; } // NOLINT
    constexpr bool isValid() const { return (miValue & K_COMPARE_MASK) != 0; }
    constexpr bool sameAs(JobId other) const
    {
        return (miValue & K_COMPARE_MASK) == (other.miValue & K_COMPARE_MASK);
    }
    void setDelayed(bool delayed)
    {
        miValue = delayed ? (miValue | K_DELAYED_BIT) : (miValue & ~K_DELAYED_BIT);
    }

private:
    uint32_t miValue = 0;
};

class JobScheduler;
class JobList;

class Job {
public:
    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    virtual ~Job() = default;

    virtual void execute() = 0;
    // Told before an erase that asked for it; the base ignores it.
    virtual void cancel(int32_t error) { (void)error; }
    virtual bool isAssociatedObject(const void* object) const
    {
        return object != nullptr && object == mpAssociatedObject;
    }

    JobId getId() const { return mId; }
    void* getAssociatedObject() const { return mpAssociatedObject; }
    uint32_t getDueTime() const { return miDueTime; }
    void setProvider(const void* provider, uint32_t key)
    {
        mpProvider = provider;
        miProviderKey = key;
    }
    const void* getProvider() const { return mpProvider; }
    uint32_t getProviderKey() const { return miProviderKey; }
    bool isExecuting() const { return mbExecuting; }

private:
    friend class JobScheduler;
    friend class JobList;

    Job* mpPrev = nullptr;
    Job* mpNext = nullptr;
    JobList* mpList = nullptr; // the list holding the job, null when in none
    JobId mId;
    void* mpAssociatedObject = nullptr;
    uint32_t miDueTime = 0;
    const void* mpProvider = nullptr;
    uint32_t miProviderKey = 0;
    bool mbExecuting = false;
};

// Makes a job in the given group: the framework group, or its temporary form for remote-call
// jobs (both share the framework slot jobs are freed to); null when memory ran out.
template <class J, class... Args>
J* newJob(MemoryGroupId group, Args&&... arguments)
{
    void* memory = Allocator::alloc(group, sizeof(J));
    return memory ? new (memory) J(static_cast<Args&&>(arguments)...) : nullptr;
}
// Destroys a job and returns it to the framework group.
void deleteJob(Job* job);

// Calls a member function without arguments on an object.
template <class T>
class MethodCallJob : public Job {
public:
    using Method = void (T::*)();
    MethodCallJob(T* object, Method method) : mpObject(object), mMethod(method) { }
    void execute() override { (mpObject->*mMethod)(); }

private:
    T* mpObject;
    Method mMethod;
};

// Calls a member function with one stored argument.
template <class T, class A>
class MethodCallJob1 : public Job {
public:
    using Method = void (T::*)(A);
    MethodCallJob1(T* object, Method method, A argument)
        : mpObject(object), mMethod(method), mArgument(argument)
    {
    }
    void execute() override { (mpObject->*mMethod)(mArgument); }

private:
    T* mpObject;
    Method mMethod;
    A mArgument;
};

// Calls a member function with three stored arguments.
template <class T, class A, class B, class C>
class MethodCallJob3 : public Job {
public:
    using Method = void (T::*)(A, B, C);
    MethodCallJob3(T* object, Method method, A a, B b, C c)
        : mpObject(object), mMethod(method), mA(a), mB(b), mC(c)
    {
    }
    void execute() override { (mpObject->*mMethod)(mA, mB, mC); }

private:
    T* mpObject;
    Method mMethod;
    A mA;
    B mB;
    C mC;
};

} // namespace Corva

// The library state, its idle list and the idle thread.
#include "greltsock/NetLib.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

#include "NetLibState.h"

namespace {

constexpr int32_t K_IDLE_SLOTS = 32;
constexpr useconds_t K_IDLE_PERIOD_US = 50000;

// Atomic fields: NetIdleAdd and NetIdleDel take no lock and may run while a pass walks the list.
struct IdleSlot {
    std::atomic<NetIdleProcT> procedure{nullptr};
    std::atomic<void*> data{nullptr};

    void Set(NetIdleProcT newProcedure, void* newData)
    {
        data.store(newData);
        procedure.store(newProcedure);
    }
};

struct GlobalCrit {
    NetCritT crit;
    GlobalCrit() { NetCritInit(&crit, "lib-global"); }
};

std::atomic<bool> g_singleThreaded{false};
NetCritT g_idleCrit;
std::atomic<int32_t> g_idleRun{0};
// -1 from NetLibCreate until the idle thread starts, 1 while it runs, 0 once it has finished.
std::atomic<int32_t> g_idleLife{0};
IdleSlot g_idle[K_IDLE_SLOTS];
std::atomic<int32_t> g_idleCount{0};

void* IdleThread(void*)
{
    g_idleLife.store(1);
    while (g_idleRun.load() != 0) {
        NetIdleCall();
        usleep(K_IDLE_PERIOD_US);
    }
    g_idleLife.store(0);
    return nullptr;
}

} // namespace

NetCritT* NetLibGlobalCrit()
{
    static GlobalCrit global;
    return &global.crit;
}

void NetLibCreate(int32_t threadPriority)
{
    // Set from each create, so a threaded library after a single-threaded one locks again.
    g_singleThreaded.store(threadPriority < 0);
    NetIdleReset();
    g_idleLife.store(-1);
    NetLibGlobalCrit();
    NetCritInit(&g_idleCrit, "lib-idle");
    g_idleRun.store(1);
    if (g_singleThreaded.load())
        return;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, IdleThread, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
        g_idleLife.store(0); // no idle thread: the idle list is not walked
        return;
    }
    while (g_idleLife.load() == -1)
        usleep(100);
}

void NetLibDestroy()
{
    if (!g_singleThreaded.load()) {
        g_idleRun.store(0);
        while (g_idleLife.load() > 0)
            usleep(1);
    }
    NetCritKill(&g_idleCrit);
}

bool NetLibSingleThreaded()
{
    return g_singleThreaded.load();
}

void NetIdleReset()
{
    g_idleCount.store(0);
}

void NetIdleAdd(NetIdleProcT procedure, void* data)
{
    const int32_t count = g_idleCount.load();
    if (procedure == nullptr || count >= K_IDLE_SLOTS)
        return;
    g_idle[count].Set(procedure, data);
    g_idleCount.store(count + 1);
}

void NetIdleDel(NetIdleProcT procedure, void* data)
{
    if (procedure == nullptr)
        return;
    const int32_t count = g_idleCount.load();
    for (int32_t i = 0; i < count; ++i) {
        if (g_idle[i].procedure.load() == procedure && g_idle[i].data.load() == data) {
            g_idle[i].Set(nullptr, nullptr);
            return;
        }
    }
}

void NetIdleCall()
{
    if (NetCritTry(&g_idleCrit) == 0)
        return;
    int32_t i = 0;
    while (i < g_idleCount.load()) {
        const NetIdleProcT procedure = g_idle[i].procedure.load();
        if (procedure != nullptr) {
            procedure(g_idle[i].data.load());
            ++i;
            continue;
        }
        const int32_t last = g_idleCount.load() - 1;
        g_idle[i].Set(g_idle[last].procedure.load(), g_idle[last].data.load());
        g_idle[last].Set(nullptr, nullptr);
        g_idleCount.store(last);
    }
    NetCritLeave(&g_idleCrit);
}

void NetIdleDone()
{
    NetCritEnter(&g_idleCrit);
    NetCritLeave(&g_idleCrit);
}

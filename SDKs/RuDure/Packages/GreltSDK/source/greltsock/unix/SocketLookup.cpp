// Host-name lookups, each on a detached thread of its own. The record is shared by the caller and
// the thread without a lock: the thread writes done and the address, the caller clears the in-use
// flag through Free, and the thread frees the record once the caller has let it go.
#include <pthread.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "GreltSDK/NetMem.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/SocketAddr.h"
#include "Platform/NameResolver.h"
#include "SocketState.h"

namespace {

std::atomic<int32_t> g_threadsLive{0};

int32_t LookupDone(SocketLookupT* lookup)
{
    return lookup->done.load();
}

void Release(SocketLookupT* lookup)
{
    const int32_t group = lookup->memGroup;
    void* user = lookup->memGroupUser;
    lookup->~SocketLookupT();
    GreltMemFree(lookup, K_SOCKET_MEMID, group, user);
}

void LookupFree(SocketLookupT* lookup)
{
    if (lookup->hasThread)
        lookup->inUse.store(0); // the thread frees it
    else
        Release(lookup);
}

// Whether the name is a dotted quad: four parts of digits with a '.' after each of the first
// three (what SocketInTextGetAddr reads).
bool IsDottedQuad(const char* name, uint32_t* address)
{
    const char* p = name;
    for (int part = 0; part < 4; ++part) {
        while (*p >= '0' && *p <= '9')
            ++p;
        if (part < 3) {
            if (*p != '.')
                return false;
            ++p;
        }
    }
    *address = SocketInTextGetAddr(name);
    return true;
}

void* LookupThread(void* data)
{
    auto* lookup = static_cast<SocketLookupT*>(data);
    uint32_t address = 0;
    if (Platform::NameResolver::Resolve(lookup->name, &address)) {
        lookup->address.store(address);
        lookup->done.store(1);
    } else {
        lookup->done.store(-1);
    }
    while (lookup->inUse.load() > 0)
        usleep(1000);
    Release(lookup);
    g_threadsLive.fetch_sub(1);
    return nullptr;
}

} // namespace

int32_t SocketLookupThreadsLive()
{
    return g_threadsLive.load();
}

SocketLookupT* SocketLookup(const char* name, int32_t timeout)
{
    if (timeout < 0)
        return nullptr;
    int32_t group = 0;
    void* user = nullptr;
    if (SocketStateT* state = SocketModule()) {
        group = state->memGroup;
        user = state->memGroupUser;
    } else {
        GreltMemGroupQuery(&group, &user);
    }
    void* memory = GreltMemAlloc(static_cast<int32_t>(sizeof(SocketLookupT)), K_SOCKET_MEMID, group, user);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(SocketLookupT));
    auto* lookup = new (memory) SocketLookupT();
    lookup->Done = LookupDone;
    lookup->Free = LookupFree;
    lookup->memGroup = group;
    lookup->memGroupUser = user;
    lookup->done.store(0);
    lookup->address.store(0);
    lookup->inUse.store(0);

    uint32_t address = 0;
    if (IsDottedQuad(name, &address)) {
        lookup->address.store(address);
        lookup->done.store(1);
        return lookup;
    }
    gs_strnzcpy(lookup->name, name, static_cast<int32_t>(sizeof(lookup->name)));
    lookup->inUse.store(1);
    lookup->hasThread = true;
    g_threadsLive.fetch_add(1);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, LookupThread, lookup) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
        g_threadsLive.fetch_sub(1);
        lookup->hasThread = false;
        lookup->inUse.store(0);
        lookup->address.store(0);
        lookup->done.store(-1);
    }
    return lookup;
}

SocketLookupT* ProtoNameAsync(const char* name, int32_t timeout)
{
    return SocketLookup(name, timeout);
}

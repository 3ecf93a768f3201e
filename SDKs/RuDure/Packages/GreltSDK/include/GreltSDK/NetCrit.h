#pragma once
// Named critical sections of the network SDK: recursive mutexes (the owner may enter again; each
// enter needs one leave). A null section means the library's global section "lib-global". In
// single-threaded mode (NetLibCreate with a negative priority) enter, leave and try do nothing,
// try answering 1; init and kill still make and destroy the mutex.

#include <pthread.h>

#include <cstdint>

struct NetCritT {
    pthread_mutex_t mutex;
    const char* name; // for diagnostics; "unknown" when the creator gave none
};

void NetCritInit(NetCritT* crit, const char* name);
void NetCritKill(NetCritT* crit);
void NetCritEnter(NetCritT* crit);
void NetCritLeave(NetCritT* crit);
// 1 when entered (the caller must leave), 0 when another thread holds the section.
int32_t NetCritTry(NetCritT* crit);

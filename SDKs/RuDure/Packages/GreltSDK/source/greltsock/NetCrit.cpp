// Critical sections over recursive POSIX mutexes.
#include "GreltSDK/NetCrit.h"

#include <cstring>

#include "greltsock/NetLib.h"
#include "NetLibState.h"

namespace {

NetCritT* Resolve(NetCritT* crit)
{
    return crit != nullptr ? crit : NetLibGlobalCrit();
}

} // namespace

void NetCritInit(NetCritT* crit, const char* name)
{
    std::memset(crit, 0, sizeof(*crit));
    crit->name = name != nullptr ? name : "unknown";
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&crit->mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

void NetCritKill(NetCritT* crit)
{
    pthread_mutex_destroy(&Resolve(crit)->mutex);
}

void NetCritEnter(NetCritT* crit)
{
    if (!NetLibSingleThreaded())
        pthread_mutex_lock(&Resolve(crit)->mutex);
}

void NetCritLeave(NetCritT* crit)
{
    if (!NetLibSingleThreaded())
        pthread_mutex_unlock(&Resolve(crit)->mutex);
}

int32_t NetCritTry(NetCritT* crit)
{
    if (NetLibSingleThreaded())
        return 1;
    return pthread_mutex_trylock(&Resolve(crit)->mutex) == 0 ? 1 : 0;
}

// The main-thread idle list: fixed slots, so a procedure added or removed during a pass keeps the
// other slots where they are.
#include "GreltSDK/NetConnIdle.h"

#include "NetConnIdleList.h"

namespace {

constexpr int32_t kConnIdleSlots = 32;

struct ConnIdleSlotT {
    NetConnIdleProcT procedure;
    void* data;
};

// Process-wide, main thread only.
ConnIdleSlotT g_connIdle[kConnIdleSlots];

} // namespace

int32_t NetConnIdleAdd(NetConnIdleProcT procedure, void* data)
{
    for (ConnIdleSlotT& slot : g_connIdle) {
        if (slot.procedure == nullptr) {
            slot = ConnIdleSlotT{procedure, data};
            return 0;
        }
        if (slot.procedure == procedure && slot.data == data)
            return -1;
    }
    return -2;
}

int32_t NetConnIdleDel(NetConnIdleProcT procedure, void* data)
{
    for (ConnIdleSlotT& slot : g_connIdle) {
        if (slot.procedure == procedure && slot.data == data && procedure != nullptr) {
            slot = ConnIdleSlotT{};
            return 0;
        }
    }
    return -1;
}

void NetConnIdleShutdown()
{
    for (ConnIdleSlotT& slot : g_connIdle)
        slot = ConnIdleSlotT{};
}

namespace GreltNetIdle {

void CallAll(uint32_t tick)
{
    for (ConnIdleSlotT& slot : g_connIdle)
        if (slot.procedure != nullptr)
            slot.procedure(slot.data, tick);
}

} // namespace GreltNetIdle

// The advertiser's life, its own announcements and its socket callback.
#include <netinet/in.h>
#include <sched.h>

#include <cstring>
#include <mutex>
#include <new>

#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/SocketAddr.h"
#include "ProtoAdvtState.h"

// Holds until ProtoAdvtSetSettings replaces it. ProtoAdvtConstruct reads the settings once while
// it sets up the socket, so a later change reaches only an advertiser built after it.
const ProtoAdvtSettingsT K_PROTOADVT_SETTINGS_DEFAULT = {0x7F000001u, 9999};

namespace {

namespace P = ProtoAdvtPacket;

constexpr int32_t K_PROTOADVT_MEMID = GRELT_CODE('p', 'a', 'd', 'v');
// Floor for the table, so a size of 0 or below still gives room for four heard adverts.
constexpr int32_t K_MIN_TABLE = 4;
constexpr int32_t K_PROTOADVT_IDLE_MS = 100;
// A new announcement goes out at once and again after this delay; from then on its own period
// spaces the copies.
constexpr uint32_t K_FIRST_REPEAT_MS = 250;
constexpr uint32_t K_QUERY_ANSWER_MS = 1000;

std::mutex g_advtSettingsLock;
ProtoAdvtSettingsT g_advtSettings = K_PROTOADVT_SETTINGS_DEFAULT;

// The one advertiser and its references; changed on the owner's thread only.
ProtoAdvtRefT* g_advertiser = nullptr;
// ProtoAdvtConstruct raises the count when the advertiser already exists, and ProtoAdvtDestroy
// tears it down only when the last reference goes.
int32_t g_references = 0;

// 0 marks a cancelled announcement, so a computed tick never takes that value.
uint32_t Tick(uint32_t tick)
{
    // Being one millisecond late is harmless, while a computed 0 would make CallbackPass withdraw
    // a running announcement. For instance, now - 1 with now at 1 gives 0, stored as 1.
    return tick != 0 ? tick : 1;
}

bool Before(uint32_t tick, uint32_t now)
{
    // The sign of the difference is used because a plain tick < now gives the wrong order once the
    // 32-bit counter wraps.
    return NetTickDiff(tick, now) < 0;
}

void Broadcast(ProtoAdvtRefT* ref, const uint8_t* packet)
{
    // Send results are not checked: the next periodic copy makes up for a lost one.
    SocketSendto(ref->socket, reinterpret_cast<const char*>(packet), P::K_SIZE, 0, &ref->broadcast,
                 sizeof(ref->broadcast));
}

void PutMagic(uint8_t* packet)
{
    // ReceiveOne compares the same three bytes before it handles a datagram, so both places have
    // to change together.
    packet[0] = 'g';
    packet[1] = 'V';
    packet[2] = 'y';
}

void BroadcastQuery(ProtoAdvtRefT* ref)
{
    // The zeroed packet ends the "?" kind right after its one character, which is the form
    // ReceiveOne tests for, and leaves the name and texts empty.
    uint8_t query[P::K_SIZE] = {};
    PutMagic(query);
    query[P::K_KIND] = '?';
    Broadcast(ref, query);
}

ProtoAdvtAdvertT* FindOwn(ProtoAdvtRefT* ref, const char* kind, const char* name)
{
    // A null kind or name matches anything, and the list is newest first, so two nulls give the
    // latest announcement. Callers hold the critical section while they search and use the result.
    for (ProtoAdvtAdvertT* advert = ref->own; advert != nullptr; advert = advert->next) {
        const bool kindMatches = kind == nullptr || gs_stricmp(ProtoAdvtField(advert, P::K_KIND), kind) == 0;
        const bool nameMatches = name == nullptr || gs_stricmp(ProtoAdvtField(advert, P::K_NAME), name) == 0;
        if (kindMatches && nameMatches)
            return advert;
    }
    return nullptr;
}

// Enters a heard advert into the table: the record with the same kind, name and instance id, or a
// free one; the advert is ignored when the table is full.
void Hear(ProtoAdvtRefT* ref, const uint8_t* packet, const sockaddr& from, int32_t local,
          uint32_t localAddress, uint32_t now)
{
    const char* kind = reinterpret_cast<const char*>(packet + P::K_KIND);
    const char* name = reinterpret_cast<const char*>(packet + P::K_NAME);
    ProtoAdvtAdvertT* found = nullptr;
    ProtoAdvtAdvertT* free = nullptr;
    // The first free record is only remembered: a match may still stand further on, and taking the
    // free one early would enter the same advert twice.
    for (ProtoAdvtAdvertT* advert = ref->tableBegin; advert != ref->tableEnd && found == nullptr; ++advert) {
        if (!ProtoAdvtLive(advert)) {
            if (free == nullptr)
                free = advert;
            continue;
        }
        // The instance id is part of the match, so two announcers using the same kind and name get
        // separate records.
        if (gs_stricmp(ProtoAdvtField(advert, P::K_KIND), kind) == 0 &&
            gs_stricmp(ProtoAdvtField(advert, P::K_NAME), name) == 0 &&
            std::memcmp(advert->packet + P::K_IDENT, packet + P::K_IDENT, 4) == 0)
            found = advert;
    }
    if (found == nullptr) {
        if (free == nullptr)
            return;
        found = free;
        // Clears what an expired advert left behind, since the live test looks at nothing but the
        // name.
        std::memset(found, 0, sizeof(*found));
        std::memcpy(found->packet + P::K_IDENT, packet + P::K_IDENT, 4);
        gs_strnzcpy(ProtoAdvtField(found, P::K_KIND), kind, P::K_KIND_SIZE);
        gs_strnzcpy(ProtoAdvtField(found, P::K_NAME), name, P::K_NAME_SIZE);
        gs_strnzcpy(ProtoAdvtField(found, P::K_NOTE), reinterpret_cast<const char*>(packet + P::K_NOTE),
                    P::K_NOTE_SIZE);
    }
    // Rewritten on each hearing, because a withdrawal arrives as a normal advert with an empty
    // service text and CallbackPass detects it in this field.
    gs_strnzcpy(ProtoAdvtField(found, P::K_SERVICE), reinterpret_cast<const char*>(packet + P::K_SERVICE),
                P::K_SERVICE_SIZE);
    gs_strnzcpy(ProtoAdvtField(found, P::K_NOTE), reinterpret_cast<const char*>(packet + P::K_NOTE),
                P::K_NOTE_SIZE);
    // Two periods and one second: an advert with a period of 30 lives 61000 ms after its last
    // copy, so one lost copy does not drop it. The period is a single byte, so the product stays
    // far below 32 bits.
    found->time = Tick(now + static_cast<uint32_t>(packet[P::K_PERIOD]) * 2000u + 1000u);
    found->local = local;
    found->senderAddress = ntohl(reinterpret_cast<const sockaddr_in*>(&from)->sin_addr.s_addr);
    found->localAddress = localAddress;
    SockaddrInGetAddrText(&from, found->addressText, sizeof(found->addressText));
}

// Reads and handles one datagram; false when none was read or its kind is empty.
bool ReceiveOne(ProtoAdvtRefT* ref, uint32_t now)
{
    uint8_t* packet = ref->receive;
    // A short datagram reads as zeros past its end, never as the bytes of an earlier one.
    std::memset(packet, 0, sizeof(ref->receive));
    sockaddr from{};
    int32_t fromLength = sizeof(from);
    const int32_t received =
        SocketRecvfrom(ref->socket, reinterpret_cast<char*>(packet), P::K_SIZE, 0, &from, &fromLength);
    // False also ends the receive loop in CallbackPass; the paths that return true let it go on to
    // the next datagram.
    if (received < 1 || packet[P::K_KIND] == 0)
        return false;
    // Every text field ends within its width, whatever the sender wrote.
    packet[P::K_KIND + P::K_KIND_SIZE - 1] = 0;
    packet[P::K_NAME + P::K_NAME_SIZE - 1] = 0;
    packet[P::K_NOTE + P::K_NOTE_SIZE - 1] = 0;
    packet[P::K_SERVICE + P::K_SERVICE_SIZE - 1] = 0;

    sockaddr host{};
    SocketHost(&host, sizeof(host), &from, sizeof(from));
    // In an IPv4 sockaddr the data starts with two port bytes. Skipping them compares only the
    // four address bytes, so the sender counts as local whatever port it used.
    const int32_t local =
        from.sa_family == AF_INET && std::memcmp(from.sa_data + 2, host.sa_data + 2, 4) == 0;
    const uint32_t localAddress = ntohl(reinterpret_cast<const sockaddr_in*>(&host)->sin_addr.s_addr);

    if (packet[0] != 'g' || packet[1] != 'V' || packet[2] != 'y')
        return true;
    if (packet[P::K_KIND] == '?' && packet[P::K_KIND + 1] == 0) {
        // Every advertiser that hears a query answers within a second.
        const uint32_t answer = Tick(now + K_QUERY_ANSWER_MS);
        // Only brings broadcasts forward: one due in 20 seconds moves to one second from now, one
        // due in 300 ms keeps its time. Cancelled ones stay at 0, so the answer cannot revive
        // them.
        for (ProtoAdvtAdvertT* advert = ref->own; advert != nullptr; advert = advert->next)
            if (advert->time != 0 && NetTickDiff(advert->time, answer) > 0)
                advert->time = answer;
        return true;
    }
    // An empty name is what marks a table record as free, so an advert without one could not be
    // kept.
    if (packet[P::K_NAME] == 0)
        return true;
    Hear(ref, packet, from, local, localAddress, now);
    return true;
}

void CallbackPass(ProtoAdvtRefT* ref)
{
    // The caller holds the critical section. The steps run in order: receive, expire, withdraw,
    // repeat. One tick serves the whole pass, so an answer scheduled by a query in this pass is
    // not yet due at its end.
    const uint32_t now = NetTick();
    while (ref->socket != nullptr) {
        if (ref->queryPending != 0) {
            ref->queryPending = 0;
            BroadcastQuery(ref);
        }
        if (!ReceiveOne(ref, now))
            break;
    }
    // Expire: a withdrawal (empty service text) goes in the pass that hears it.
    for (ProtoAdvtAdvertT* advert = ref->tableBegin; advert != ref->tableEnd; ++advert) {
        if (!ProtoAdvtLive(advert))
            continue;
        // Clearing the name is what frees the record for the next Hear.
        if (advert->packet[P::K_SERVICE] == 0 || advert->time == 0 || Before(advert->time, now)) {
            advert->packet[P::K_KIND] = 0;
            advert->packet[P::K_NAME] = 0;
        }
    }
    // Withdraw the cancelled announcements: one copy with an empty service text.
    for (ProtoAdvtAdvertT** link = &ref->own; *link != nullptr;) {
        // Walking by the address of the link lets the head and a middle record be unlinked the
        // same way. The record leaves the list before it is freed.
        ProtoAdvtAdvertT* advert = *link;
        if (advert->time != 0) {
            link = &advert->next;
            continue;
        }
        *link = advert->next;
        // Receivers read the empty service text as a withdrawal and drop the advert in the pass
        // that hears it, instead of waiting for it to expire.
        std::memset(ProtoAdvtField(advert, P::K_SERVICE), 0, P::K_SERVICE_SIZE);
        // Without a socket the record is still unlinked and freed, only nothing is sent.
        if (ref->socket != nullptr)
            Broadcast(ref, advert->packet);
        GreltMemFree(advert, K_PROTOADVT_MEMID, ref->memGroup, ref->memGroupUser);
    }
    // Has to come after the withdrawals: a cancelled record still in the list would have its 0
    // taken for a due tick.
    for (ProtoAdvtAdvertT* advert = ref->own; advert != nullptr; advert = advert->next) {
        if (!Before(advert->time, now))
            continue;
        if (ref->socket != nullptr)
            Broadcast(ref, advert->packet);
        // Counted from this pass and not from the missed tick, so a late pass sends one copy and
        // not a burst to catch up.
        advert->time = Tick(now + static_cast<uint32_t>(advert->packet[P::K_PERIOD]) * 1000u);
    }
}

void FreeAdvertiser(ProtoAdvtRefT* ref)
{
    // Copied first because both are needed after the record holding them is destroyed. The own
    // list and the socket are not released here; ProtoAdvtDestroy empties and closes them
    // beforehand.
    const int32_t group = ref->memGroup;
    void* user = ref->memGroupUser;
    if (ref->tableBegin != nullptr)
        GreltMemFree(ref->tableBegin, K_PROTOADVT_MEMID, group, user);
    ref->~ProtoAdvtRefT();
    GreltMemFree(ref, K_PROTOADVT_MEMID, group, user);
}

} // namespace

void ProtoAdvtSetSettings(const ProtoAdvtSettingsT& settings)
{
    std::lock_guard<std::mutex> hold(g_advtSettingsLock);
    g_advtSettings = settings;
}

ProtoAdvtSettingsT ProtoAdvtGetSettings()
{
    std::lock_guard<std::mutex> hold(g_advtSettingsLock);
    return g_advtSettings;
}

ProtoAdvtRefT* ProtoAdvtConstruct(int32_t tableSize)
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    // There is one advertiser for all callers: a later call gets the same pointer, its tableSize
    // has no effect, and it needs its own ProtoAdvtDestroy.
    if (g_advertiser != nullptr) {
        ++g_references;
        return g_advertiser;
    }
    void* memory = GreltMemAlloc(static_cast<int32_t>(sizeof(ProtoAdvtRefT)), K_PROTOADVT_MEMID, group, user);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(ProtoAdvtRefT));
    auto* ref = new (memory) ProtoAdvtRefT();
    ref->memGroup = group;
    ref->memGroupUser = user;
    const int32_t count = tableSize > K_MIN_TABLE ? tableSize : K_MIN_TABLE;
    // Computed in 64 bits, so a huge tableSize is turned down by the INT32_MAX test instead of
    // wrapping to a small allocation.
    const int64_t tableBytes = static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(ProtoAdvtAdvertT));
    void* table = tableBytes <= INT32_MAX
                      ? GreltMemAlloc(static_cast<int32_t>(tableBytes), K_PROTOADVT_MEMID, group, user)
                      : nullptr;
    if (table == nullptr) {
        FreeAdvertiser(ref);
        return nullptr;
    }
    std::memset(table, 0, static_cast<size_t>(tableBytes));
    ref->tableBegin = static_cast<ProtoAdvtAdvertT*>(table);
    ref->tableEnd = ref->tableBegin + count;
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    if (socket == nullptr) {
        FreeAdvertiser(ref);
        return nullptr;
    }
    // Published only after the last step that can return null, so a failed construction leaves no
    // global reference to freed memory.
    g_advertiser = ref;
    g_references = 1;
    NetCritInit(&ref->crit, "protoadvt");
    // Held while the fields are filled in: a callback that arrives as soon as it is registered
    // fails its try and skips the pass.
    NetCritEnter(&ref->crit);
    const ProtoAdvtSettingsT settings = ProtoAdvtGetSettings();
    const sockaddr bindAddress = SockaddrInMake(0, static_cast<uint16_t>(settings.port));
    SocketBind(socket, &bindAddress, sizeof(bindAddress)); // a busy port still lets it broadcast
    ref->broadcast = SockaddrInMake(settings.broadcastAddress, static_cast<uint16_t>(settings.port));
    // Makes the first callback pass send a query too, besides the one sent directly at the end of
    // this function.
    ref->queryPending = 1;
    ref->socket = socket;
    SocketCallback(socket, 2, K_PROTOADVT_IDLE_MS, ref, _ProtoAdvtCallback);
    NetCritLeave(&ref->crit);
    BroadcastQuery(ref);
    return ref;
}

void ProtoAdvtDestroy(ProtoAdvtRefT* ref)
{
    if (ref == nullptr)
        return;
    // With other references left, only the count drops; announcements made through this pointer
    // keep running.
    if (g_references >= 2) {
        --g_references;
        return;
    }
    g_advertiser = nullptr;
    g_references = 0;
    // Each pass of the callback withdraws what is cancelled; it skips a pass while the receive
    // thread holds the section, so this repeats until the list is empty.
    for (;;) {
        NetCritEnter(&ref->crit);
        ProtoAdvtAdvertT* first = ref->own;
        // Kind and name are copied out because a pass on the receive thread may free the record
        // once the section is left.
        char kind[P::K_KIND_SIZE];
        char name[P::K_NAME_SIZE];
        if (first != nullptr) {
            gs_strnzcpy(kind, ProtoAdvtField(first, P::K_KIND), sizeof(kind));
            gs_strnzcpy(name, ProtoAdvtField(first, P::K_NAME), sizeof(name));
        }
        NetCritLeave(&ref->crit);
        if (first == nullptr)
            break;
        ProtoAdvtCancel(ref, kind, name);
        _ProtoAdvtCallback(ref->socket, 0, ref);
        sched_yield();
    }
    // The pointer is cleared under the section, so a pass that enters later finds null and sends
    // nothing on a socket about to be closed.
    NetCritEnter(&ref->crit);
    SocketT* socket = ref->socket;
    ref->socket = nullptr;
    NetCritLeave(&ref->crit);
    if (socket != nullptr)
        SocketClose(socket);
    NetCritKill(&ref->crit);
    FreeAdvertiser(ref);
}

int32_t ProtoAdvtAnnounce(ProtoAdvtRefT* ref, const char* kind, const char* name, const char* note,
                          const char* service, int32_t periodSeconds)
{
    // The checks give a separate code for each argument, from -1 for the kind to -4 for the
    // service. Kind and name must hold text; note and service may be empty but not null.
    if (kind == nullptr || kind[0] == 0)
        return -1;
    if (name == nullptr || name[0] == 0)
        return -2;
    if (note == nullptr)
        return -3;
    if (service == nullptr)
        return -4;
    // 0 selects 30 seconds, 1 is raised to 2 and 600 is cut to 250, so the value fits the one
    // period byte of the packet.
    int32_t period = periodSeconds == 0 ? 30 : periodSeconds;
    period = period < 2 ? 2 : (period > 250 ? 250 : period);

    NetCritEnter(&ref->crit);
    const uint32_t now = NetTick();
    ProtoAdvtAdvertT* existing = FindOwn(ref, kind, name);
    if (existing != nullptr) {
        // The period of an existing announcement stays; a changed text goes out at the next pass.
        if (gs_stricmp(ProtoAdvtField(existing, P::K_SERVICE), service) != 0) {
            gs_strnzcpy(ProtoAdvtField(existing, P::K_SERVICE), service, P::K_SERVICE_SIZE);
            // One tick in the past, because CallbackPass sends only what is strictly before its
            // own tick.
            existing->time = Tick(now - 1);
        }
        if (gs_stricmp(ProtoAdvtField(existing, P::K_NOTE), note) != 0) {
            gs_strnzcpy(ProtoAdvtField(existing, P::K_NOTE), note, P::K_NOTE_SIZE);
            existing->time = Tick(now - 1);
        }
        NetCritLeave(&ref->crit);
        return 0;
    }
    void* memory = GreltMemAlloc(static_cast<int32_t>(sizeof(ProtoAdvtAdvertT)), K_PROTOADVT_MEMID,
                                 ref->memGroup, ref->memGroupUser);
    if (memory == nullptr) {
        NetCritLeave(&ref->crit);
        return -5;
    }
    std::memset(memory, 0, sizeof(ProtoAdvtAdvertT));
    auto* advert = new (memory) ProtoAdvtAdvertT();
    PutMagic(advert->packet);
    advert->packet[P::K_PERIOD] = static_cast<uint8_t>(period);
    // The tick serves as instance id, telling this announcement from others of the same kind and
    // name in a receiver's table.
    const uint32_t ident = NetTick();
    advert->packet[P::K_IDENT] = static_cast<uint8_t>(ident >> 24);
    advert->packet[P::K_IDENT + 1] = static_cast<uint8_t>(ident >> 16);
    advert->packet[P::K_IDENT + 2] = static_cast<uint8_t>(ident >> 8);
    advert->packet[P::K_IDENT + 3] = static_cast<uint8_t>(ident);
    gs_strnzcpy(ProtoAdvtField(advert, P::K_KIND), kind, P::K_KIND_SIZE);
    gs_strnzcpy(ProtoAdvtField(advert, P::K_NAME), name, P::K_NAME_SIZE);
    gs_strnzcpy(ProtoAdvtField(advert, P::K_SERVICE), service, P::K_SERVICE_SIZE);
    gs_strnzcpy(ProtoAdvtField(advert, P::K_NOTE), note, P::K_NOTE_SIZE);
    if (ref->socket != nullptr)
        Broadcast(ref, advert->packet);
    advert->time = Tick(NetTick() + K_FIRST_REPEAT_MS);
    advert->next = ref->own;
    ref->own = advert;
    NetCritLeave(&ref->crit);
    return 0;
}

int32_t ProtoAdvtCancel(ProtoAdvtRefT* ref, const char* kind, const char* name)
{
    // Only marks the record: the next pass sends the withdrawal, unlinks it and frees it. The
    // result is -1 when nothing matched.
    NetCritEnter(&ref->crit);
    ProtoAdvtAdvertT* advert = FindOwn(ref, kind, name);
    if (advert != nullptr)
        advert->time = 0;
    NetCritLeave(&ref->crit);
    return advert != nullptr ? 0 : -1;
}

int32_t _ProtoAdvtCallback(SocketT*, int32_t, void* user)
{
    auto* ref = static_cast<ProtoAdvtRefT*>(user);
    // A try and not a wait, so the calling thread is not held up by an owner inside the section.
    // What was due stays due, and the next pass picks it up.
    if (NetCritTry(&ref->crit) == 0)
        return 0;
    CallbackPass(ref);
    NetCritLeave(&ref->crit);
    return 0;
}

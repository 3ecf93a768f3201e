#pragma once
// The service advertiser: announces named services by broadcasting fixed 384-byte packets, hears
// the packets of every other advertiser on the same port, keeps a table of the adverts it heard
// (each expires twice its period plus a second after the last copy), answers queries, and lists
// (ProtoAdvtQuery) or finds (ProtoAdvtLocate) heard adverts. One advertiser exists per process,
// shared by reference count. Its socket callback does all receiving, expiring and broadcasting
// (on the socket receive thread, or from the idle pass every 100 ms); the other calls run on the
// owner's thread. Ticks are NetTick milliseconds.
//
// Where the broadcasts go is a setting: by default loopback, so nothing leaves the machine unless
// a caller names a real broadcast address.

#include <cstdint>

#include "GreltSDK/Socket.h"

struct ProtoAdvtRefT; // opaque

// address: host order; port: the advertisers' port, bound and broadcast to (0 binds any free port
// and broadcasts nowhere useful). Defaults: 127.0.0.1, 9999. Read at construction.
struct ProtoAdvtSettingsT {
    uint32_t broadcastAddress;
    int32_t port;
};

void ProtoAdvtSetSettings(const ProtoAdvtSettingsT& settings);
ProtoAdvtSettingsT ProtoAdvtGetSettings();
extern const ProtoAdvtSettingsT K_PROTOADVT_SETTINGS_DEFAULT;

// tableSize: heard adverts kept (at least 4); ignored while the advertiser exists, which is then
// returned with one more reference. Null when memory or the socket cannot be had.
ProtoAdvtRefT* ProtoAdvtConstruct(int32_t tableSize);
// Drops one reference; the last one broadcasts a withdrawal of every announcement and frees all.
void ProtoAdvtDestroy(ProtoAdvtRefT* ref);
// periodSeconds: 0 means 30; clamped to 2..250. 0, or -1 empty kind, -2 empty name, -3 no note,
// -4 no service text, -5 when memory for a new announcement is exhausted (nothing announced).
// Service text: items "PRO:rest" separated by tabs; "~1" in the rest stands for the sender.
int32_t ProtoAdvtAnnounce(ProtoAdvtRefT* ref, const char* kind, const char* name, const char* note,
                          const char* service, int32_t periodSeconds);
// Marks the first own announcement matching the given kind and/or name (either may be null) for
// withdrawal: 0, or -1 when none matched.
int32_t ProtoAdvtCancel(ProtoAdvtRefT* ref, const char* kind, const char* name);
// The sender address (host order) of the first heard advert from another host matching kind and
// name (null or empty matches any); its local address goes to localAddress when given. The
// default when none matches or ref is null.
uint32_t ProtoAdvtLocate(ProtoAdvtRefT* ref, const char* kind, const char* name, uint32_t* localAddress,
                         uint32_t defaultAddress);
// Lines "name\tnote\titem\n" for every service item of the heard adverts of kind whose protocol
// occurs in filter (empty: every protocol); adverts of this host only when includeOwn. The count
// of lines; -1 when size is below 5. A text that would overflow ends with "...\n".
int32_t ProtoAdvtQuery(ProtoAdvtRefT* ref, const char* kind, const char* filter, char* buffer, int32_t size,
                       int32_t includeOwn);
// The socket callback: one pass of receiving, expiring and broadcasting. Always 0.
int32_t _ProtoAdvtCallback(SocketT* socket, int32_t unused, void* ref);

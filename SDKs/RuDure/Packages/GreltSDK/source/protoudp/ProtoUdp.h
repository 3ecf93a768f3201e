#pragma once
// A UDP wrapper: one IPv4 datagram socket and a fixed ring of received datagrams, allocated once
// at creation. The owner binds, sends, calls ProtoUdpUpdate to move what has arrived into the
// ring, then takes one datagram at a time with ProtoUdpRecvFrom. A ring of n slots holds at most
// n - 1 datagrams (one slot always separates the read and write positions), so a ring of 1 slot
// never receives. A datagram is never cut: one longer than the caller's buffer stays queued.
// Update skips its work while another thread holds the wrapper; RecvFrom waits for it.

#include <sys/socket.h>

#include <cstdint>

struct ProtoUdpRefT; // opaque

// maxPacket: the largest datagram kept, in bytes (a longer one is cut to it by the socket
// module); queueLength: ring slots. Null when memory is exhausted or either value is below 1.
ProtoUdpRefT* ProtoUdpCreate(int32_t maxPacket, int32_t queueLength);
// Replaces any socket with a new one bound to 0.0.0.0:port (host order); the bind's result, or -1
// when no socket can be opened. Queued datagrams stay.
int32_t ProtoUdpBind(ProtoUdpRefT* ref, int32_t port);
// -1 without a socket, else the socket module's send result.
int32_t ProtoUdpSendTo(ProtoUdpRefT* ref, const char* data, int32_t length, const sockaddr* to);
void ProtoUdpUpdate(ProtoUdpRefT* ref);
// The length of the oldest datagram, copied with its sender (bytes 8-11: arrival NetTick);
// 0 when none is queued; -1 without a socket or when it is longer than size (it stays queued).
int32_t ProtoUdpRecvFrom(ProtoUdpRefT* ref, char* buffer, uint32_t size, sockaddr* from);
void ProtoUdpDestroy(ProtoUdpRefT* ref);

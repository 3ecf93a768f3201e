#pragma once
// The demangler client's state, open to its tests and fuzz target.

#include <cstdint>

struct ProtoHttpRefT;
struct SocketT;

enum : int32_t {
    PROTOMANGLE_ST_IDLE = 0,
    PROTOMANGLE_ST_WAIT = 1,
    PROTOMANGLE_ST_SUCCESS = 2,
    PROTOMANGLE_ST_FAILURE = 3,
    PROTOMANGLE_ST_REPORT = 4
};

struct ProtoMangleRefT {
    ProtoHttpRefT* pHttp;
    SocketT* pProbe; // owned, or the imported socket while it is in use
    SocketT* pImported;
    int32_t iMemGroup;
    void* pMemGroupUser;
    uint32_t uLocalAddr;
    int32_t iLocalPort;
    uint32_t uPeerAddr;
    int32_t iPeerPort;
    char strSessionId[64];
    char strGameFeatureId[32];
    char strServer[32];
    int32_t iServerPort;
    int32_t iResponse; // 0 success, 1 probe, 2 failure, -1 none
    int32_t iNextPort;
    int32_t iState;
    char strReply[1024];
};

namespace ProtoMangleAnswer {

// One valid probe section.
struct ProbeT {
    uint32_t uTargetAddr;
    int32_t iTargetPort;
    int32_t iSendCount; // 2 to 31
    int32_t iSourcePort; // 0 when none
    char strTag[64];
};

// What an answer says. An answer holds at most 1023 bytes, so a handful of probe sections.
constexpr int32_t K_MAX_PROBES = 16;
struct AnswerT {
    int32_t iResponse; // 0 success, 1 probe, 2 failure, -1 none
    uint32_t uPeerAddr; // success: nonzero when read
    int32_t iPeerPort; // success: -1 when missing or not a number
    int32_t iNumProbes; // the valid sections before the first invalid one
    ProbeT Probes[K_MAX_PROBES];
};

// Reads an answer text; never reads past its terminating zero.
void Parse(const char* body, AnswerT* answer);

// Acts on a complete answer (NUL-terminated text in ref->strReply) to the peer query: sets the
// peer on success, sends the probes a probe answer asks for, and moves the state. Returns true
// when the query is to be issued again (after probes).
bool Process(ProtoMangleRefT* ref);

} // namespace ProtoMangleAnswer

#pragma once
// Many HTTP requests over a small pool of HTTP clients (ProtoHttp): the caller allocates a
// request handle (256 at most), starts a GET, HEAD, POST or PUT on it, reads the result through
// the same handle and frees it, without knowing which client serves it. Requests that find no
// free client wait; kept-alive connections to the same server are reused; GET and HEAD requests
// to one server are pipelined on one connection (4 deep by default); a client's buffer grows to
// the next multiple of its size when a header does not fit; requests a server's answer
// invalidates (a redirect, 408, a lost pipeline) are queued again.
//
// Main thread only: the manager advances itself from the connection layer's idle list
// (NetConnIdle) and from the caller's calls; no lock is taken. A POST or PUT carries its body
// only during its call, so it starts at once on a client with nothing queued, and fails (-1)
// when every client is busy rather than overtake another request.

#include "GreltSDK/ProtoHttp.h"

#include <cstdint>

struct HttpManagerRefT; // opaque

// The user's procedures; the user pointer is the request's ('cbup').
using HttpManagerCustomHeaderCbT = ProtoHttpCustomHeaderCbT;
using HttpManagerReceiveHeaderCbT = ProtoHttpReceiveHeaderCbT;

// clients is kept to 1..64; each client's buffer is at least 4096 bytes. Null on failure.
HttpManagerRefT* HttpManagerCreate(int32_t bufferSize, int32_t clients);
void HttpManagerDestroy(HttpManagerRefT* manager);
void HttpManagerCallback(HttpManagerRefT* manager, HttpManagerCustomHeaderCbT customHeader,
                         HttpManagerReceiveHeaderCbT receiveHeader);
// A handle above 0, or -1 when all 256 are in use.
int32_t HttpManagerAlloc(HttpManagerRefT* manager);
void HttpManagerFree(HttpManagerRefT* manager, int32_t handle);
// -1 for a handle not in use; 0 when queued; otherwise the client's result (for POST and PUT
// the body bytes taken; send the rest with HttpManagerSend), negative on failure.
int32_t HttpManagerGet(HttpManagerRefT* manager, int32_t handle, const char* url, int32_t headOnly);
int32_t HttpManagerPost(HttpManagerRefT* manager, int32_t handle, const char* url, const char* data,
                        int32_t length, int32_t put);
int32_t HttpManagerSend(HttpManagerRefT* manager, int32_t handle, const char* data, int32_t length);
// -1 for a handle not in use, 0 while not issued, -2 when failed, else ProtoHttpRecv's result.
int32_t HttpManagerRecv(HttpManagerRefT* manager, int32_t handle, char* buffer, int32_t minimum,
                        int32_t maximum);

// HttpManagerStatus's own selectors: four-character codes, each with what it answers.
enum HttpManagerStatusE : int32_t {
    // With a handle of 0 or less: the number of busy clients.
    HTTPMANAGER_QUERY_BUSY = GRELT_CODE('b', 'u', 's', 'y'),
    // With a request's handle: buffer: its URL.
    HTTPMANAGER_QUERY_URL = GRELT_CODE('u', 'r', 'l', 's'),
};

// A handle above 0: HTTPMANAGER_QUERY_URL, or the client's ProtoHttpStatus once issued
// (PROTOHTTP_QUERY_DATA and PROTOHTTP_QUERY_DONE answer 0 before). A handle of 0 or less:
// HTTPMANAGER_QUERY_BUSY.
int32_t HttpManagerStatus(HttpManagerRefT* manager, int32_t handle, int32_t selector, void* buffer,
                          int32_t size);

// HttpManagerControl's own selectors: four-character codes, each with what it sets.
enum HttpManagerControlE : int32_t {
    // With a request's handle, before it starts: value: its timeout in ms.
    HTTPMANAGER_CONTROL_TIMEOUT = GRELT_CODE('t', 'i', 'm', 'e'),
    // With a request's handle, before it starts: pointer: its user data.
    HTTPMANAGER_CONTROL_CALLBACKUSER = GRELT_CODE('c', 'b', 'u', 'p'),
    // value: nonzero keeps a copy of each request's URL.
    HTTPMANAGER_CONTROL_COPYURL = GRELT_CODE('c', 'o', 'p', 'y'),
    // value: the most requests pipelined on one client.
    HTTPMANAGER_CONTROL_MAXPIPELINE = GRELT_CODE('m', 'a', 'x', 'p'),
    // value: the number of clients in the pool.
    HTTPMANAGER_CONTROL_POOLSIZE = GRELT_CODE('p', 'o', 'o', 'l'),
    // value: nonzero pipelines even to servers not known to keep connections alive.
    HTTPMANAGER_CONTROL_PIPEWITHOUTKEEPALIVE = GRELT_CODE('p', 'w', 'k', 'a'),
    // value: nonzero pipelines requests; also passed to every client.
    HTTPMANAGER_CONTROL_PIPELINE = GRELT_CODE('p', 'i', 'p', 'e'),
    // value: the verbosity level; also passed to every client.
    HTTPMANAGER_CONTROL_VERBOSE = GRELT_CODE('s', 'p', 'a', 'm'),
};

// A handle above 0: the request's selectors before the request starts, otherwise the client's
// ProtoHttpControl. A handle of 0 or less: the manager's selectors; 'pipe', 'spam' and any other
// code also go to every client's ProtoHttpControl.
int32_t HttpManagerControl(HttpManagerRefT* manager, int32_t handle, int32_t selector, int32_t value,
                           int32_t value2, void* pointer);
// Assigns waiting requests, starts or pipelines queued ones, updates busy clients; the number
// of clients.
int32_t HttpManagerUpdate(HttpManagerRefT* manager);

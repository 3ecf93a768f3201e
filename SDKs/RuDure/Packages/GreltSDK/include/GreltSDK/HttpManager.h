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
// A handle above 0: 'urls', or the client's ProtoHttpStatus once issued ('data' and 'done' 0
// before). A handle of 0 or less: 'busy', the number of busy clients.
int32_t HttpManagerStatus(HttpManagerRefT* manager, int32_t handle, int32_t selector, void* buffer,
                          int32_t size);
// A handle above 0: 'time' and 'cbup' before the request starts, otherwise the client's control.
// A handle of 0 or less: 'copy', 'maxp', 'pipe', 'pool', 'pwka', 'spam', others to every client.
int32_t HttpManagerControl(HttpManagerRefT* manager, int32_t handle, int32_t selector, int32_t value,
                           int32_t value2, void* pointer);
// Assigns waiting requests, starts or pipelines queued ones, updates busy clients; the number
// of clients.
int32_t HttpManagerUpdate(HttpManagerRefT* manager);

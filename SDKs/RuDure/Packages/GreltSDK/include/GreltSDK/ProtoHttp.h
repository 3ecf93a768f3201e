#pragma once
// The SDK's HTTP/1.1 client: one reference drives one request at a time (or a pipeline of GET
// and HEAD requests to one server) over one plain or secure stream connection (ProtoSSL). One
// buffer, at least 4096 bytes, holds the request going out and then the response coming in; no
// memory is taken per request. It follows redirects (301/302/303/307/308, three by default; a
// POST or PUT only on 302 and 303, as a GET; never from https to http), keeps connections alive,
// uploads bodies (also chunked), and hands the body out without its chunk framing.
//
// Nothing runs by itself: the owner calls ProtoHttpUpdate regularly (every frame) from one
// thread. A request that makes no progress for the time-out (30 s unless 'time' says otherwise)
// fails with 'time' 1. Content-Length and chunk sizes must be decimal / hexadecimal numbers from
// 0 to 2^31 - 1; anything else fails the request.

#include <cstdint>

#include "GreltSDK/Socket.h"

struct ProtoHttpRefT; // opaque

// Request types.
enum : int32_t {
    PROTOHTTP_REQ_HEAD = 0,
    PROTOHTTP_REQ_GET = 1,
    PROTOHTTP_REQ_POST = 2,
    PROTOHTTP_REQ_PUT = 3,
    PROTOHTTP_REQ_DELETE = 4,
    PROTOHTTP_REQ_OPTIONS = 5
};

// Results of ProtoHttpRecv and ProtoHttpRecvAll (ProtoHttpRecvAll adds RECVBUFF).
enum : int32_t {
    PROTOHTTP_RECVDONE = -1, // the body is complete
    PROTOHTTP_RECVFAIL = -2, // the request failed
    PROTOHTTP_RECVWAIT = -3, // the response header has not arrived yet
    PROTOHTTP_RECVHEAD = -4, // the request was a HEAD: there is no body
    PROTOHTTP_RECVBUFF = -5, // the caller's buffer filled before the body ended
    PROTOHTTP_MINBUFF = -6 // the request or response header did not fit the buffer ('iovr')
};

// States ('stat' is not a selector; ProtoHttpState is for tests and diagnosis).
enum : int32_t {
    PROTOHTTP_ST_IDLE = 0,
    PROTOHTTP_ST_CONN = 1,
    PROTOHTTP_ST_SEND = 2,
    PROTOHTTP_ST_RESP = 3,
    PROTOHTTP_ST_HEAD = 4,
    PROTOHTTP_ST_BODY = 5,
    PROTOHTTP_ST_DONE = 6,
    PROTOHTTP_ST_FAIL = 7
};

// Called while a request header is built: header is the text so far, space what is left of the
// buffer after it. Returns the header's new length, 0 to keep it as it is (it is measured), or a
// negative value that fails the request with that value.
using ProtoHttpCustomHeaderCbT = int32_t (*)(ProtoHttpRefT* ref, char* header, uint32_t space,
                                             const char* data, int32_t length, void* user);
// Called once a response header has been parsed (header cut after its last line's CR LF).
using ProtoHttpReceiveHeaderCbT = void (*)(ProtoHttpRefT* ref, const char* header, uint32_t length,
                                           void* user);

// bufferSize is raised to 4096. Null when memory is exhausted.
ProtoHttpRefT* ProtoHttpCreate(int32_t bufferSize);
void ProtoHttpDestroy(ProtoHttpRefT* ref);
void ProtoHttpCallback(ProtoHttpRefT* ref, ProtoHttpCustomHeaderCbT customHeader,
                       ProtoHttpReceiveHeaderCbT receiveHeader, void* user);

// A GET (or HEAD with headOnly). With pipelining on ('pipe') a URL is only queued; a null URL
// sends what is queued. 0, or the negative result of building the request.
int32_t ProtoHttpGet(ProtoHttpRefT* ref, const char* url, int32_t headOnly);
// A POST (PUT with put): the body bytes taken now (send the rest with ProtoHttpSend), or a
// negative result. A length of 0 or less with data takes the data's text length; no data and
// length -1 starts a chunked upload, fed by ProtoHttpSend and ended by a send of length 0.
int32_t ProtoHttpPost(ProtoHttpRefT* ref, const char* url, const char* data, int32_t length, int32_t put);
// Any type of the enum above; -1 for another.
int32_t ProtoHttpRequest(ProtoHttpRefT* ref, const char* url, const char* data, int32_t length, int32_t type);
// Body data after the request header went out: 0 while connecting or sending the header, -1 once
// the response is being read or on failure, otherwise the bytes taken.
int32_t ProtoHttpSend(ProtoHttpRefT* ref, const char* data, int32_t length);
void ProtoHttpUpdate(ProtoHttpRefT* ref);
// Body bytes copied into buffer (null discards them), at least minimum of them unless the body
// is complete, at most maximum; or a result code above.
int32_t ProtoHttpRecv(ProtoHttpRefT* ref, char* buffer, int32_t minimum, int32_t maximum);
// Collects the whole body across calls: its length once complete (the text is then
// terminated), PROTOHTTP_RECVWAIT while receiving, PROTOHTTP_RECVBUFF when size - 1 bytes are in
// and the body goes on, or the failure codes of ProtoHttpRecv.
int32_t ProtoHttpRecvAll(ProtoHttpRefT* ref, char* buffer, int32_t size);
// 1 when ref holds a live kept-alive connection to the URL's server (host without case, port,
// scheme), else 0.
int32_t ProtoHttpCheckKeepAlive(ProtoHttpRefT* ref, const char* url);

// The selectors of ProtoHttpControl: four-character codes, each with what it sets. Any other code goes on to
// the SSL layer's ProtoSSLControl.
enum ProtoHttpControlE : int32_t {
    // pointer: text added to every request's header; null or empty clears it.
    PROTOHTTP_CONTROL_APPENDHEADER = GRELT_CODE('a', 'p', 'n', 'd'),
    // Closes the connection.
    PROTOHTTP_CONTROL_DISCONNECT = GRELT_CODE('d', 'i', 's', 'c'),
    // value: nonzero fails a response not starting with "HTTP"; also passed to the SSL layer.
    PROTOHTTP_CONTROL_VERIFYHEADER = GRELT_CODE('h', 'v', 'e', 'r'),
    // value: the input buffer's size in bytes (at least the minimum); unread bytes that fit stay.
    PROTOHTTP_CONTROL_INPUTSIZE = GRELT_CODE('i', 'r', 'e', 's'),
    // value: the keep-alive setting of the following requests.
    PROTOHTTP_CONTROL_KEEPALIVE = GRELT_CODE('k', 'e', 'e', 'p'),
    // value: nonzero sends requests pipelined on one connection.
    PROTOHTTP_CONTROL_PIPELINE = GRELT_CODE('p', 'i', 'p', 'e'),
    // Moves on to the next pipelined response once this body is read.
    PROTOHTTP_CONTROL_PIPENEXT = GRELT_CODE('p', 'n', 'x', 't'),
    // value: the most redirections followed.
    PROTOHTTP_CONTROL_MAXREDIRECTS = GRELT_CODE('r', 'm', 'a', 'x'),
    // value: the verbosity flag (kept; nothing reads it).
    PROTOHTTP_CONTROL_VERBOSE = GRELT_CODE('s', 'p', 'a', 'm'),
    // value: the inactivity timeout in ms.
    PROTOHTTP_CONTROL_TIMEOUT = GRELT_CODE('t', 'i', 'm', 'e'),
};

int32_t ProtoHttpControl(ProtoHttpRefT* ref, int32_t selector, int32_t value, int32_t value2, void* pointer);

// The selectors of ProtoHttpStatus: four-character codes, each with what it answers. -1 for any other code.
enum ProtoHttpStatusE : int32_t {
    // The server's IPv4 address, from the SSL layer.
    PROTOHTTP_QUERY_ADDRESS = GRELT_CODE('a', 'd', 'd', 'r'),
    // buffer: the certificate information of a failed check, from the SSL layer.
    PROTOHTTP_QUERY_CERTINFO = GRELT_CODE('c', 'e', 'r', 't'),
    // The response's status code (-1 before the header).
    PROTOHTTP_QUERY_CODE = GRELT_CODE('c', 'o', 'd', 'e'),
    // The body bytes waiting to be read: 0 before the header, -1 when the request failed.
    PROTOHTTP_QUERY_DATA = GRELT_CODE('d', 'a', 't', 'a'),
    // 1 when the response is complete, 0 before, -1 when the request failed.
    PROTOHTTP_QUERY_DONE = GRELT_CODE('d', 'o', 'n', 'e'),
    // The SSL layer's failure code of the last failed connection.
    PROTOHTTP_QUERY_SSLFAILURE = GRELT_CODE('e', 's', 's', 'l'),
    // buffer: the server's host name.
    PROTOHTTP_QUERY_HOST = GRELT_CODE('h', 'o', 's', 't'),
    // The input buffer's size in bytes.
    PROTOHTTP_QUERY_INPUTSIZE = GRELT_CODE('i', 'm', 'a', 'x'),
    // The code of a 1xx header that came since the last ask, else 0; buffer: its text.
    PROTOHTTP_QUERY_INFOHEADER = GRELT_CODE('i', 'n', 'f', 'o'),
    // The size a header needed when it did not fit the input buffer, else 0.
    PROTOHTTP_QUERY_INPUTOVERFLOW = GRELT_CODE('i', 'o', 'v', 'r'),
    // 1 when pipelined requests were lost with a closed connection.
    PROTOHTTP_QUERY_PIPELOST = GRELT_CODE('p', 'l', 's', 't'),
    // The server's port.
    PROTOHTTP_QUERY_PORT = GRELT_CODE('p', 'o', 'r', 't'),
    // buffer: the last request's header text.
    PROTOHTTP_QUERY_REQUESTHEADER = GRELT_CODE('r', 't', 'x', 't'),
    // 1 when the request timed out.
    PROTOHTTP_QUERY_TIMEDOUT = GRELT_CODE('t', 'i', 'm', 'e'),
    // The body's size from the header (-1 unknown); -2 before the header, -1 on failure.
    PROTOHTTP_QUERY_BODYSIZE = GRELT_CODE('b', 'o', 'd', 'y'),
    // The header's date in seconds since 1970; -2 before the header, -1 on failure.
    PROTOHTTP_QUERY_DATE = GRELT_CODE('d', 'a', 't', 'e'),
    // The response header's size in bytes; -2 before the header, -1 on failure.
    PROTOHTTP_QUERY_HEADERSIZE = GRELT_CODE('h', 'e', 'a', 'd'),
    // buffer: the response header's text; -2 before the header, -1 on failure.
    PROTOHTTP_QUERY_HEADER = GRELT_CODE('h', 't', 'x', 't'),
};

int32_t ProtoHttpStatus(ProtoHttpRefT* ref, int32_t selector, void* buffer, int32_t size);
int32_t ProtoHttpState(const ProtoHttpRefT* ref);

// Splits a URL: scheme (a run of letters before ':' shorter than schemeSize, else empty), host
// (cut to hostSize), port (default 443 when the scheme is https, else 80) and secure flag. Returns
// the rest (path and query).
const char* ProtoHttpUrlParse(const char* url, char* scheme, int32_t schemeSize, char* host, int32_t hostSize,
                              int32_t* port, int32_t* secure);
// Append prefix and the value to the text in buffer: letters and digits as they are, every
// other byte as %XX; the text stays within size - 1 characters and a byte that would not fit
// whole ends the value.
void ProtoHttpUrlEncodeStrParm(char* buffer, int32_t size, const char* prefix, const char* value);
void ProtoHttpUrlEncodeIntParm(char* buffer, int32_t size, const char* prefix, int32_t value);
// The value of the header line "name:" (any case) in header text, folded lines joined. With a
// buffer: 0, or -1 (and the empty text) when it does not fit with its terminator. Without one:
// the value's length plus 1. -1 when the header is missing. With ref, "location" is made into an
// absolute URL on the current server. end, when given, is set where the value ended.
int32_t ProtoHttpGetHeaderValue(ProtoHttpRefT* ref, const char* header, const char* name, char* buffer,
                                int32_t size, const char** end);

#pragma once
// The SDK's HTTP transport, as an interface: a request goes out with its method, URL, headers,
// body and time-out, and exactly one result comes back, on the main run loop, never inside
// start(): the response (any status, 404 included) or a failure (refused connection, time-out,
// cancellation is not one: a cancelled request gives no result at all). A caller that asks for it
// hears of the response's header as soon as it has arrived, before the body, likewise on the main
// run loop and never inside start(). Implementations: the scripted in-memory FakeHttp of the
// tests; a libcurl client comes with the wire layer.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fnd/Value.h"

namespace fnd {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// A header list whose pairs keep their texts' room from one request to the next: recycleHeaders
// moves every pair of the list to the spares (the list is left empty), and addHeader writes the
// header into a spare pair where there is one. A list refilled so makes no heap call once its
// pairs have room for what is written into them.
void recycleHeaders(HttpHeaders& headers, HttpHeaders& spare);
void addHeader(HttpHeaders& headers, HttpHeaders& spare, std::string_view name, std::string_view value);
// Makes count spare pairs with room for a name and a value of the sizes given, and room in both
// lists for the headers and spares of count pairs, so that a list refilled with up to count
// headers of those sizes makes no heap call from the first on.
void reserveHeaders(HttpHeaders& headers, HttpHeaders& spare, size_t count, size_t nameRoom,
                    size_t valueRoom);

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    Bytes body;
    // Seconds from start to a failure with timedOut set (the SDK's default is 40), on the run
    // loop's clock for a limit that stops at the header.
    double timeoutSeconds = 40.0;
    // The time-out watches only the wait for the final response's header: once it is in, the body
    // may take as long as it takes. Otherwise it covers the whole exchange.
    bool timeoutUntilHeader = false;
    // Called once with the status when the final response's header has arrived (an interim
    // 1xx response does not count), before the result; never for a failure that came first or
    // after a cancel. Null: not wanted.
    std::function<void(int status)> onHeader;
};

struct HttpResult {
    // True when a response came, whatever its status.
    bool received = false;
    int status = 0;
    HttpHeaders headers;
    Bytes body;
    // For a failure: why, and whether it was the time-out.
    std::string error;
    bool timedOut = false;
};

class HttpClient {
public:
    using RequestId = uint64_t;
    using Completion = std::function<void(const HttpResult&)>;

    virtual ~HttpClient();
    // Ids start at 1. The client copies what it needs of the request: the caller may write the
    // next one into the same record.
    virtual RequestId start(const HttpRequest& request, Completion done) = 0;
    // The request's result never comes; an unknown or finished id does nothing.
    virtual void cancel(RequestId id) = 0;
};

} // namespace fnd

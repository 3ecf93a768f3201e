#pragma once
// The two records the controller queues: a request waiting to be sent, and the response (or
// error record) of a finished transfer waiting to be delivered.

#include <string>

#include "fnd/HttpClient.h"

namespace zelk {

struct RequestRecord {
    // The complete URL, with placeholders ("hwId=0", "uid=(null)", "sellId=0") that the
    // controller rewrites while the request waits, as identities become known.
    std::string url;
    int currState = 0;
    int returnState = 0;
    // 0 for the core's own requests; a module's id (0x10000 and up) for a module request.
    int moduleId = 0;
    int moduleState = 0;
    int requestId = 0;
    fnd::HttpHeaders requestHeaders;
    // "GET", "POST", "PUT" or "DELETE"; any other value is sent as "GET".
    std::string requestType = "GET";
    // Sent with "POST" only.
    fnd::Bytes postData;
};

struct ResponseRecord {
    int state = 0;
    int requestId = 0;
    int moduleId = 0;
    int moduleState = 0;
    // The reply text, trimmed of white space at both ends; empty for an error record.
    std::string response;
    // The transfer failed: no connection, time-out, or a status of 400 and above.
    bool error = false;
};

} // namespace zelk

#pragma once
// The two records the controller queues: a request waiting to be sent, and the response (or
// error record) of a finished transfer waiting to be delivered.

#include <string>
#include <string_view>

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
    // Header pairs of earlier requests, kept with their texts' room for the next ones.
    fnd::HttpHeaders spareHeaders;

    // Back to a new request's values; the texts are emptied, their room kept (the queue's records
    // are reused so).
    void reset()
    {
        url.clear();
        currState = 0;
        returnState = 0;
        moduleId = 0;
        moduleState = 0;
        requestId = 0;
        fnd::recycleHeaders(requestHeaders, spareHeaders);
        requestType.assign("GET");
        postData.clear();
    }
    // Adds the header, written into a kept pair where there is one.
    void addHeader(std::string_view name, std::string_view value)
    {
        fnd::addHeader(requestHeaders, spareHeaders, name, value);
    }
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

#pragma once
// What a plug-in module writes for one of its requests, read by the core's builder into the
// request's record.

#include <string>
#include <string_view>

#include "fnd/HttpClient.h"
#include "fnd/Value.h"

namespace zelk {

// A module's description of one request. The core keeps one for every module request and
// resets it before it asks the module for the next: its texts are emptied, their room kept, so a
// description written again makes no heap call once its texts have had room for what is written.
struct ModuleRequest {
    // False refuses the request: it keeps its empty URL and fails in transfer.
    bool described = false;
    // "GET", "POST" or "PUT".
    std::string requestType;
    // The base address; empty for the director's.
    std::string server;
    // The path.
    std::string apiCall;
    // Empty while none is given ("(null)" then in the core's first query part).
    std::string apiVersion;
    // The first query part; without one (hasInitParams false) the core's client prefix.
    bool hasInitParams = false;
    std::string initParams;
    // The further query part; empty for none.
    std::string query;
    // The request's own headers, in the order they are sent; add them with addHeader.
    fnd::HttpHeaders headers;
    fnd::HttpHeaders spareHeaders;
    // The body's dictionary (sent as JSON; its "BYPASS_POST_DATA" text is sent alone), or null
    // for no body. It must outlive the build: the queued parameters or a dictionary of the
    // module's own.
    const fnd::Dictionary* post = nullptr;

    void reset()
    {
        described = false;
        requestType.assign("GET");
        server.clear();
        apiCall.clear();
        apiVersion.clear();
        hasInitParams = false;
        initParams.clear();
        query.clear();
        fnd::recycleHeaders(headers, spareHeaders);
        post = nullptr;
    }
    void addHeader(std::string_view name, std::string_view value)
    {
        fnd::addHeader(headers, spareHeaders, name, value);
    }
};

} // namespace zelk

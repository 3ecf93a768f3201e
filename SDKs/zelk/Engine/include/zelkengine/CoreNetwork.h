#pragma once
// One transfer of one request: builds the HTTP request (the URL of the SDK's own servers gains
// the application's version and language), starts it with a 40-second time-out and, when it
// ends, appends exactly one record to the controller's response queue: a response record for a
// status below 400, an error record for a failure, a time-out, a status of 400 or above (the
// body is dropped) or a body that is not UTF-8. The time-out waits only for the reply's header:
// once the header is in, the controller is told a response was received and the body may take
// as long as it takes. A connection that cannot be made (a URL that does
// not parse) gives its error record at once. A cancelled transfer gives no record. The debug log
// shows the request with every credential redacted. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "fnd/HttpClient.h"

namespace zelk {

class Engine;

constexpr double K_REQUEST_TIMEOUT_SECONDS = 40.0;

class CoreNetwork {
public:
    CoreNetwork(Engine& engine, int networkState, int requestId, int moduleId, int moduleState);
    // A transfer still running is cancelled without a record.
    ~CoreNetwork();
    CoreNetwork(const CoreNetwork&) = delete;
    CoreNetwork& operator=(const CoreNetwork&) = delete;
    // Made ready for another request's transfer (a running one is cancelled first, without a
    // record), so that the object can be reused.
    void reset(int networkState, int requestId, int moduleId, int moduleState);

    // False when the connection could not be made (its error record is already queued).
    bool networkingURLRequest(const std::string& url, const fnd::HttpHeaders& headers,
                              const std::string& method);
    bool networkingURLPostRequest(const std::string& url, const fnd::Bytes& body,
                                  const fnd::HttpHeaders& headers);
    // Stops the transfer; no record comes.
    void cancelRequest();

    int networkState() const { return miNetworkState; }
    int requestId() const { return miRequestId; }
    int moduleId() const { return miModuleId; }
    int moduleState() const { return miModuleState; }
    bool isRunning() const { return mbRunning; }

private:
    bool start(const std::string& url, const std::string& method, const fnd::HttpHeaders& headers,
               const fnd::Bytes* body);
    // The reply's header is in: its status, and the controller's "response received".
    void headerReceived(int status);
    void finish(const fnd::HttpResult& result);
    void handleConnectionError(const std::string& description, const std::string& domain,
                               const std::string& failure);

    Engine& mEngine;
    int miNetworkState;
    int miRequestId;
    int miModuleId;
    int miModuleState;
    int miStatusCode = 0;
    bool mbRunning = false;
    bool mbHeaderReceived = false;
    fnd::HttpClient::RequestId miTransfer = 0;
};

// The URL with "appVer=<version>&appLang=<language>" put first in its query when it contains one
// of the server addresses (a plain substring search); any other URL is returned unchanged.
std::string addAppVersionToURL(const std::string& url, const std::vector<std::string>& serverAddresses,
                               const std::string& appVersion, const std::string& langCode);
// The same for a URL already known to be one of the servers': the parameters are always added.
std::string decorateUrl(const std::string& url, const std::string& appVersion, const std::string& langCode);
// The same, appended to out.
void appendDecoratedUrl(std::string_view url, std::string_view appVersion, std::string_view langCode,
                        std::string& out);

// Every byte that a URL may not hold (blanks, controls, bytes above 0x7E, and characters outside
// the URL's reserved and unreserved sets) as "%XX"; the URL's own separators and escapes stay.
std::string escapeUrl(const std::string& url);
// The same, appended to out.
void appendEscapedUrl(std::string_view url, std::string& out);

} // namespace zelk

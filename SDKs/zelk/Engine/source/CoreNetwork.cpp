#include "zelkengine/CoreNetwork.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <strings.h>

#include "fnd/Url.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Engine.h"

namespace zelk {
namespace {

bool IsUrlCharacter(unsigned char c)
{
    if (std::isalnum(c))
        return true;
    return c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(const fnd::Bytes& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = bytes[i];
        size_t extra = 0;
        uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= bytes.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (bytes[i + k] & 0x3F);
        }
        static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (point < kMinimum[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// The body trimmed of white space at both ends, written into out.
void AssignTrimmed(const fnd::Bytes& body, std::string& out)
{
    size_t begin = 0;
    size_t end = body.size();
    while (begin < end && IsSpace(char(body[begin])))
        ++begin;
    while (end > begin && IsSpace(char(body[end - 1])))
        --end;
    // As characters: the string's assign from the bytes' own iterators makes a text of its own
    // first.
    out.assign(reinterpret_cast<const char*>(body.data()) + begin, end - begin);
}

// Sets the header, replacing an earlier one of the same name; a new one is written into a kept
// pair where there is one.
void SetHeader(fnd::HttpHeaders& headers, fnd::HttpHeaders& spare, const std::string& name,
               const std::string& value)
{
    for (auto& [existing, existingValue] : headers) {
        if (strcasecmp(existing.c_str(), name.c_str()) == 0) {
            existingValue = value;
            return;
        }
    }
    fnd::addHeader(headers, spare, name, value);
}

// A host a connection can be made to: a name or address of letters, digits, "-" and ".", or an
// IPv6 address in brackets.
// The host is as written: its letters are taken in lower case.
bool IsHostName(std::string_view host)
{
    if (host.empty())
        return false;
    auto isIn = [](char c, std::string_view allowed) {
        return allowed.find(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != std::string_view::npos;
    };
    if (host.front() == '[') {
        if (host.size() <= 2 || host.back() != ']')
            return false;
        for (const char c : host.substr(1, host.size() - 2))
            if (!isIn(c, "0123456789abcdef:."))
                return false;
        return true;
    }
    for (const char c : host)
        if (!isIn(c, "abcdefghijklmnopqrstuvwxyz0123456789-."))
            return false;
    return true;
}

// The last "#" followed by the fragment in the text; npos when there is none.
size_t FindHashedFragment(std::string_view text, std::string_view fragment)
{
    size_t at = text.rfind('#');
    while (at != std::string_view::npos) {
        if (text.substr(at + 1, fragment.size()) == fragment)
            return at;
        if (at == 0)
            break;
        at = text.rfind('#', at - 1);
    }
    return std::string_view::npos;
}

// The request's URL decorated, kept from request to request so that sending one makes no heap
// call once it has room (main thread only); the escaped URL is written into the kept request.
std::string& KeptDecoratedUrl()
{
    static std::string sText;
    return sText;
}

} // namespace

std::string escapeUrl(const std::string& url)
{
    std::string out;
    appendEscapedUrl(url, out);
    return out;
}

void appendEscapedUrl(std::string_view url, std::string& out)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (const char ch : url) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsUrlCharacter(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

std::string addAppVersionToURL(const std::string& url, const std::vector<std::string>& serverAddresses,
                               const std::string& appVersion, const std::string& langCode)
{
    bool ours = false;
    for (const std::string& address : serverAddresses)
        if (!address.empty() && url.find(address) != std::string::npos)
            ours = true;
    return ours ? decorateUrl(url, appVersion, langCode) : url;
}

std::string decorateUrl(const std::string& url, const std::string& appVersion, const std::string& langCode)
{
    std::string out;
    appendDecoratedUrl(url, appVersion, langCode, out);
    return out;
}

void appendDecoratedUrl(std::string_view url, std::string_view appVersion, std::string_view langCode,
                        std::string& out)
{
    fnd::UrlParts parts;
    const bool parsed = fnd::splitUrl(url, parts);
    const std::string_view query = parsed ? parts.query : std::string_view();
    const std::string_view fragment = parsed ? parts.fragment : std::string_view();
    const auto parameters = [&] {
        out += "appVer=";
        out += appVersion;
        out += "&appLang=";
        out += langCode;
    };
    if (!query.empty()) {
        // Where the query's text is first found.
        const size_t at = url.find(query);
        out += url.substr(0, at);
        parameters();
        out += '&';
        out += url.substr(at);
        return;
    }
    const size_t at = fragment.empty() ? std::string_view::npos : FindHashedFragment(url, fragment);
    out += url.substr(0, at);
    if (url.find('?') == std::string_view::npos) {
        out += '?';
        parameters();
    } else {
        out += '&';
        parameters();
        out += '&';
    }
    if (at != std::string_view::npos)
        out += url.substr(at);
}

CoreNetwork::CoreNetwork(Engine& engine, int networkState, int requestId, int moduleId, int moduleState)
    : mEngine(engine), miNetworkState(networkState), miRequestId(requestId), miModuleId(moduleId),
      miModuleState(moduleState)
{
}

CoreNetwork::~CoreNetwork()
{
    cancelRequest();
}

void CoreNetwork::reset(int networkState, int requestId, int moduleId, int moduleState)
{
    cancelRequest();
    miNetworkState = networkState;
    miRequestId = requestId;
    miModuleId = moduleId;
    miModuleState = moduleState;
    miStatusCode = 0;
    mbRunning = false;
    mbHeaderReceived = false;
    miTransfer = 0;
}

bool CoreNetwork::networkingURLRequest(const std::string& url, const fnd::HttpHeaders& headers,
                                       const std::string& method)
{
    return start(url, method.empty() ? "GET" : method, headers, nullptr);
}

bool CoreNetwork::networkingURLPostRequest(const std::string& url, const fnd::Bytes& body,
                                           const fnd::HttpHeaders& headers)
{
    return start(url, "POST", headers, &body);
}

bool CoreNetwork::start(const std::string& url, const std::string& method, const fnd::HttpHeaders& headers,
                        const fnd::Bytes* body)
{
    const EngineIdentity& identity = mEngine.identity();
    // The servers' addresses are looked for where they are kept, not gathered into a list; the
    // URL is decorated and escaped into kept text.
    std::string& decorated = KeptDecoratedUrl();
    decorated.clear();
    if (mEngine.servers().decorates(url))
        appendDecoratedUrl(url, identity.appVersion, identity.langCode, decorated);
    else
        decorated += url;
    CoreController& controller = mEngine.controller();
    // Written into the controller's kept request, which the client copies what it needs from.
    fnd::HttpRequest& request = controller.outgoingRequest();
    fnd::recycleHeaders(request.headers, controller.outgoingSpareHeaders());
    request.url.clear();
    appendEscapedUrl(decorated, request.url);
    const std::string& escaped = request.url;
    request.method.assign(method);
    request.timeoutSeconds = K_REQUEST_TIMEOUT_SECONDS;
    request.timeoutUntilHeader = true;
    request.onHeader = [this](int status) { headerReceived(status); };

    const DebugLog& log = mEngine.debugLog();
    log.print("*************************Sending Request: Begin********************");
    log.printJoined({"REQUEST ID: ", DecimalText(miRequestId).view()});
    log.printJoined({"URL: ", decorated});
    log.printJoined({"TYPE: ", method});
    log.print("HEADERS: ");
    for (const auto& [name, value] : headers) {
        SetHeader(request.headers, controller.outgoingSpareHeaders(), name, value);
        log.printJoined(
            {"KEY: ", name, " :: VALUE: ", isSecretHeader(name) ? std::string_view("<redacted>") : value});
    }
    request.body.clear();
    if (body) {
        request.body.assign(body->begin(), body->end());
        log.printJoined(
            {"BODY: ", std::string_view(reinterpret_cast<const char*>(body->data()), body->size())});
    }
    log.print("*************************Sending Request: End********************");

    controller.setRequestStartTime(mEngine.runLoop().nowNanoseconds(), miRequestId);
    controller.setReceivedResponse(false);

    // The platform makes no connection for a URL it cannot read, nor for one whose host is no
    // name (the stand-in address of a server the director has not named yet): the failure is
    // reported at once rather than by the 40-second watchdog.
    fnd::UrlParts parts;
    if (!fnd::splitUrl(escaped, parts)) {
        handleConnectionError("the connection could not be created", "", "unreadable URL");
        return false;
    }
    if (!IsHostName(parts.host)) {
        handleConnectionError("the connection could not be created", "", "no server named");
        return false;
    }
    mbRunning = true;
    mbHeaderReceived = false;
    miTransfer = mEngine.http().start(request, [this](const fnd::HttpResult& result) { finish(result); });
    return true;
}

void CoreNetwork::cancelRequest()
{
    if (!mbRunning)
        return;
    mbRunning = false;
    mEngine.http().cancel(miTransfer);
}

void CoreNetwork::headerReceived(int status)
{
    if (!mbRunning || mbHeaderReceived)
        return;
    mbHeaderReceived = true;
    mEngine.debugLog().printJoined({"Request ID: ", DecimalText(miRequestId).view()});
    miStatusCode = status;
    mEngine.debugLog().printJoined({"Response Status Code: ", DecimalText(miStatusCode).view()});
    mEngine.controller().setReceivedResponse(true);
}

void CoreNetwork::finish(const fnd::HttpResult& result)
{
    if (!result.received) {
        mbRunning = false;
        handleConnectionError(result.error, result.timedOut ? "time-out" : "connection", "");
        return;
    }
    // A client that tells no header on its own has it arrive with the reply.
    headerReceived(result.status);
    mbRunning = false;
    if (miStatusCode >= 400) {
        handleConnectionError(std::to_string(miStatusCode), "", "");
        return;
    }
    // A reply that is not text cannot be read: it counts as a failure.
    if (!IsUtf8(result.body)) {
        handleConnectionError("the reply is not UTF-8 text", "", "");
        return;
    }
    // The reply is written into a kept text's room.
    CoreController& controller = mEngine.controller();
    ResponseRecord record{
        miNetworkState, miRequestId, miModuleId, miModuleState, controller.takeResponseText(), false};
    AssignTrimmed(result.body, record.response);
    controller.responseQ().push_back(std::move(record));
}

void CoreNetwork::handleConnectionError(const std::string& description, const std::string& domain,
                                        const std::string& failure)
{
    const DebugLog& log = mEngine.debugLog();
    log.warnJoined({"WARNING!!!! Connection Error. REQUEST ID: ", DecimalText(miRequestId).view(),
                    " - Please check network settings and server address."});
    log.warnJoined({"WARNING!!!! Connection Error. Description: ", description, " "});
    log.warnJoined({"WARNING!!!! Connection Error. Domain: ", domain, " "});
    log.warnJoined({"WARNING!!!! Connection Error. Failure: ", failure, " "});
    mEngine.controller().setReceivedResponse(true);
    ResponseRecord record{miNetworkState, miRequestId, miModuleId, miModuleState, "", true};
    mEngine.controller().responseQ().push_back(std::move(record));
}

} // namespace zelk

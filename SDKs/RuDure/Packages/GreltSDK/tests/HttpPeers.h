#pragma once
// Servers and a driver for the HTTP client and manager tests: the project's HTTP/1.1 handler
// (peers/http_server.py, Debian's python3) and Debian's nginx-light, both on 127.0.0.1 and
// started by the test that needs them, and a loop that runs a request to its end.

#include "GreltSDK/ProtoHttp.h"
#include "NginxPeer.h"
#include "PythonPeer.h"
#include "SSLPeers.h"
#include "ToolRun.h"

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace GreltTest {

// The bytes http_server.py sends for /bytes/N and the other pattern paths.
inline std::string ServerPattern(size_t count)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 7 + (i >> 8)) & 0xFF);
    return bytes;
}

class HttpTestServer {
public:
    HttpTestServer() : mPeer({std::string(ZARVO_TEST_DIR) + "/peers/http_server.py", "300"})
    {
        if (mPeer.WaitForText("port ") && mPeer.WaitForText("\n"))
            mPort = std::stoi(mPeer.output().substr(mPeer.output().find("port ") + 5));
    }
    int port() const { return mPort; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }
    // Waits until the server logged a request for path; the distinct connections that carried
    // requests so far.
    int ConnectionsAfter(const std::string& path)
    {
        mPeer.WaitForText(" " + path + "\n");
        std::set<std::string> connections;
        std::istringstream lines(mPeer.output());
        std::string word, connection, rest;
        while (lines >> word >> connection && std::getline(lines, rest))
            if (word == "request")
                connections.insert(connection);
        return static_cast<int>(connections.size());
    }
    const std::string& log() const { return mPeer.output(); }

private:
    PythonPeer mPeer;
    int mPort = 0;
};

struct HttpResult {
    int32_t done = 0; // 'done' at the end
    int32_t code = -1;
    int32_t last = 0; // the last ProtoHttpRecv result
    std::string body;
};

// Updates and receives until the request ends (a minute at most: the limit only keeps a fault
// from hanging the test).
inline HttpResult RunRequest(ProtoHttpRefT* ref)
{
    HttpResult result;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char piece[3000];
    while (std::chrono::steady_clock::now() < limit) {
        ProtoHttpUpdate(ref);
        const int32_t got = ProtoHttpRecv(ref, piece, 1, sizeof(piece));
        result.last = got;
        if (got > 0) {
            result.body.append(piece, static_cast<size_t>(got));
            continue;
        }
        if (got == PROTOHTTP_RECVDONE || got == PROTOHTTP_RECVFAIL || got == PROTOHTTP_RECVHEAD ||
            got == PROTOHTTP_MINBUFF)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    result.done = ProtoHttpStatus(ref, GRELT_CODE('d', 'o', 'n', 'e'), nullptr, 0);
    result.code = ProtoHttpStatus(ref, GRELT_CODE('c', 'o', 'd', 'e'), nullptr, 0);
    return result;
}

} // namespace GreltTest

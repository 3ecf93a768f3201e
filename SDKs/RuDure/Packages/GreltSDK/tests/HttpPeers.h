#pragma once
// Servers and a driver for the HTTP client and manager tests: the project's HTTP/1.1 handler
// (peers/http_server.py, Debian's python3) and Debian's nginx-light, both on 127.0.0.1 and
// started by the test that needs them, and a loop that runs a request to its end.

#include "GreltSDK/ProtoHttp.h"
#include "PythonPeer.h"
#include "SSLPeers.h"
#include "ToolRun.h"

#include <chrono>
#include <fstream>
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

// nginx-light serving a folder of files, with a few fixed answers: /r301, /r302, /r303 redirect
// to /small.txt, /empty gives 204, /echo accepts any body (also chunked) and answers "ok".
class Nginx {
public:
    Nginx() : mPort(FreePort())
    {
        char folder[] = "/tmp/grelt-nginx-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        mFolder = folder;
        RunTool({"/bin/mkdir", "-p", mFolder + "/www", mFolder + "/temp"});
        std::ofstream(mFolder + "/www/small.txt") << "small file\n";
        std::ofstream(mFolder + "/nginx.conf")
            << "daemon off; master_process off; worker_processes 1; pid " << mFolder << "/nginx.pid;\n"
            << "error_log " << mFolder << "/error.log;\n"
            << "events { worker_connections 64; }\n"
            << "http { access_log " << mFolder << "/access.log;\n"
            << " client_body_temp_path " << mFolder << "/temp; proxy_temp_path " << mFolder << "/temp;\n"
            << " fastcgi_temp_path " << mFolder << "/temp; uwsgi_temp_path " << mFolder << "/temp;\n"
            << " scgi_temp_path " << mFolder << "/temp; keepalive_requests 1000;\n"
            << " server { listen 127.0.0.1:" << mPort << "; root " << mFolder << "/www;\n"
            << "  location = /r301 { return 301 /small.txt; }\n"
            << "  location = /r302 { return 302 /small.txt; }\n"
            << "  location = /r303 { return 303 /small.txt; }\n"
            << "  location = /empty { return 204; }\n"
            << "  location = /echo { return 200 \"ok\"; }\n"
            << " } }\n";
    }
    ~Nginx()
    {
        mPeer.reset();
        if (!mFolder.empty())
            RunTool({"/bin/rm", "-rf", mFolder});
    }
    // Writes a file to serve; call before Start.
    void AddFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(mFolder + "/www/" + name, std::ios::binary) << bytes;
    }
    std::string FilePath(const std::string& name) const { return mFolder + "/www/" + name; }
    // Starts the server and waits until it takes connections; false when it does not.
    bool Start()
    {
        mPeer = std::make_unique<ToolPeer>(
            std::vector<std::string>{"/usr/sbin/nginx", "-p", mFolder, "-c", mFolder + "/nginx.conf"});
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            if (RunTool({"/usr/bin/curl", "-s", "-o", "/dev/null", Url("/small.txt")}).status == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }
    // The connections the access log shows (nginx's $connection), after count requests.
    std::string AccessLog() const
    {
        std::ifstream file(mFolder + "/access.log");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    int mPort;
    std::string mFolder;
    std::unique_ptr<ToolPeer> mPeer;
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

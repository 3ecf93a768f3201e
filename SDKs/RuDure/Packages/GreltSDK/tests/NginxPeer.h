#pragma once
// Debian's nginx-light on 127.0.0.1 as a peer for the HTTP client's tests and benchmark: started
// by whoever needs it, in a folder of its own that goes with it.

#include "SSLPeers.h"
#include "ToolRun.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace GreltTest {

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
            << "http { log_format conns '$connection $request';\n"
            << " access_log " << mFolder << "/access.log conns;\n"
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
    // The distinct connections (nginx's $connection) that carried requests whose line contains
    // marker.
    int ConnectionsFor(const std::string& marker) const
    {
        std::ifstream file(mFolder + "/access.log");
        std::set<std::string> connections;
        std::string connection, rest;
        while (file >> connection && std::getline(file, rest))
            if (rest.find(marker) != std::string::npos)
                connections.insert(connection);
        return static_cast<int>(connections.size());
    }

private:
    int mPort;
    std::string mFolder;
    std::unique_ptr<ToolPeer> mPeer;
};

} // namespace GreltTest

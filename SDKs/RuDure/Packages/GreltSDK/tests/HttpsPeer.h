#pragma once
// OpenSSL's s_server on 127.0.0.1 as an HTTPS peer for the libcurl client's tests and benchmark:
// an authority of its own (2048-bit RSA, SHA-256) and a server certificate for the address 127.0.0.1
// signed by it, plus a second authority that signed nothing the peer serves. The peer answers each
// request (`-www`) with an HTML page saying whether the connection's TLS session was "New" or
// "Reused", and closes the connection, so every request opens a new one.

#include "FreePort.h"
#include "ToolRun.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace GreltTest {

class HttpsPeer {
public:
    HttpsPeer() : mPort(FreePort())
    {
        char folder[] = "/tmp/grelt-https-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        mFolder = folder;
        if (!MakeAuthority("ca") || !MakeAuthority("stray"))
            return;
        std::ofstream(Path("server.ext")) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                                             "extendedKeyUsage=serverAuth\n";
        if (RunTool({"/usr/bin/openssl", "req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout",
                     Path("server.key"), "-out", Path("server.csr"), "-subj", "/CN=127.0.0.1"})
                .status != 0)
            return;
        mbMade = RunTool({"/usr/bin/openssl", "x509", "-req", "-in", Path("server.csr"), "-CA",
                          Path("ca.pem"), "-CAkey", Path("ca.key"), "-set_serial", "7", "-days", "30",
                          "-sha256", "-extfile", Path("server.ext"), "-out", Path("server.pem")})
                     .status == 0;
    }
    ~HttpsPeer()
    {
        mPeer.reset();
        if (!mFolder.empty())
            RunTool({"/bin/rm", "-rf", mFolder});
    }
    HttpsPeer(const HttpsPeer&) = delete;
    HttpsPeer& operator=(const HttpsPeer&) = delete;

    // Starts the server and waits until it answers over TLS; false when it does not.
    bool Start()
    {
        if (!mbMade)
            return false;
        mPeer = std::make_unique<ToolPeer>(std::vector<std::string>{
            "/usr/bin/openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(mPort), "-cert",
            Path("server.pem"), "-key", Path("server.key"), "-www", "-quiet"});
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            if (RunTool({"/usr/bin/curl", "-s", "-o", "/dev/null", "--cacert", Authority(), Url("/")})
                    .status == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // The server's URL by its address (which its certificate names).
    std::string Url(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(mPort) + path;
    }
    // The same server by a name its certificate does not carry.
    std::string UrlByWrongName(const std::string& path) const
    {
        return "https://localhost:" + std::to_string(mPort) + path;
    }
    // The PEM file of the authority that signed the server's certificate.
    std::string Authority() const { return Path("ca.pem"); }
    // The PEM file of an authority that did not.
    std::string StrayAuthority() const { return Path("stray.pem"); }

private:
    std::string Path(const std::string& name) const { return mFolder + "/" + name; }
    bool MakeAuthority(const std::string& name) const
    {
        return RunTool({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                        Path(name + ".key"), "-out", Path(name + ".pem"), "-subj",
                        "/O=Zarvo Test/CN=Zarvo Test " + name, "-days", "30", "-sha256", "-addext",
                        "basicConstraints=critical,CA:TRUE", "-addext",
                        "keyUsage=critical,keyCertSign,cRLSign"})
                   .status == 0;
    }

    int mPort;
    std::string mFolder;
    bool mbMade = false;
    std::unique_ptr<ToolPeer> mPeer;
};

} // namespace GreltTest

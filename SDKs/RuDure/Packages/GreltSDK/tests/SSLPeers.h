#pragma once
// SSL servers on loopback for the client tests: NSS's selfserv (speaks SSL 3.0) with a server
// certificate from a CertFactory, OpenSSL's s_server (refuses SSL 3.0), and a helper that drives
// a connection until it settles.

#include "CertFactory.h"
#include "FreePort.h"
#include "GreltSDK/ProtoSSL.h"
#include "ToolRun.h"

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace GreltTest {

// Drives ref until 'stat' leaves 0 or a minute passes (a limit that only keeps a fault from
// hanging the test); returns the last 'stat'.
inline int32_t DriveConnection(ProtoSSLRefT* ref)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int32_t status = 0;
    while ((status = ProtoSSLStat(ref, GRELT_CODE('s', 't', 'a', 't'), nullptr, 0)) == 0 &&
           std::chrono::steady_clock::now() < limit) {
        ProtoSSLUpdate(ref);
        std::this_thread::yield();
    }
    return status;
}

// Connects until the peer's port takes connections (a freshly started server may not listen
// yet); the final 'stat'.
inline int32_t ConnectWhenListening(ProtoSSLRefT* ref, int32_t secure, const std::string& host, int port)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        if (ProtoSSLConnect(ref, secure, host.c_str(), 0, port) != 0)
            return -1;
        const int32_t status = DriveConnection(ref);
        if (ProtoSSLStat(ref, GRELT_CODE('f', 'a', 'i', 'l'), nullptr, 0) != -2 ||
            std::chrono::steady_clock::now() > limit)
            return status;
        std::this_thread::yield();
    }
}

class SelfServ {
public:
    // Serves the factory's last issued server certificate with the given cipher letters; with
    // none, only makes the database.
    SelfServ(const CertFactory& factory, const std::string& ciphers) : mPort(FreePort())
    {
        // A fresh database for each server (an existing one would ask for its password).
        const std::string db = factory.Path("nssdb" + std::to_string(mPort));
        RunTool({"/bin/mkdir", "-p", db});
        RunTool({"/usr/bin/openssl", "pkcs12", "-export", "-in", factory.Path("server.pem"), "-inkey",
                 factory.Path("server.key"), "-name", "server", "-passout", "pass:", "-certpbe",
                 "PBE-SHA1-3DES", "-keypbe", "PBE-SHA1-3DES", "-macalg", "sha1", "-out",
                 factory.Path("server.p12")});
        RunTool({"/usr/bin/certutil", "-N", "-d", "sql:" + db, "--empty-password"});
        mReady = RunTool({"/usr/bin/pk12util", "-i", factory.Path("server.p12"), "-d", "sql:" + db, "-W", ""})
                     .status == 0;
        mDatabase = "sql:" + db;
        if (ciphers.empty())
            return; // the database alone, for another NSS server
        mPeer = std::make_unique<ToolPeer>(
            std::vector<std::string>{"/usr/bin/selfserv", "-d", "sql:" + db, "-n", "server", "-p",
                                     std::to_string(mPort), "-V", "ssl3:ssl3", "-c", ciphers});
    }
    bool ready() const { return mReady; }
    int port() const { return mPort; }
    const std::string& database() const { return mDatabase; }

private:
    int mPort;
    bool mReady = false;
    std::string mDatabase;
    std::unique_ptr<ToolPeer> mPeer;
};

// A test authority and an NSS database holding its certificate "server" for 127.0.0.1, as the
// project's python3-nss servers use it. Made once for a whole suite (the tools take a while).
class LoopbackServerDatabase {
public:
    LoopbackServerDatabase() : mFactory({})
    {
        if (mFactory.ok() && !mFactory.Issue("/CN=127.0.0.1", "DNS:127.0.0.1").empty())
            mpDatabase = std::make_unique<SelfServ>(mFactory, ""); // the NSS database only
    }
    bool ready() const { return mpDatabase != nullptr && mpDatabase->ready(); }
    // "sql:DIR".
    const std::string& database() const { return mpDatabase->database(); }
    const ProtoSSLCACertT* authority() const { return mFactory.authority(); }
    // The authority's certificate, DER.
    const std::string& authorityDer() const { return mFactory.authorityDer(); }

private:
    CertFactory mFactory;
    std::unique_ptr<SelfServ> mpDatabase;
};

} // namespace GreltTest
